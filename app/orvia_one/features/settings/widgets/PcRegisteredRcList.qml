pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Settings

// The member's remote-control apps in a rounded box, one row each; nothing without any.
Rectangle {
    id: root

    required property RegisteredRcModel remotes

    signal removeRequested(int rcId)

    objectName: "registeredRcList"
    visible: root.remotes.count > 0
    implicitHeight: root.remotes.count > 0 ? rows.implicitHeight : 0
    radius: DevicePaneStyle.cardRadius
    color: DevicePaneStyle.cardBackground

    Column {
        id: rows

        width: parent.width

        Repeater {
            model: root.remotes

            delegate: Item {
                id: row

                required property int rcId
                required property string deviceName
                required property string icon
                required property string usedText
                required property string registeredDay

                objectName: "registeredRcRow"
                width: rows.width
                height: DevicePaneStyle.rcRowHeight

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: DevicePaneStyle.cardPadding
                    anchors.rightMargin: DevicePaneStyle.cardPadding
                    spacing: DevicePaneStyle.cardPadding

                    AppImage {
                        Layout.preferredWidth: DevicePaneStyle.iconSize
                        Layout.preferredHeight: DevicePaneStyle.iconSize
                        visible: row.icon.length > 0
                        path: row.icon
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: DevicePaneStyle.lineGap / 2

                        KitText {
                            objectName: "rcDeviceName"
                            Layout.fillWidth: true
                            text: row.deviceName
                            font: TextStyles.bold(DevicePaneStyle.textSize)
                        }

                        KitText {
                            objectName: "rcUsedText"
                            text: row.usedText
                            color: DevicePaneStyle.quietText
                            font: TextStyles.regular(DevicePaneStyle.smallTextSize)
                        }

                        KitText {
                            objectName: "rcRegisteredText"
                            text: qsTrId("first_reg_day_title").arg(row.registeredDay)
                            color: DevicePaneStyle.quietText
                            font: TextStyles.regular(DevicePaneStyle.smallTextSize)
                        }
                    }

                    DevicePaneButton {
                        objectName: "removeRc"
                        label: qsTrId("remove_member_device")
                        backgroundColor: DevicePaneStyle.greyButton
                        onTap: root.removeRequested(row.rcId)
                    }
                }
            }
        }
    }
}
