pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Settings

// The body of the connection history dialog: one card per remembered network, the connected
// streamer on this computer's network last and outlined, or "—" when nothing is remembered.
Item {
    id: root

    required property OrviaDialogRequest request
    required property ConnectionHistoryModel cards

    objectName: "connectionHistoryContent"
    implicitHeight: DevicePaneStyle.historyHeight

    KitText {
        objectName: "connectionHistoryEmpty"
        anchors.centerIn: parent
        visible: root.cards.count === 0
        text: "—"
        font: TextStyles.regular(DevicePaneStyle.historyEmptySize)
    }

    ListView {
        anchors.fill: parent
        visible: root.cards.count > 0
        clip: true
        spacing: DevicePaneStyle.historyGap
        boundsBehavior: Flickable.StopAtBounds
        model: root.cards
        delegate: ConnectionHistoryCardView {
            width: ListView.view.width
        }
    }
}
