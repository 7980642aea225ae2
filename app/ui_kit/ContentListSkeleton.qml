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
    property real leadingSize: Theme.skeleton.listLeadingSize

    contentWidth: width
    contentHeight: rows.height + 2 * Theme.skeleton.top
    boundsBehavior: Flickable.DragOverBounds
    flickableDirection: Flickable.VerticalFlick

    Column {
        id: rows

        y: Theme.skeleton.top
        width: root.width

        Repeater {
            model: root.count

            delegate: Item {
                width: rows.width
                height: Math.max(root.leadingSize, Theme.skeleton.listTitleHeight
                    + Theme.skeleton.listLineGap + Theme.skeleton.listSubtitleHeight)
                    + 2 * Theme.skeleton.listRowPadding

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
                    x: root.sideInset
                       + (leading.visible ? root.leadingSize + Theme.skeleton.listLeadingGap : 0)
                    width: parent.width - x - root.sideInset
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.skeleton.listLineGap

                    SkeletonBox { width: parent.width; height: Theme.skeleton.listTitleHeight }
                    SkeletonBox {
                        width: Theme.skeleton.listSubtitleWidth
                        height: Theme.skeleton.listSubtitleHeight
                    }
                }
            }
        }
    }
}
