pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The loading placeholder of a track list: `count` rows of a cover box and two text lines,
// padded left and right by the content side inset of the screen's place.
Column {
    id: root

    // DisplayLayout.pcContentSideInset of the screen's place.
    required property real sideInset
    property int count: 10

    Repeater {
        model: root.count

        delegate: Item {
            width: root.width
            height: row.implicitHeight + 2 * Theme.screens.skeletonRowPadding

            RowLayout {
                id: row

                anchors.fill: parent
                anchors.leftMargin: root.sideInset
                anchors.rightMargin: root.sideInset
                anchors.topMargin: Theme.screens.skeletonRowPadding
                anchors.bottomMargin: Theme.screens.skeletonRowPadding
                spacing: Theme.screens.skeletonRowGap

                Rectangle {
                    Layout.preferredWidth: Theme.screens.skeletonCoverSize
                    Layout.preferredHeight: Theme.screens.skeletonCoverSize
                    radius: Theme.screens.skeletonRadius
                    color: Theme.divider
                }

                Column {
                    Layout.fillWidth: true
                    spacing: Theme.screens.skeletonLineGap

                    Rectangle {
                        width: parent.width
                        height: Theme.screens.skeletonTitleHeight
                        radius: Theme.screens.skeletonRadius
                        color: Theme.divider
                    }

                    Rectangle {
                        width: Theme.screens.skeletonSubtitleWidth
                        height: Theme.screens.skeletonSubtitleHeight
                        radius: Theme.screens.skeletonRadius
                        color: Theme.divider
                    }
                }
            }
        }
    }
}
