pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The bar pinned to the top of a detail page once its header scrolled away on a wide window:
// the 48 cover (round for an artist; a tap raises coverTapped(), for the full-screen cover),
// the title and subtitle, play and shuffle when `showPlayButtons`, the heart `heart` (a
// component, or none) and the more button when `showMore`. Texts are the page's, shown plain.
Rectangle {
    id: root

    required property string title
    required property string subtitle
    required property string imageUrl
    required property bool round
    required property bool showPlayButtons
    required property bool showMore
    property Component heart: null

    signal coverTapped()
    signal playRequested()
    signal shuffleRequested()
    signal moreRequested(point globalPosition)

    implicitHeight: Theme.detailView.stickyHeight
    color: Theme.background

    OrviaGestureDetector {
        id: cover

        objectName: "stickyCover"
        x: Theme.detailView.stickySidePadding
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.detailView.stickyCover
        height: Theme.detailView.stickyCover
        behavior: OrviaGestureDetector.Opaque
        onTap: root.coverTapped()

        OrviaNetworkImage {
            anchors.fill: parent
            url: root.imageUrl
            circle: root.round
            radius: Theme.detailView.stickyCoverRadius
        }
    }
    Column {
        anchors.left: cover.right
        anchors.leftMargin: Theme.detailView.stickyGap
        anchors.right: actions.left
        anchors.rightMargin: Theme.detailView.stickyGap
        anchors.verticalCenter: parent.verticalCenter

        KitText {
            objectName: "stickyTitle"
            width: parent.width
            text: root.title
            font.pixelSize: Theme.detailView.stickyTitleSize
            font.bold: true
        }
        KitText {
            objectName: "stickySubtitle"
            visible: root.subtitle.length > 0
            width: parent.width
            text: root.subtitle
            color: Theme.textSecondary
            font.pixelSize: Theme.detailView.stickySubtitleSize
        }
    }
    Row {
        id: actions

        anchors.right: parent.right
        anchors.rightMargin: Theme.detailView.stickySidePadding
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.detailView.stickyGap

        OrviaActionButton {
            objectName: "stickyPlay"
            visible: root.showPlayButtons
            height: Theme.detailView.stickyButtonHeight
            label: qsTrId("tidal_play_all")
            backgroundColor: Theme.brand
            radius: Theme.detailView.stickyButtonHeight / 2
            onTap: root.playRequested()
        }
        OrviaActionButton {
            objectName: "stickyShuffle"
            visible: root.showPlayButtons
            height: Theme.detailView.stickyButtonHeight
            label: qsTrId("tidal_shuffle")
            radius: Theme.detailView.stickyButtonHeight / 2
            onTap: root.shuffleRequested()
        }
        BoundLoader {
            objectName: "stickyHeart"
            anchors.verticalCenter: parent.verticalCenter
            active: root.heart !== null
            sourceComponent: root.heart
        }
        CardMoreButton {
            objectName: "stickyMore"
            visible: root.showMore
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.detailView.stickyButtonHeight
            height: Theme.detailView.stickyButtonHeight
            iconSize: Theme.detailView.stickyIconSize
            onPressedAt: globalPosition => root.moreRequested(globalPosition)
        }
    }
}
