pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Music

// The album count and the order button above the grid. Wide, the two sit together at the
// end; narrow, the count takes the free width.
Item {
    id: root

    // Already translated.
    required property string label
    required property bool ascending
    property bool wide: true

    signal orderTapped()

    implicitWidth: Theme.music.narrowSideInset + count.implicitWidth + Theme.music.wideSortGap + button.width + Theme.music.wideRightPadding
    implicitHeight: Theme.music.countRowHeight

    OrviaGestureDetector {
        id: button

        objectName: "orderButton"
        anchors.right: parent.right
        anchors.rightMargin: root.wide ? Theme.music.wideRightPadding : Theme.music.narrowSideInset
        anchors.verticalCenter: parent.verticalCenter
        width: order.width
        height: Theme.music.sortIconSize
        onTap: root.orderTapped()

        Row {
            id: order

            spacing: Theme.music.sortButtonGap

            AppImage {
                width: Theme.music.sortIconSize
                height: Theme.music.sortIconSize
                path: "assets/images/png/MusicSort.png"
            }

            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.ascending ? qsTrId("A to Z") : qsTrId("Z to A")
                font: TextStyles.regular(Theme.music.countTextSize)
            }
        }
    }

    KitText {
        id: count

        objectName: "albumCount"
        anchors.left: parent.left
        anchors.leftMargin: Theme.music.narrowSideInset
        anchors.right: button.left
        anchors.rightMargin: root.wide ? Theme.music.wideSortGap : Theme.music.narrowSortGap
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: root.wide ? Text.AlignRight : Text.AlignLeft
        text: root.label
        font: TextStyles.regular(Theme.music.countTextSize)
    }
}
