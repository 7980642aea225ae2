pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail
import Ui.Kit

// A playlist's cover in its square over a dark ground: the one picture fitted inside it (never
// cropped), or, once the library holds two or more pictures for it, a pager of them that a
// drag turns, with their count in the bottom-left corner. A tap asks for the viewer on the
// pictures shown, from the one tapped (none with no picture).
Rectangle {
    id: root

    required property string url
    required property string placeholder
    property DetailCoverProbe probe: null
    readonly property bool paged: cover.paged

    signal viewerRequested(var images, int index)

    color: Theme.dialogSurface

    DetailCoverImage {
        id: cover

        probe: root.probe
        url: root.url
    }

    OrviaNetworkImage {
        objectName: "detailCoverSingle"
        anchors.fill: parent
        visible: !cover.paged
        url: root.url
        placeholderAsset: root.placeholder
        fit: Image.PreserveAspectFit
        decodeWidth: 600
    }
    OrviaGestureDetector {
        anchors.fill: parent
        visible: !cover.paged
        onTap: root.viewerRequested(cover.shown, 0)
    }

    ListView {
        id: pager

        objectName: "detailCoverPager"
        anchors.fill: parent
        visible: cover.paged
        clip: true
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        model: cover.paged ? cover.shown : []
        delegate: Item {
            id: page

            required property string modelData
            required property int index

            width: pager.width
            height: pager.height

            OrviaNetworkImage {
                anchors.fill: parent
                url: page.modelData
                placeholderAsset: root.placeholder
                fit: Image.PreserveAspectFit
                decodeWidth: 600
            }
            OrviaGestureDetector {
                anchors.fill: parent
                onTap: root.viewerRequested(cover.shown, page.index)
            }
        }
    }

    Rectangle {
        objectName: "detailCoverCounter"
        visible: cover.paged
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: Theme.detailView.coverCounterPadding
        width: counter.implicitWidth + 2 * Theme.detailView.coverCounterPadding
        height: Theme.detailView.coverCounterIcon + Theme.detailView.coverCounterPadding
        radius: height / 2
        color: Theme.background

        Row {
            id: counter

            anchors.centerIn: parent
            spacing: Theme.detailView.coverCounterPadding / 2

            AppImage {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.detailView.coverCounterIcon
                height: Theme.detailView.coverCounterIcon
                path: "assets/images/png/cover_images_ico.png"
            }
            KitText {
                objectName: "detailCoverCount"
                anchors.verticalCenter: parent.verticalCenter
                text: cover.shown.length
                font: TextStyles.regular(Theme.detailView.coverCounterText)
            }
        }
    }
}
