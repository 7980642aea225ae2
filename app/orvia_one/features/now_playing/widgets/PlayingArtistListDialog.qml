pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Ui.Kit
import Orvia.Features.NowPlaying

// Which artist of the playing track to open: one centred row per artist; a tap outside the
// dialog answers none.
Popup {
    id: root

    required property PlayingArtistPicker picker

    objectName: "artistListDialog"
    // Centred in the content at its zoom. Placed by its top-left corner, which the zoom keeps
    // where the content puts it (a centring anchor would centre the unscaled size).
    parent: ContentScale.layer
    scale: ContentScale.factor
    transformOrigin: Popup.TopLeft
    visible: root.picker.open
    modal: true
    x: ((parent ? parent.width : 0) - width) / 2
    y: ((parent ? parent.height : 0) - height) / 2
    width: Math.min(Theme.player.artistDialogMaxWidth, (parent ? parent.width : 500) - 2 * Theme.dialogInsetHorizontal)
    height: Math.min(list.contentHeight + 2 * padding, (parent ? parent.height : 600) / 2)
    padding: Theme.player.artistDialogPadding
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    onClosed: root.picker.dismiss()

    background: Rectangle {
        radius: Theme.player.artistDialogRadius
        color: Theme.dialogSurface
    }

    contentItem: ListView {
        id: list

        clip: true
        model: root.picker.rows
        boundsBehavior: Flickable.StopAtBounds

        delegate: OrviaInkWell {
            id: row

            required property int index
            required property string display

            width: ListView.view.width
            height: Theme.player.artistRowHeight
            onTap: root.picker.choose(row.index)

            KitText {
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.player.artistTextInset
                horizontalAlignment: Text.AlignHCenter
                text: row.display
                font: TextStyles.medium(16)
            }
        }
    }
}
