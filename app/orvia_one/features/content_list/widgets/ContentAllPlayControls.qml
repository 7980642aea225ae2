pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.ContentList

// The play-all and shuffle buttons above a list of tracks or videos; both play what the list
// shows, loading what is missing first.
Row {
    id: root

    required property ContentAllScreenHost host

    height: Theme.contentList.playRowHeight
    leftPadding: Theme.grid.sideInset
    spacing: Theme.contentList.playButtonGap

    OrviaActionButton {
        objectName: "contentAllPlayAll"
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.contentList.playButtonWidth
        height: Theme.contentList.playButtonHeight
        radius: Theme.contentList.playButtonRadius
        iconPath: "assets/images/png/tidal_play_ico.png"
        iconWidth: Theme.contentList.playButtonIconSize
        fontSize: Theme.contentList.playButtonTextSize
        label: qsTrId("tidal_play_all")
        onTap: root.host.taps.blocToPlayAll(false)
    }

    OrviaActionButton {
        objectName: "contentAllShuffle"
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.contentList.playButtonWidth
        height: Theme.contentList.playButtonHeight
        radius: Theme.contentList.playButtonRadius
        iconPath: "assets/images/png/tidal_shuffle_ico.png"
        iconWidth: Theme.contentList.playButtonIconSize
        fontSize: Theme.contentList.playButtonTextSize
        label: qsTrId("tidal_shuffle")
        onTap: root.host.taps.blocToPlayAll(true)
    }
}
