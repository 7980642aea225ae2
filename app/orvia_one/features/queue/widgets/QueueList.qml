pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Queue

// The queue tab's list of queue rows: the playing row marked, the selection's checkboxes in
// edit mode and the drag handles in sort mode, where a row being dragged is drawn by the tab
// instead. Its footer (the recommended tracks, QueueRecommendFooter) reads these inputs through
// the list (`ListView.view`, set before the footer's bindings first run and kept for its life);
// QueueListParts attaches it.
ListView {
    id: list

    required property QueueBloc bloc
    required property QueueTabController tab
    required property ReorderListDrag reorder

    readonly property bool editMode: list.bloc.editMode
    readonly property bool sortMode: list.bloc.sortMode

    clip: true
    model: list.bloc.model
    reuseItems: true
    cacheBuffer: QueueStyle.rowHeight * 4
    // Pulled down past its top, the list reads the queue again.
    boundsBehavior: Flickable.DragOverBounds

    // A focus scope: the list hands the focus to its current row, the one whose sort handle has
    // it, and the row gives it back to the handle.
    delegate: FocusScope {
        id: entry

        required property int index
        required property queueTileFace face
        required property bool isSelected

        width: list.width
        height: QueueStyle.rowHeight

        QueueTile {
            id: tile

            objectName: "queueRow"
            width: parent.width
            // While dragged, the row is drawn over the list instead (the tab's drag layer).
            visible: list.reorder.row !== entry.index
            face: entry.index === list.tab.playingRow ? list.tab.playingFace : entry.face
            current: !list.editMode
                     && entry.index === (list.sortMode ? list.tab.scrollRow : list.tab.highlightRow)
            isPlayingNow: list.tab.playing && !list.editMode
                          && (list.sortMode ? tile.current : entry.index === list.tab.playingRow)
            tappable: !list.sortMode
            dimOnHover: !list.sortMode
            rightPadding: list.sortMode ? QueueStyle.sortRowRightPadding
                                        : QueueStyle.rowRightPadding
            leading: list.editMode ? checkbox : null
            trailing: list.sortMode ? sortHandle : null
            onTapped: list.tab.tapRow(entry.index)

            // Moves this row from the keyboard, named with its title.
            Component {
                id: sortHandle

                QueueSortHandle {
                    drag: list.reorder
                    row: entry.index
                    rowName: tile.face.title
                }
            }
            Component {
                id: checkbox

                OrviaCheckboxIcon {
                    size: QueueStyle.checkboxSize
                    isChecked: entry.isSelected
                }
            }
        }
    }
}
