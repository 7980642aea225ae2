pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.DeviceSettings
import Ui.Kit

// One stage of the processing chain: its title, help and switch; its sliders only while on.
Column {
    id: root

    required property hwEqMetrics metrics
    required property string title
    required property bool stageEnabled
    default property alias detail: detailColumn.data

    signal help
    signal toggle(bool on)

    Item {
        width: root.width
        height: root.metrics.iconSize + 2 * root.metrics.gap

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: root.metrics.gutter
            anchors.rightMargin: root.metrics.gutter
            spacing: root.metrics.smallGap

            KitText {
                text: root.title
                color: "white"
                font.pixelSize: root.metrics.paramTextSize
            }

            OrviaIconButton {
                iconPath: "assets/images/png/help_icon.png"
                iconSize: root.metrics.iconSize
                accessibleName: root.title + " ?"
                onTap: root.help()
            }

            Item {
                Layout.fillWidth: true
            }

            AppImage {
                objectName: "hwEqStageSwitch"
                Layout.preferredHeight: root.metrics.iconSize
                Layout.preferredWidth: root.metrics.iconSize * 100 / 56
                path: root.stageEnabled ? "assets/images/png/set_ico_on.png"
                                        : "assets/images/png/set_ico_off.png"

                OrviaInkWell {
                    anchors.fill: parent
                    accessibleName: root.title
                    onTap: root.toggle(!root.stageEnabled)
                }
            }
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: root.metrics.line
        }
    }

    Rectangle {
        width: root.width
        height: detailColumn.implicitHeight + 1
        visible: root.stageEnabled
        color: root.metrics.detailBlock

        Column {
            id: detailColumn

            width: parent.width
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: root.metrics.line
        }
    }
}
