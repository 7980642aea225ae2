pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The play-all and shuffle buttons above the division tab's tracks.
Row {
    id: root

    signal playAll()
    signal shuffle()

    height: Theme.contentList.playRowHeight
    spacing: Theme.contentList.playButtonGap

    OrviaActionButton {
        objectName: "divisionPlayAll"
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.contentList.playButtonWidth
        height: Theme.contentList.playButtonHeight
        radius: Theme.contentList.playButtonRadius
        iconPath: "assets/images/png/tidal_play_ico.png"
        iconWidth: Theme.contentList.playButtonIconSize
        fontSize: Theme.contentList.playButtonTextSize
        label: qsTrId("tidal_play_all")
        onTap: root.playAll()
    }

    OrviaActionButton {
        objectName: "divisionShuffle"
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.contentList.playButtonWidth
        height: Theme.contentList.playButtonHeight
        radius: Theme.contentList.playButtonRadius
        iconPath: "assets/images/png/tidal_shuffle_ico.png"
        iconWidth: Theme.contentList.playButtonIconSize
        fontSize: Theme.contentList.playButtonTextSize
        label: qsTrId("tidal_shuffle")
        onTap: root.shuffle()
    }
}
