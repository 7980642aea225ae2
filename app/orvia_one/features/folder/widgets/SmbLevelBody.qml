pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The entries of the SMB level shown, as a list or a grid, or what is wrong in words
// ("content_search_empty", "list_empty"); always inside pull-to-refresh.
Item {
    id: root

    required property SmbBrowsingView view

    objectName: "smbLevelBody"

    ScrollableEmptyView {
        id: empty

        objectName: "smbLevelEmpty"
        anchors.fill: parent
        visible: root.view !== null && root.view.emptyKey.length > 0
        message: root.view && root.view.emptyKey.length > 0 ? qsTrId(root.view.emptyKey) : ""
    }

    ListView {
        id: list

        objectName: "smbEntryList"
        anchors.fill: parent
        anchors.bottomMargin: cutNote.height
        visible: root.view !== null && root.view.emptyKey.length === 0 && root.view.listMode
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: list.visible ? root.view.entries : null

        delegate: Column {
            id: slot

            required property int index
            required property string name
            required property bool isDir
            required property string thumbnail
            required property bool current
            required property bool playing

            width: list.width

            SmbEntryListRow {
                width: slot.width
                view: root.view
                row: slot.index
                name: slot.name
                isDir: slot.isDir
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

        objectName: "smbEntryGrid"
        anchors.fill: parent
        anchors.bottomMargin: cutNote.height
        visible: root.view !== null && root.view.emptyKey.length === 0 && !root.view.listMode
        leftPadding: FolderStyle.sideInset
        rightPadding: FolderStyle.sideInset
        columns: root.view ? root.view.gridColumns(root.width) : 1
        crossAxisSpacing: FolderStyle.gridColumnGap
        mainAxisSpacing: FolderStyle.gridRowGap
        rowExtent: grid.columnWidth + FolderStyle.gridTextHeight
        model: grid.visible ? root.view.entries : null

        delegate: SmbEntryGridCell {
            id: cell

            required property int index

            width: grid.columnWidth
            height: grid.rowHeight
            view: root.view
            row: cell.index
        }
    }

    KitText {
        id: cutNote

        objectName: "smbCutNote"
        anchors.bottom: parent.bottom
        x: FolderStyle.sideInset
        width: parent.width - 2 * FolderStyle.sideInset
        visible: root.view !== null && root.view.emptyKey.length === 0
            && root.view.cutNote.length > 0
        height: visible ? FolderStyle.rowHeight : 0
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        text: root.view ? root.view.cutNote : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.textSecondary
        font: TextStyles.regular(FolderStyle.smallText)
        Accessible.role: Accessible.StaticText
        Accessible.name: cutNote.text
    }

    FastScrollable {
        anchors.fill: parent
        flickable: list.visible ? list : grid.view
    }

    Binding {
        target: root.view ? root.view.scrollPosition : null
        property: "flickable"
        value: list.visible ? list : grid.view
    }

    PullRefreshIndicator {
        id: pull

        width: parent.width
        flickable: empty.visible ? empty : (list.visible ? list : grid.view)
        onRefreshRequested: root.view.pullToRefresh().then(pull, () => pull.controller.finish())
    }
}
