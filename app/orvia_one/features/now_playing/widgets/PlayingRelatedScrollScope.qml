pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.NowPlaying
import Ui.Kit

// The related page of the now-playing tab: the related panel, with the pointer, the wheel and
// the panel's list (the `list` property of the panel's root) turned into paging by the
// controller. A pull
// on the list while it shows its top moves the whole page; the wheel leaves the page only
// while the list shows its top.
Item {
    id: root

    required property PlayingRelatedPageController controller
    property Component panel: null
    // The panel's scrolling list; null: the list-at-top rules see a list at its top.
    readonly property Flickable list: loader.item ? loader.item.list : null

    objectName: "relatedScrollScope"

    BoundLoader {
        id: loader

        anchors.fill: parent
        sourceComponent: root.panel
    }

    // Lies over the panel and only looks: the list below still takes the press and the drag.
    Item {
        anchors.fill: parent

        PointHandler {
            id: pointer

            target: null
            grabPermissions: PointerHandler.ApprovesTakeOverByAnything
            onActiveChanged: root.controller.handlePointerPressed(pointer.active, pointer.point.scenePosition)
            onPointChanged: root.controller.handlePointerMove(pointer.point.scenePosition)
        }
    }

    // A wheel step the controller does not take scrolls the list beneath.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: wheel => wheel.accepted = root.controller.handleWheel(1, wheel.angleDelta, wheel.pixelDelta)
    }

    Connections {
        target: root.list

        function onContentYChanged() {
            root.controller.handleListScrolled(root.list.contentY - root.list.originY)
        }

        function onMovementEnded() {
            root.controller.handleListScrollEnded()
        }
    }
}
