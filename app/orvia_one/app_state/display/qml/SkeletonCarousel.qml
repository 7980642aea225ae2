pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The loading placeholder of a feed carousel: `count` boxes in a row, the card gap apart,
// padded left and right by the carousel skeleton inset of the screen's place.
Item {
    id: root

    required property real itemWidth
    required property real itemHeight
    // DisplayLayout.skeletonCarouselInset of the screen's place.
    required property real sideInset
    property bool round: false
    property int count: 10

    implicitHeight: root.itemHeight

    ListView {
        anchors.fill: parent
        orientation: ListView.Horizontal
        interactive: false
        spacing: OrviaCardMetrics.cardGap
        leftMargin: root.sideInset
        rightMargin: root.sideInset
        model: root.count

        delegate: Rectangle {
            width: root.itemWidth
            height: root.itemHeight
            radius: root.round ? Math.min(width, height) / 2 : 8
            color: Theme.divider
        }
    }
}
