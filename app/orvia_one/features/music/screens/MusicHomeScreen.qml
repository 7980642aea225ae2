pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.App.State
import Orvia.Features.Music

// The music home: the library's counts, the member's cloud rows, the recently added albums
// and the recommended artists in one scroll view that can always be pulled to refresh;
// skeletons of the same shape while nothing is loaded.
//
// `cloudSection` is where the member's cloud rows go (MusicHomeOrviaSectionView over the view's
// `cloud`); without one, or without a cloud, the page goes straight from the counts to the
// library rows.
Item {
    id: root

    required property MusicHomeView view
    // The desktop carousel gutter of the page's place (pcCarouselGutter).
    property real gutter: 0
    property Component cloudSection: null

    Component.onCompleted: root.view.bloc.blocToFirstLoad()

    FastScrollable {
        anchors.fill: parent
        flickable: scroll

        Flickable {
            id: scroll

            objectName: "musicHomeScroll"
            anchors.fill: parent
            contentWidth: width
            contentHeight: page.implicitHeight
            boundsBehavior: Flickable.DragOverBounds
            flickableDirection: Flickable.VerticalFlick

            Column {
                id: page

                width: scroll.width

                Item {
                    width: parent.width
                    height: strip.height

                    Item {
                        id: strip

                        x: root.gutter
                        width: parent.width - 2 * root.gutter
                        height: root.view.loaded ? status.implicitHeight : statusSkeleton.implicitHeight

                        PCStatusBar {
                            id: status

                            objectName: "statusBar"
                            anchors.fill: parent
                            visible: root.view.loaded
                            albumCount: root.view.albumCount
                            trackCount: root.view.trackCount
                            artistCount: root.view.artistCount
                        }

                        MusicHomeStatusBarSkeleton {
                            id: statusSkeleton

                            objectName: "statusSkeleton"
                            anchors.fill: parent
                            visible: !root.view.loaded
                        }
                    }
                }

                // A Repeater makes the section: Qt 6.4's Loader refuses a component of a file that
                // binds its components. The section is as wide as its parent.
                Column {
                    objectName: "cloudSection"
                    width: parent.width

                    Repeater {
                        model: root.cloudSection !== null && root.view.cloud !== null ? 1 : 0
                        delegate: root.cloudSection
                    }
                }

                SectionHeader {
                    objectName: "albumsHeader"
                    width: parent.width
                    leftPadding: root.gutter
                    rightPadding: root.gutter
                    title: qsTrId("music_home_recent_add_album")
                    actionText: root.view.loaded ? qsTrId("view_all") : ""
                    hasAction: root.view.loaded
                    onAction: root.view.viewAllAlbums()
                }

                MusicHomeCardRow {
                    objectName: "albumRow"
                    width: parent.width
                    visible: root.view.loaded
                    model: root.view.albums
                    gutter: root.gutter
                    cardHoverActions: root.view.cardHoverActions
                    onTapped: row => root.view.openAlbum(row)
                }

                SkeletonCarousel {
                    objectName: "albumSkeleton"
                    width: parent.width
                    visible: !root.view.loaded
                    itemWidth: OrviaCardMetrics.cardWidth
                    itemHeight: OrviaCardMetrics.cardWidth
                    sideInset: root.gutter
                }

                SectionHeader {
                    objectName: "artistsHeader"
                    width: parent.width
                    leftPadding: root.gutter
                    rightPadding: root.gutter
                    title: qsTrId("music_home_artist")
                    actionText: root.view.loaded ? qsTrId("view_all") : ""
                    hasAction: root.view.loaded
                    onAction: root.view.viewAllArtists()
                }

                MusicHomeCardRow {
                    objectName: "artistRow"
                    width: parent.width
                    visible: root.view.loaded
                    model: root.view.artists
                    gutter: root.gutter
                    cardHoverActions: root.view.cardHoverActions
                    onTapped: row => root.view.openArtist(row)
                }

                SkeletonCarousel {
                    objectName: "artistSkeleton"
                    width: parent.width
                    visible: !root.view.loaded
                    itemWidth: OrviaCardMetrics.artistCardWidth
                    itemHeight: OrviaCardMetrics.artistCardWidth
                    sideInset: root.gutter
                    round: true
                }

                Item {
                    width: 1
                    height: Theme.music.homeEndGap
                }
            }
        }
    }

    PullRefreshIndicator {
        id: pull

        anchors.top: parent.top
        width: parent.width
        flickable: scroll
        onRefreshRequested: root.view.pullToRefresh().then(pull, () => pull.controller.finish())
    }
}
