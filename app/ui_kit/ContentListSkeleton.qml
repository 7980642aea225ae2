pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The placeholder of a list of rows while it loads: an optional square box and two text bars
// per row, scrollable even when short so pull-to-refresh works.
Flickable {
    id: root

    // pcContentSideInset of the screen's place.
    required property real sideInset
    property int count: 10
    // The square box before the texts; 0 for rows of text bars only.
    property real leadingSize: 48

    contentWidth: width
    contentHeight: rows.height + 16
    boundsBehavior: Flickable.DragOverBounds
    flickableDirection: Flickable.VerticalFlick

    Column {
        id: rows

        y: 8
        width: root.width

        Repeater {
            model: root.count

            delegate: Item {
                width: rows.width
                height: Math.max(root.leadingSize, 14 + 8 + 12) + 16

                SkeletonBox {
                    id: leading

                    objectName: "listSkeletonLeading"
                    visible: root.leadingSize > 0
                    x: root.sideInset
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.leadingSize
                    height: root.leadingSize
                }

                Column {
                    x: root.sideInset + (leading.visible ? root.leadingSize + 12 : 0)
                    width: parent.width - x - root.sideInset
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8

                    SkeletonBox { width: parent.width; height: 14 }
                    SkeletonBox { width: 140; height: 12 }
                }
            }
        }
    }
}
