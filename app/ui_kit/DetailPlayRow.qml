pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// Play all and shuffle, side by side and of one width: taller and at most 497 wide in the
// header band of a wide window, the full width under the header otherwise.
Item {
    id: root

    required property bool wide

    signal playRequested()
    signal shuffleRequested()

    implicitHeight: root.wide ? Theme.detailView.playRowWideHeight : Theme.detailView.playRowNarrowHeight

    Row {
        id: row

        readonly property real buttonWidth: (row.width - row.spacing) / 2

        width: root.wide ? Math.min(root.width, Theme.detailView.playRowMaxWidth) : root.width
        height: root.height
        spacing: Theme.detailView.stickyGap

        OrviaActionButton {
            objectName: "detailPlayAll"
            width: row.buttonWidth
            height: row.height
            label: qsTrId("tidal_play_all")
            iconPath: "assets/images/png/play_ico.png"
            iconWidth: root.wide ? Theme.detailView.playRowWideIcon : Theme.detailView.playRowNarrowIcon
            fontSize: root.wide ? Theme.detailView.playRowWideText : Theme.detailView.playRowNarrowText
            backgroundColor: Theme.brand
            radius: row.height / 2
            onTap: root.playRequested()
        }
        OrviaActionButton {
            objectName: "detailShuffle"
            width: row.buttonWidth
            height: row.height
            label: qsTrId("tidal_shuffle")
            iconPath: "assets/images/png/shu1_icon.png"
            iconWidth: root.wide ? Theme.detailView.playRowWideIcon : Theme.detailView.playRowNarrowIcon
            fontSize: root.wide ? Theme.detailView.playRowWideText : Theme.detailView.playRowNarrowText
            radius: row.height / 2
            onTap: root.shuffleRequested()
        }
    }
}
