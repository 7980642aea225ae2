pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The libraries the app ships and their licences, under the app's name and version.
Rectangle {
    id: root

    required property OpenSourceLicenceModel licences
    required property string appVersion

    objectName: "openSourceLicensesScreen"
    color: SettingsStyle.pageBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            titleKey: "open_source"
        }

        KitText {
            objectName: "licenceAppName"
            Layout.fillWidth: true
            Layout.leftMargin: SettingsStyle.headingSide
            Layout.rightMargin: SettingsStyle.headingSide
            bottomPadding: SettingsStyle.headingBottom
            text: qsTrId("app_name") + " " + root.appVersion
            font: TextStyles.bold(SettingsStyle.titleSize)
        }

        ListView {
            id: list

            objectName: "licenceList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: SettingsStyle.licenceGap
            bottomMargin: SettingsStyle.listBottomPadding
            boundsBehavior: Flickable.StopAtBounds
            model: root.licences

            delegate: Column {
                id: entry

                required property string name
                required property string licence
                required property string text

                x: SettingsStyle.headingSide
                width: list.width - 2 * SettingsStyle.headingSide

                KitText {
                    objectName: "licenceName"
                    width: parent.width
                    text: entry.name
                    font: TextStyles.semiBold(SettingsStyle.licenceNameSize)
                }

                KitText {
                    width: parent.width
                    text: entry.licence
                    color: SettingsStyle.selectedEntry
                    font: TextStyles.medium(SettingsStyle.rowValueSize)
                }

                KitText {
                    width: parent.width
                    text: entry.text
                    color: SettingsStyle.subtitle
                    wrapMode: Text.Wrap
                    maximumLineCount: 1000
                    elide: Text.ElideNone
                    font: TextStyles.regular(SettingsStyle.licenceTextSize)
                }
            }
        }
    }
}
