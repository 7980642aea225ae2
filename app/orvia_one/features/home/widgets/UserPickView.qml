pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.Home
import Orvia.Shared
import Ui.Kit

// The user picks tab: the scope (all members or friends), the sort that turns on a tap, and
// per member a header over a row of their playlists; the skeleton while the first page loads,
// the empty message when there is nothing, further pages as the list nears its end.
Item {
    id: root

    required property UserPickViewController view

    readonly property real gutter: OrviaCardMetrics.contentGapOf(root.Window.width)

    objectName: "userPickView"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SelectFilterBar {
            objectName: "userPickScope"
            Layout.fillWidth: true
            items: [
                {label: qsTrId("playlist_public"), selected: root.view.scope === 0},
                {label: qsTrId("playlist_friends"), selected: root.view.scope === 1}
            ]
            onItemTapped: index => root.view.blocToSelectScope(index)
        }

        Item {
            objectName: "userPickSort"
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: root.gutter
            implicitWidth: sortRow.implicitWidth
            implicitHeight: Theme.home.sortIconSize

            Row {
                id: sortRow

                spacing: 0

                AppImage {
                    width: Theme.home.sortIconSize
                    height: Theme.home.sortIconSize
                    path: "assets/images/png/MusicSort.png"
                }

                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId(root.view.sortLabelKey)
                    font: TextStyles.regular(Theme.home.sortTextSize)
                }
            }

            OrviaTapArea {
                anchors.fill: parent
                accessibleName: qsTrId(root.view.sortLabelKey)
                onTap: root.view.blocToCycleSort()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            UserPickSkeleton {
                objectName: "userPickSkeleton"
                anchors.fill: parent
                gutter: root.gutter
                visible: root.view.showSkeleton
            }

            ScrollableEmptyView {
                id: empty

                objectName: "userPickEmpty"
                anchors.fill: parent
                visible: root.view.showEmpty
                message: qsTrId("list_empty")
            }

            FastScrollable {
                anchors.fill: parent
                flickable: list
                visible: !root.view.showSkeleton && !root.view.showEmpty

                ListView {
                    id: list

                    objectName: "userPickList"
                    anchors.fill: parent
                    clip: true
                    spacing: Theme.home.groupGap
                    boundsBehavior: Flickable.DragOverBounds
                    model: root.view.groups
                    delegate: UserPickGroupSection {
                        width: list.width
                        gutter: root.gutter
                        cardHoverActions: root.view.cardHoverActions
                        onProfileTapped: memberId => root.view.openProfile(memberId)
                        onPlaylistTapped: face => root.view.openPlaylist(face)
                    }
                }
            }

            PaginationEndFill {
                list: list
                hasMore: root.view.canLoadMore
                isLoading: root.view.showSkeleton
                itemCount: list.count
                onEndReached: root.view.blocToLoadMore()
            }

            PullRefreshIndicator {
                id: pull

                anchors.top: parent.top
                width: parent.width
                flickable: root.view.showEmpty ? empty : list
                onRefreshRequested: root.view.blocToRefresh().then(pull, () => pull.controller.finish())
            }
        }
    }
}
