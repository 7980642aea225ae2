pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The row of small action buttons under the artwork: signal path, HDMI, song recognition,
// the streamer's own now-playing screen and, for a local video through VLC, the ratio and VLC
// options; then the caller's trailing controls. Which buttons exist is the controller's rule.
Row {
    id: root

    required property PlayingTabController controller
    default property alias trailing: trailingRow.data

    objectName: "playingBottomActionBar"
    spacing: PlayerScreenStyle.actionGap

    Repeater {
        model: root.controller.actions

        Item {
            id: slot

            required property string kind
            required property string asset
            required property string label
            required property bool buttonEnabled
            required property bool highlighted

            width: button.width
            height: button.height

            PlayingActionButton {
                id: button

                objectName: "action_" + slot.kind
                asset: slot.asset
                accessibleName: qsTrId(slot.label)
                buttonEnabled: slot.buttonEnabled
                highlighted: slot.highlighted
                onActivated: root.controller.tapAction(slot.kind)
            }
        }
    }

    Row {
        id: trailingRow

        visible: root.controller.barShown
        spacing: PlayerScreenStyle.actionGap
    }
}
