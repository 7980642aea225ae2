pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Search

// The radio tab of the search page: the genre, region, language and sort pills over the
// channels that match, paged as the list nears its end; a channel plays the list on the
// streamer, its star flips its favourite. The decisions are the view's (`radio`).
Item {
    id: root

    required property VuruzIridoSearchTabView radio

    Binding {
        target: root.radio.restorer
        property: "list"
        value: list
    }

    RowLayout {
        id: filters

        objectName: "radioSearchFilterRow"
        anchors.top: parent.top
        anchors.topMargin: Theme.grid.sideInset / 2
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.grid.sideInset
        anchors.rightMargin: Theme.grid.sideInset
        height: Theme.search.pillHeight
        spacing: Theme.search.filterChipGap

        Repeater {
            model: [
                { pill: "genre", label: root.radio.genreLabel },
                { pill: "region", label: root.radio.regionLabel },
                { pill: "language", label: root.radio.languageLabel },
                { pill: "sort", label: root.radio.sortLabel }
            ]

            delegate: OrviaGestureDetector {
                id: pill

                required property var modelData

                objectName: "radioSearchPill_" + pill.modelData.pill
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: Theme.search.pillHeight
                behavior: OrviaGestureDetector.Opaque
                mouseCursor: Qt.PointingHandCursor
                onTap: root.radio.pick(pill.modelData.pill)

                Rectangle {
                    anchors.fill: parent
                    radius: Theme.search.pillRadius
                    color: "transparent"
                    border.width: 1
                    border.color: ControlTheme.chipOutline
                }

                KitText {
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.search.chipPadding
                    horizontalAlignment: Text.AlignHCenter
                    text: pill.modelData.label
                    font: TextStyles.regular(13)
                }
            }
        }
    }

    Item {
        anchors.top: filters.bottom
        anchors.topMargin: Theme.grid.sideInset / 2
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        ContentLoadingCenter {
            anchors.fill: parent
            size: Theme.search.loadingSize
            visible: root.radio.initialLoading
        }

        EmptyStateMessage {
            objectName: "radioSearchEmpty"
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.grid.sideInset
            visible: root.radio.empty
            message: qsTrId("list_empty")
        }

        LoadFailedView {
            anchors.fill: parent
            visible: root.radio.failed
            onRetry: root.radio.blocToRetry()
        }

        ListView {
            id: list

            objectName: "radioSearchList"
            anchors.fill: parent
            visible: !root.radio.initialLoading && !root.radio.empty && !root.radio.failed
            clip: true
            model: root.radio.channels
            boundsBehavior: Flickable.StopAtBounds
            bottomMargin: Theme.grid.listBottomMargin
            spacing: Theme.vuruzIrido.listTileGap
            onContentYChanged: root.radio.scrolled()
            delegate: VuruzIridoListTile {
                id: tile

                x: Theme.grid.sideInset
                width: list.width - 2 * Theme.grid.sideInset
                thumbSize: root.radio.channels.thumbSize
                cornerRadius: root.radio.channels.cornerRadius
                starSize: root.radio.channels.starSize
                onTapped: root.radio.blocToPlay(tile.index)
                onFavoriteTapped: root.radio.blocToToggleFavorite(tile.index)
            }
        }

        PaginationEndFill {
            list: list
            hasMore: root.radio.hasMore && !root.radio.initialLoading
            isLoadingMore: root.radio.loadingMore
            itemCount: root.radio.channels.count
            onEndReached: root.radio.blocToLoadMore()
        }
    }
}
