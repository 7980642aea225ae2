pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Music

// The music home's counts strip: three equal cells divided by thin lines, each a label above
// its number (numbers already grouped by thousands).
Rectangle {
    id: root

    required property string albumCount
    required property string trackCount
    required property string artistCount

    implicitHeight: cells.implicitHeight + 2 * Theme.music.homeStatusPadding
    radius: Theme.music.homeStatusRadius
    color: Theme.dialogSurface

    Row {
        id: cells

        anchors.verticalCenter: parent.verticalCenter
        width: parent.width

        MusicHomeCountCell {
            width: cells.width / 3
            label: qsTrId("apple_music_sec_my_albums")
            count: root.albumCount
            divided: false
        }

        MusicHomeCountCell {
            width: cells.width / 3
            label: qsTrId("stat_track")
            count: root.trackCount
        }

        MusicHomeCountCell {
            width: cells.width / 3
            label: qsTrId("apple_music_sec_my_artists")
            count: root.artistCount
        }
    }
}
