pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The desktop horizontal row of cards: a strip of fixed height that scrolls sideways, builds
// its items lazily (1100 pixels ahead) and shows a left and a right arrow over its ends while
// there is more to see that way; an arrow (a named button for the keyboard and a screen
// reader too) scrolls by one visible width.
//
// Interface: `rowHeight`; `mediaHeight` the cover part the arrows centre on (0: the whole
// row); `itemWidth` the width of every item (0: each item its own; with a width every slot
// also ends in `spacing`); `spacing` the gap after each item; `gutter` the side gutter (with
// one the list is padded by it and the arrows stand inside it; without, the list has 25 of
// inner padding and the arrows stand at the edges; `innerPadding`, when set, takes the place of
// that padding); `model` and `delegate` the items.
Item {
    id: root

    required property real rowHeight
    property real mediaHeight: 0
    property real itemWidth: 0
    property real spacing: 0
    required property real gutter
    // The list's inner padding in place of the gutter's rule (negative: the rule).
    property real innerPadding: -1
    property alias model: list.model
    property alias delegate: list.delegate
    readonly property alias list: list
    readonly property bool canScrollLeft: controller.canScrollLeft
    readonly property bool canScrollRight: controller.canScrollRight

    implicitHeight: root.rowHeight

    PcScrollRowController {
        id: controller

        contentX: list.contentX
        originX: list.originX
        contentWidth: list.contentWidth
        viewportWidth: list.width
        rowHeight: root.rowHeight
        mediaHeight: root.mediaHeight
        itemWidth: root.itemWidth
        spacing: root.spacing
        gutter: root.gutter
        padding: root.innerPadding
        onPageRequested: pageAnimation.restart()
    }

    ListView {
        id: list

        objectName: "scrollRowList"
        x: controller.listInset
        width: root.width - 2 * controller.listInset
        height: root.rowHeight
        orientation: ListView.Horizontal
        leftMargin: controller.innerPadding
        rightMargin: controller.innerPadding + controller.trailingGap
        spacing: root.spacing
        clip: true
        cacheBuffer: 1100
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalFlick
    }

    NumberAnimation {
        id: pageAnimation

        target: list
        property: "contentX"
        to: controller.pageTarget
        duration: Theme.section.pageMs
        easing.type: Easing.OutCubic
    }

    OrviaTapArea {
        objectName: "rowArrowLeft"
        visible: controller.canScrollLeft
        x: controller.arrowInset
        y: controller.arrowTop
        width: Theme.section.arrowSize
        height: Theme.section.arrowSize
        mouseCursor: Qt.PointingHandCursor
        accessibleName: qsTrId("scroll_row_left")
        onTap: controller.page(false)

        AppImage {
            anchors.fill: parent
            path: "assets/images/png/left_ico1.png"
        }
    }

    OrviaTapArea {
        objectName: "rowArrowRight"
        visible: controller.canScrollRight
        x: root.width - controller.arrowInset - width
        y: controller.arrowTop
        width: Theme.section.arrowSize
        height: Theme.section.arrowSize
        mouseCursor: Qt.PointingHandCursor
        accessibleName: qsTrId("scroll_row_right")
        onTap: controller.page(true)

        AppImage {
            anchors.fill: parent
            path: "assets/images/png/right_ico1.png"
        }
    }
}
