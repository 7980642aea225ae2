pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// Laid over a list whose rows move by drag: the row `drag` holds, drawn where the drag keeps
// it, and along the right edge the column of the rows' handles that starts a drag. Neither
// lives in a delegate, which may scroll out of view and be reused while its row is held. The
// held row's content is this item's children; they fill the row's frame.
Item {
    id: layer

    required property ReorderListDrag drag
    required property real handleWidth
    property real handleRightMargin: 0
    property bool handlesEnabled: true
    // The object names of the held row's frame and of the handles' column.
    property string draggedName: ""
    property string handlesName: ""
    // Opaque by default, so the rows it passes over do not show through.
    property color draggedColor: Theme.background
    property real draggedOpacity: 1
    // Cuts the held row when the list is shorter than a row.
    property bool clipDragged: false

    default property alias dragged: frame.data

    Rectangle {
        id: frame

        objectName: layer.draggedName
        visible: layer.drag.active
        x: layer.drag.rowRect.x
        y: layer.drag.rowRect.y
        width: layer.drag.rowRect.width
        height: layer.drag.rowRect.height
        clip: layer.clipDragged
        opacity: layer.draggedOpacity
        color: layer.draggedColor
    }

    Item {
        objectName: layer.handlesName
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.rightMargin: layer.handleRightMargin
        width: layer.handleWidth

        DragHandler {
            id: handler

            enabled: layer.handlesEnabled
            target: null
            xAxis.enabled: false
            onActiveChanged: {
                if (handler.active)
                    layer.drag.begin(handler.centroid.scenePressPosition);
                else
                    layer.drag.end();
            }
            onTranslationChanged: layer.drag.moveBy(handler.activeTranslation.y)
        }
    }

    FrameAnimation {
        running: layer.drag.ticking
        onTriggered: layer.drag.tick()
    }
}
