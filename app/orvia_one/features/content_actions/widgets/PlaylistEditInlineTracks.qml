pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentActions

// The playlist edit screen's tracks: the count with the button that enters delete mode, the
// select-all row of delete mode, and the rows. The list takes its full height inside the page,
// which scrolls it; a row is dragged by its handle (at once, no long press), kept over the
// visible part of the list by ReorderListDrag, the page scrolling while it is held near an edge.
// In delete mode a row begins with its checkbox and a tap selects it; there are no handles.
Column {
    id: root

    required property PlaylistEditViewController view
    readonly property PlaylistEditBloc bloc: root.view.bloc

    Item {
        objectName: "tracksHeader"
        width: parent.width
        height: Theme.playlistEdit.tracksHeaderHeight

        KitText {
            objectName: "tracksCount"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("playlist_tracks_count", root.bloc.trackCount)
            font: TextStyles.semiBold(Theme.playlistEdit.tracksTextSize)
        }

        TextActionButton {
            objectName: "enterDeleteMode"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.bloc.deleteMode && root.bloc.trackCount > 0
            labelKey: "delete"
            onTap: root.view.blocToToggleDeleteMode()
        }
    }

    OrviaGestureDetector {
        objectName: "selectAllRow"
        width: parent.width
        height: Theme.playlistEdit.selectAllHeight
        visible: root.bloc.deleteMode
        behavior: OrviaGestureDetector.Opaque
        onTap: root.view.blocToToggleSelectAll()

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.playlistEdit.radioGap

            OrviaCheckboxIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: Theme.playlistEdit.rowCheckboxSize
                isChecked: root.bloc.allSelected
            }
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("select_all")
                font: TextStyles.regular(Theme.playlistEdit.tracksTextSize)
            }
        }
    }

    Item {
        objectName: "tracksLoading"
        width: parent.width
        height: Theme.playlistEdit.loadingAreaHeight
        visible: root.bloc.loadingExisting

        ContentLoadingCenter {
            size: Theme.playlistEdit.loadingSize
        }
    }

    Item {
        width: parent.width
        height: list.height
        visible: !root.bloc.loadingExisting

        // A drag of a row outside delete mode.
        ReorderListDrag {
            id: reorder

            list: list
            rowCount: root.bloc.deleteMode ? 0 : list.count
            onDropped: (from, to) => root.view.blocToReorderTrack(from, to)
        }

        // The dragged track's handle: its picture only.
        Component {
            id: draggedHandle

            PlaylistEditTrackHandle {}
        }

        ListView {
            id: list

            objectName: "playlistEditTracks"
            width: parent.width
            height: contentHeight
            interactive: false
            model: root.bloc.tracks

            // A focus scope: the list hands the focus to its current row, the track whose
            // handle has it, and the row gives it back to the handle.
            delegate: FocusScope {
                id: track

                required property int index
                required property string key
                required property string title
                required property string subtitle
                required property string imageUrl
                required property string placeholder
                required property string duration
                required property string badge
                required property string quality
                required property string bugsQuality
                required property string hiresAsset
                required property string titleBadge
                required property string sampleAsset
                required property bool explicitContent
                required property bool selected

                width: ListView.view.width
                height: Theme.trackTile.height

                PcTrackTile {
                    objectName: "playlistEditRow"
                    width: parent.width
                    height: parent.height
                    horizontalPadding: 0
                    // While dragged, the row is drawn over the list instead.
                    visible: reorder.row !== track.index
                    title: track.title
                    subtitle: track.subtitle
                    imageUrl: track.imageUrl
                    placeholderAsset: track.placeholder
                    duration: track.duration
                    badgeAsset: track.badge
                    quality: track.quality
                    bugsQuality: track.bugsQuality
                    hiresAsset: track.hiresAsset
                    titleBadgeAsset: track.titleBadge
                    sampleAsset: track.sampleAsset
                    explicitContent: track.explicitContent
                    tappable: root.bloc.deleteMode
                    leading: root.bloc.deleteMode ? checkbox : null
                    trailing: root.bloc.deleteMode ? null : rowHandle
                    onTapped: root.view.blocToToggleTrackSelection(track.key)

                    // Moves this track from the keyboard, named with its title.
                    Component {
                        id: rowHandle

                        PlaylistEditTrackHandle {
                            drag: reorder
                            row: track.index
                            rowName: track.title
                        }
                    }
                    Component {
                        id: checkbox

                        OrviaCheckboxIcon {
                            size: Theme.playlistEdit.rowCheckboxSize
                            isChecked: track.selected
                        }
                    }
                }
            }
        }

        ReorderDragLayer {
            anchors.fill: list
            visible: !root.bloc.deleteMode
            drag: reorder
            handleWidth: Theme.playlistEdit.handleSize
            handlesEnabled: !root.bloc.deleteMode
            draggedName: "draggedTrackRow"
            handlesName: "trackDragHandles"
            clipDragged: true

            PcTrackTile {
                readonly property playlistEditTrackRow dragged: root.bloc.tracks.rowData(reorder.row)

                width: parent.width
                horizontalPadding: 0
                title: dragged.title
                subtitle: dragged.subtitle
                imageUrl: dragged.imageUrl
                placeholderAsset: dragged.placeholder
                duration: dragged.duration
                badgeAsset: dragged.badge
                quality: dragged.quality
                bugsQuality: dragged.bugsQuality
                hiresAsset: dragged.hiresAsset
                titleBadgeAsset: dragged.titleBadge
                sampleAsset: dragged.sampleAsset
                explicitContent: dragged.explicitContent
                trailing: draggedHandle
            }
        }
    }
}
