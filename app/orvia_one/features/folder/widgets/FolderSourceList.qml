pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The folder tab's source rows as a list that makes only the rows in sight: a USB storage, the
// network or DLNA servers as a source row, a registered share as a share row. Always
// scrollable, so that pull-to-refresh works on a short list.
ListView {
    id: list

    required property FolderView view

    objectName: "folderSourceList"
    clip: true
    model: list.view.sources
    // A short list still moves, so that it can be pulled to refresh.
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragOverBounds
    reuseItems: true

    delegate: Item {
        id: slot

        required property int index
        required property string kind
        required property string label
        required property string detail

        width: ListView.view.width
        height: row.item ? row.item.implicitHeight : 0

        BoundLoader {
            id: row

            anchors.fill: parent
            sourceComponent: slot.kind === "share" ? shareRow : sourceRow
        }

        Component {
            id: sourceRow

            FolderSourceRow {
                kind: slot.kind
                label: slot.label
                onTap: list.view.openSource(slot.index)
            }
        }

        Component {
            id: shareRow

            NetworkShareRow {
                label: slot.label
                detail: slot.detail
                onTap: list.view.openSource(slot.index)
                onRemove: list.view.deleteShare(slot.index)
            }
        }
    }
}
