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
        width: Math.max(200, content.implicitWidth + 48)
        height: Math.max(80, content.implicitHeight + 24)
        radius: height / 2
        color: "white"

        Row {
            id: content

            anchors.centerIn: parent
            spacing: 8

            AppImage {
                anchors.verticalCenter: parent.verticalCenter
                width: 36
                height: 36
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
