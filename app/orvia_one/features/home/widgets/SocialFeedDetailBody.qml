pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Home
import Ui.Kit

// The scrolling body of a post's page: the post card and, when the post shares an item a
// source can list, the track card, side by side and centred on a wide page, else stacked.
Item {
    id: root

    required property SocialFeedDetailView view
    readonly property bool wide: root.view.isWide(root.width)
    readonly property real cardWidth: root.view.cardWidth(root.width)
    readonly property bool hasTracks: root.view.trackSection !== null
                                      && root.view.trackSection.shown
    readonly property real rowWidth: root.wide && root.hasTracks
                                     ? 2 * root.cardWidth + Theme.socialFeed.detailGap
                                     : root.cardWidth

    signal imageTapped(int index)

    FastScrollable {
        anchors.fill: parent
        flickable: page

        Flickable {
            id: page

            objectName: "feedDetailScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: content.height + Theme.socialFeed.detailTop + Theme.socialFeed.detailBottom
            boundsBehavior: Flickable.StopAtBounds

            Item {
                id: content

                x: (root.width - root.rowWidth) / 2
                y: Theme.socialFeed.detailTop
                width: root.rowWidth
                height: root.wide ? Math.max(postCard.height, tracks.height)
                                  : tracks.y + tracks.height

                SocialFeedDetailPostCard {
                    id: postCard

                    width: root.cardWidth
                    view: root.view
                    onImageTapped: index => root.imageTapped(index)
                    onFieldFocused: page.contentY = Math.max(0, page.contentHeight - page.height)
                }

                // The track card when the post shares one, in a column as high as the card (a
                // Repeater where a Loader would refuse this file's bound component in Qt 6.4).
                Column {
                    id: tracks

                    x: root.wide ? root.cardWidth + Theme.socialFeed.detailGap : 0
                    y: root.wide ? 0 : postCard.height + Theme.socialFeed.detailGap
                    width: root.cardWidth
                    visible: root.hasTracks

                    Repeater {
                        model: root.hasTracks ? 1 : 0

                        SocialFeedTrackCard {
                            width: tracks.width
                            section: root.view.trackSection
                        }
                    }
                }
            }
        }
    }
}
