pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The window-wide value pill of a seek or volume drag, centred across the window at the top
// offset its controller works out. It never takes pointer input.
Item {
    id: root

    property PlayingDragValueOverlay overlay: null

    objectName: "dragValuePill"
    enabled: false

    Binding {
        when: root.overlay !== null
        target: root.overlay
        property: "windowHeight"
        value: root.height
    }

    Rectangle {
        objectName: "pill"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.overlay ? root.overlay.top : 0
        visible: root.overlay !== null && root.overlay.shown
        width: Math.max(Theme.player.dragPillMinWidth, content.implicitWidth + 2 * Theme.player.dragPillPaddingHorizontal)
        height: Math.max(Theme.player.dragPillMinHeight, content.implicitHeight + 2 * Theme.player.dragPillPaddingVertical)
        radius: height / 2
        color: "white"

        Row {
            id: content

            anchors.centerIn: parent
            spacing: Theme.player.dragPillGap

            AppImage {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.player.dragPillIconSize
                height: Theme.player.dragPillIconSize
                visible: root.overlay !== null && root.overlay.volumeKind
                path: "assets/images/png/vol_ico.png"
                tint: "black"
            }

            KitText {
                objectName: "pillLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: root.overlay ? root.overlay.label : ""
                font: TextStyles.semiBold(40)
                color: "black"
                elide: Text.ElideNone
            }
        }
    }
}
