pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail
import Ui.Kit

// The Kugou artist filter, over the artist page: a back arrow, the song orders and the album
// orders as chips (the chosen one of each group gold), and the apply bar.
Rectangle {
    id: root

    required property KugouArtistFilter filter

    color: Theme.background

    FilterSelectScaffold {
        anchors.fill: parent
        applyText: qsTrId("apply")
        onApplied: root.filter.blocToApply()

        Column {
            anchors.fill: parent
            anchors.margins: Theme.detailView.headerTop
            spacing: Theme.detailView.headerTop

            KugouArtistFilterGroup {
                objectName: "kugouFilterSongs"
                width: parent.width
                title: qsTrId("kugou_artist_songs")
                options: root.filter.songs
                onPicked: value => root.filter.blocToPickSong(value)
            }
            KugouArtistFilterGroup {
                objectName: "kugouFilterAlbums"
                width: parent.width
                title: qsTrId("kugou_artist_albums")
                options: root.filter.albums
                onPicked: value => root.filter.blocToPickAlbum(value)
            }
        }
    }

    // Over the scaffold's empty app bar.
    OrviaIconButton {
        objectName: "kugouFilterBack"
        z: 1
        x: Theme.grid.sideInset
        y: Theme.grid.sideInset
        iconPath: "assets/images/png/arrow_ico3.png"
        onTap: root.filter.blocToBack()
    }
}
