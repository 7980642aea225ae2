pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Orvia.Features.Remote
import Ui.Kit

// The amplifier settings' popup frame: a header with the title and a close button over the
// body, on a dark rounded surface, as large as the window allows (its implicit size).
Item {
    id: root

    required property string title
    default property alias body: bodyArea.data
    readonly property ampSettingMetrics metrics: Theme.ampSetting
    property real windowWidth: Window.width
    property real windowHeight: Window.height
    readonly property size popupSize: AmpSettingMaths.popupSize(root.windowWidth, root.windowHeight)

    signal closeRequested()

    implicitWidth: root.popupSize.width
    implicitHeight: root.popupSize.height

    Rectangle {
        id: frame

        objectName: "ampSettingPopup"
        anchors.fill: parent
        radius: root.metrics.popupRadius
        color: root.metrics.surface
        clip: true

        Item {
            id: header

            width: parent.width
            height: root.metrics.headerHeight

            Text {
                objectName: "ampSettingTitle"
                anchors.fill: parent
                anchors.leftMargin: root.metrics.headerSide
                anchors.rightMargin: root.metrics.headerSide
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
                text: root.title
                color: Theme.textPrimary
                font: TextStyles.bold(root.metrics.titleSize)
            }

            OrviaInkWell {
                objectName: "ampSettingClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: root.metrics.closeArea
                height: root.metrics.closeArea
                circular: true
                accessibleName: root.title
                onTap: root.closeRequested()

                AppImage {
                    anchors.centerIn: parent
                    width: root.metrics.closeIcon
                    height: root.metrics.closeIcon
                    tint: Theme.textPrimary
                    path: "assets/images/png/icon_clo.png"
                }
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: root.metrics.border
            }
        }

        Item {
            id: bodyArea

            anchors.top: header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
        }
    }
}
