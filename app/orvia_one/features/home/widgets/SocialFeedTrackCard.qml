pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Home
import Orvia.Shared
import Ui.Kit

// The track card of a post's shared item: play all and shuffle, the "track(n)" header with
// "view_all" when more tracks are there than shown, a spinner while the first page loads, and
// up to 10 track rows, each with its more button.
Rectangle {
    id: root

    required property SocialFeedTrackSection section

    objectName: "feedTrackCard"
    implicitHeight: column.implicitHeight + 2 * Theme.socialFeed.panelPadding
    radius: Theme.socialFeed.detailRadius
    color: Theme.socialFeed.panel

    Column {
        id: column

        y: Theme.socialFeed.panelPadding
        width: parent.width
        spacing: Theme.socialFeed.authorGap

        DetailPlayRow {
            x: Theme.socialFeed.panelPadding
            width: parent.width - 2 * Theme.socialFeed.panelPadding
            wide: false
            onPlayRequested: root.section.playAll(false)
            onShuffleRequested: root.section.playAll(true)
        }

        Item {
            x: Theme.socialFeed.panelPadding
            width: parent.width - 2 * Theme.socialFeed.panelPadding
            height: header.implicitHeight

            KitText {
                id: header

                objectName: "trackHeader"
                text: root.section.headerText
                font: TextStyles.bold(Theme.socialFeed.desktopTextSize)
            }

            SocialFeedTextAction {
                objectName: "trackViewAll"
                anchors.right: parent.right
                anchors.verticalCenter: header.verticalCenter
                visible: root.section.showViewAll
                text: qsTrId("view_all")
                onTap: root.section.openViewAll()
            }
        }

        OrviaLoadingIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.section.loading
        }

        Repeater {
            model: root.section.tracks

            ContentTrackTile {
                id: tile

                required property int position

                objectName: "feedTrackRow"
                width: column.width
                marks: root.section.marks
                showMore: true
                onTapped: root.section.playTrack(tile.position)
                onMoreRequested: globalPosition => root.section.openTrackMore(tile.position,
                                                                                globalPosition)
            }
        }
    }
}
