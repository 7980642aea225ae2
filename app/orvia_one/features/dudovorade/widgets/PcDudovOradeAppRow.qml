pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Dudovorade

// One store app: its icon, name and versions, and the buttons its state allows.
Item {
    id: root

    required property DudovOradeView view
    required property int index
    required property string packageName
    required property string nameKey
    required property string displayName
    required property string iconUrl
    required property bool installed
    required property bool update
    required property string versionLabel
    required property bool showDetail
    required property bool canUninstall
    required property bool processing

    objectName: "dudovOradeRow_" + root.packageName
    implicitHeight: DudovOradeStyle.rowHeight

    RowLayout {
        anchors.fill: parent
        spacing: DudovOradeStyle.gap

        OrviaNetworkImage {
            Layout.preferredWidth: DudovOradeStyle.iconSize
            Layout.preferredHeight: DudovOradeStyle.iconSize
            url: root.iconUrl
            decodeWidth: DudovOradeStyle.iconSize
            loadingSkeleton: false
        }

        Column {
            Layout.fillWidth: true
            spacing: DudovOradeStyle.gap / 2

            Row {
                width: parent.width
                spacing: DudovOradeStyle.gap / 2

                Text {
                    objectName: "dudovOradeName"
                    width: Math.min(implicitWidth, parent.width - (chip.visible ? chip.width + parent.spacing : 0))
                    text: root.nameKey.length > 0 ? qsTrId(root.nameKey) : root.displayName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.textPrimary
                    font: TextStyles.bold(DudovOradeStyle.nameSize)
                }

                OrviaTapArea {
                    id: chip

                    objectName: "dudovOradeViewDetail"
                    visible: root.showDetail
                    width: chipText.implicitWidth + 2 * DudovOradeStyle.chipPadding
                    height: DudovOradeStyle.chipHeight
                    accessibleName: qsTrId("view_detail")
                    onTap: root.view.showDetail(root.packageName)

                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: "transparent"
                        border.color: DudovOradeStyle.chipBorder
                    }

                    Text {
                        id: chipText

                        anchors.centerIn: parent
                        text: qsTrId("view_detail")
                        color: Theme.textPrimary
                        font: TextStyles.regular(DudovOradeStyle.actionLabelSize)
                    }
                }
            }

            Row {
                objectName: "dudovOradeVersion"
                spacing: DudovOradeStyle.gap / 3

                Text {
                    text: root.installed ? root.versionLabel : qsTrId("app_market_no_install")
                    textFormat: Text.PlainText
                    color: DudovOradeStyle.versionGrey
                    font: TextStyles.regular(DudovOradeStyle.versionSize)
                }

                Text {
                    visible: root.installed
                    text: root.update ? "(" + qsTrId("version_update") + ")" : qsTrId("app_market_new_version")
                    color: root.update ? Theme.brand : DudovOradeStyle.versionGrey
                    font: TextStyles.regular(DudovOradeStyle.versionSize)
                }
            }
        }

        DudovOradeActionButton {
            objectName: "dudovOradeInstall"
            visible: root.update
            enabled: !root.processing
            iconPath: "assets/images/png/store_update_ico.png"
            label: root.installed ? qsTrId("version_title") : qsTrId("systeminfo_option_install")
            onTap: root.view.installOrUpdate(root.packageName)
        }

        DudovOradeActionButton {
            objectName: "dudovOradeUninstall"
            visible: root.installed && root.canUninstall
            enabled: !root.processing
            iconPath: "assets/images/png/store_stop_ico_g.png"
            label: qsTrId("app_market_uninstall")
            onTap: root.view.uninstall(root.packageName)
        }

        DudovOradeActionButton {
            objectName: "dudovOradeDeleteData"
            visible: root.installed
            enabled: !root.processing
            iconPath: "assets/images/png/fol_del_ico.png"
            label: qsTrId("app_market_delete_data")
            onTap: root.view.deleteData(root.packageName)
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.divider
    }
}
