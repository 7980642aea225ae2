pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The entries of the DLNA level shown, as a list or a grid with the next page asked for near
// the end (under the busy overlay) and, while the server has more, how many of its entries
// are in; or "content_search_empty" / "list_empty"; or, when the level could not be listed,
// "load_failed" with a Retry that lists it again; always inside pull-to-refresh.
Item {
    id: root

    required property DlnaBrowserView view

    readonly property Flickable shownList: list.visible ? list : grid.view

    objectName: "dlnaLevelBody"

    ScrollableEmptyView {
        id: empty

        objectName: "dlnaLevelEmpty"
        anchors.fill: parent
        visible: root.view.emptyKey.length > 0
        message: root.view.emptyKey.length > 0 ? qsTrId(root.view.emptyKey) : ""
    }

    LoadFailedView {
        id: failedView

        objectName: "dlnaLevelFailed"
        anchors.fill: parent
        visible: root.view.failed
        onRetry: root.view.pullToRefresh()
    }

    ListView {
        id: list

        objectName: "dlnaEntryList"
        anchors.fill: parent
        anchors.bottomMargin: countNote.height
        visible: root.view.showsEntries && root.view.listMode
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: list.visible ? root.view.entries : null

        delegate: Column {
            id: slot

            required property int index
            required property string title
            required property bool isContainer
            required property bool playable
            required property string thumbnail
            required property bool current
            required property bool playing

            width: list.width

            DlnaEntryListRow {
                width: slot.width
                view: root.view
                row: slot.index
                title: slot.title
                isContainer: slot.isContainer
                playable: slot.playable
                thumbnail: slot.thumbnail
                current: slot.current
                playing: slot.playing
            }

            Rectangle {
                width: slot.width
                height: 1
                color: Theme.divider
            }
        }
    }

    EqualColumnGridView {
        id: grid

        objectName: "dlnaEntryGrid"
        anchors.fill: parent
        anchors.bottomMargin: countNote.height
        visible: root.view.showsEntries && !root.view.listMode
        leftPadding: FolderStyle.sideInset
        rightPadding: FolderStyle.sideInset
        columns: root.view.gridColumns(root.width)
        crossAxisSpacing: FolderStyle.gridColumnGap
        mainAxisSpacing: FolderStyle.gridRowGap
        rowExtent: grid.columnWidth + FolderStyle.gridTextHeight
        model: grid.visible ? root.view.entries : null

        delegate: DlnaEntryGridCell {
            id: cell

            required property int index

            width: grid.columnWidth
            height: grid.rowHeight
            view: root.view
            row: cell.index
        }
    }

    KitText {
        id: countNote

        objectName: "dlnaCountNote"
        anchors.bottom: parent.bottom
        x: FolderStyle.sideInset
        width: parent.width - 2 * FolderStyle.sideInset
        visible: root.view.showsEntries && root.view.countNote.length > 0
        height: visible ? FolderStyle.rowHeight : 0
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        text: root.view.countNote
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.textSecondary
        font: TextStyles.regular(FolderStyle.smallText)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    FastScrollable {
        anchors.fill: parent
        flickable: root.shownList
    }

    PaginationEndFill {
        list: root.shownList
        hasMore: root.view.hasMore
        isLoadingMore: root.view.loadingMore
        isLoading: !root.visible || !root.view.showsEntries
        itemCount: root.view.entries.count
        onEndReached: root.view.loadMore()
    }

    Binding {
        target: root.view.scrollPosition
        property: "flickable"
        value: root.shownList
    }

    PullRefreshIndicator {
        id: pull

        width: parent.width
        flickable: empty.visible ? empty : failedView.visible ? failedView : root.shownList
        onRefreshRequested: root.view.pullToRefresh().then(pull, () => pull.controller.finish())
    }
}
