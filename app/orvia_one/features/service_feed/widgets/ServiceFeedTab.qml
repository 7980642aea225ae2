pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ServiceFeed

// One feed tab of a streaming-service screen: the skeleton until the first rows, the empty
// message, or the failure's words and a Retry, else the rows as module sections under a
// pull-to-refresh indicator; the Qobuz genre filter bar above them on the tabs that have one;
// the maker-cloud login prompt in their place on a classics tab without a member; the Apple
// Music home tab's playlist notice over it. Every decision is the view's (`feed`, made
// by ServiceFeedViews.create for the tab); this file only draws.
//
// Interface:
//   feed       the tab's ServiceFeedView
//   services   the app's ContentSectionServices (ServiceFeedViews.sectionServices)
//   gutter     the side gutter of the sections
// A row's more button opens the item's action sheet through `services`.
Item {
    id: root

    required property ServiceFeedView feed
    required property ContentSectionServices services
    property real gutter: 0

    Component.onCompleted: root.feed.start()

    // The first load's busy overlay shows only over a tab on display.
    Binding {
        target: root.feed
        property: "shown"
        value: root.visible
    }

    // The genre bar when the feed filters by genre, in a column as high as the bar (a Repeater
    // where a Loader would refuse this file's bound component in Qt 6.4).
    Column {
        id: genreBar

        objectName: "genreFilterBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        visible: !root.feed.orviaLoginNeeded

        Repeater {
            model: root.feed.genreFilter !== null ? 1 : 0

            GenreFilterBar {
                width: genreBar.width
                bloc: root.feed.genreFilter
                allLabel: qsTrId("qobuz_all_genres")
                title: qsTrId("qobuz_filter_genre")
                resetLabel: qsTrId("reset")
                confirmLabel: qsTrId("apply")
                gutter: root.gutter
                columns: 2
            }
        }
    }

    ServiceSignInView {
        objectName: "classicsSignIn"
        anchors.fill: parent
        visible: root.feed.orviaLoginNeeded
        onLogin: root.feed.blocToLogin()
    }

    // The feed takes the height the filter bar leaves.
    Item {
        objectName: "feedBody"
        anchors.top: genreBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !root.feed.orviaLoginNeeded

        FeedModuleSkeleton {
            objectName: "feedSkeleton"
            anchors.fill: parent
            visible: root.feed.bloc.loading
            gutter: root.gutter
            sideInset: Theme.grid.sideInset
        }

        ScrollableEmptyView {
            id: empty

            objectName: "feedEmpty"
            anchors.fill: parent
            visible: !root.feed.bloc.loading && !root.feed.bloc.failed
                     && root.feed.modules.count === 0
            message: qsTrId(root.feed.bloc.emptyText)
        }

        LoadFailedView {
            id: failed

            anchors.fill: parent
            visible: !root.feed.bloc.loading && root.feed.bloc.failed
                     && root.feed.modules.count === 0
            onRetry: root.feed.blocToRefresh()
        }

        ListView {
            id: list

            objectName: "feedList"
            anchors.fill: parent
            visible: !root.feed.bloc.loading && root.feed.modules.count > 0
            clip: true
            model: root.feed.modules
            cacheBuffer: 1100
            bottomMargin: Theme.grid.listBottomMargin
            boundsBehavior: Flickable.DragOverBounds
            delegate: ContentModuleSection {
                required property int position

                objectName: "section" + position
                width: list.width
                services: root.services
                gutter: root.gutter
                showHeader: true
                viewAllWithoutLink: root.feed.alwaysViewAll
                hasViewAll: true
                source: root.feed.sourceCode
                onItemTapped: item => root.feed.blocToTap(item, module)
                onViewAllRequested: module => root.feed.blocToViewAll(module)
            }
        }

        // The rows stay while a new genre choice loads over them.
        OrviaLoadingIndicator {
            objectName: "feedRefreshing"
            anchors.top: parent.top
            anchors.topMargin: Theme.grid.sideInset
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.feed.refreshIndicatorShown
        }

        PullRefreshIndicator {
            id: pull

            anchors.top: parent.top
            width: parent.width
            flickable: list.visible ? list : failed.visible ? failed : empty
            onRefreshRequested: root.feed.blocToRefresh().then(pull, () => pull.controller.finish())
        }
    }

    NoticeScrim {
        objectName: "playlistNotice"
        anchors.fill: parent
        shown: root.feed.playlistNoticeShown

        // A tap beside the dialog closes it too.
        MouseArea {
            objectName: "noticeOutside"
            anchors.fill: parent
            // For the pointer only: the keyboard and a screen reader close with the dialog's
            // button.
            Accessible.ignored: true
            onClicked: root.feed.blocToCloseNotice()
        }

        OrviaDialog {
            anchors.fill: parent
            title: qsTrId("help_title")
            confirmText: qsTrId("confirm")
            onConfirmed: root.feed.blocToCloseNotice()

            Column {
                width: parent.width
                spacing: Theme.dialogHeaderGap

                KitText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    maximumLineCount: 6
                    text: qsTrId("apple_music_playlist_delete_notice")
                }

                OrviaTapArea {
                    objectName: "dontShowAgain"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: choice.implicitWidth
                    height: choice.implicitHeight
                    accessibleName: qsTrId("dont_show_again")
                    checkable: true
                    checked: root.feed.noticeDontShowAgain
                    onTap: root.feed.blocToToggleNoticeChoice()

                    Row {
                        id: choice

                        spacing: Theme.dialogTitleGap

                        OrviaCheckboxIcon {
                            isChecked: root.feed.noticeDontShowAgain
                        }

                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId("dont_show_again")
                        }
                    }
                }
            }
        }
    }
}
