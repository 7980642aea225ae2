pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// One tab pill: filled with the accent colour while its tab shows, outlined otherwise.
OrviaGestureDetector {
    id: root

    required property PlayerScreenController controller
    required property int index
    required property string textKey
    readonly property bool current: root.controller.tab === root.index

    objectName: "tabPill" + root.index
    width: label.implicitWidth + 2 * Theme.player.tabPillPadding
    height: PlayerScreenStyle.tabPillHeight
    mouseCursor: Theme.buttonCursor
    onTap: root.controller.applyTab(root.index)
    Accessible.role: Accessible.PageTab
    Accessible.ignored: !visible
    Accessible.name: qsTrId(root.textKey)
    Accessible.checkable: true
    Accessible.checked: root.current
    Accessible.focusable: true
    Accessible.onPressAction: root.controller.applyTab(root.index)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.current ? PlayerScreenStyle.accent : "transparent"
        border.width: root.current ? 0 : 1
        border.color: PlayerScreenStyle.pillOutline

        Behavior on color {
            ColorAnimation {
                duration: PlayerScreenStyle.tabAnimationMs
            }
        }
    }

    KitText {
        id: label

        anchors.centerIn: parent
        text: qsTrId(root.textKey)
        font: TextStyles.medium(14)
        color: root.current ? Theme.textPrimary : Theme.textSecondary
    }
}
