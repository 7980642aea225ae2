pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A genre of the genre grids: a 16:9 tile in its cover's colour with the round cover cut by
// the top-right corner and the genre's name at the bottom.
Item {
    id: root

    property string genreName: ""
    property string imageUrl: ""
    required property real cardWidth
    readonly property real diameter: 0.6 * root.cardWidth
    readonly property color paletteColor: palette.color
    readonly property bool hasPaletteColor: palette.hasColor

    signal tapped()

    width: root.cardWidth
    height: root.cardWidth * 9 / 16

    CoverPaletteLoader {
        id: palette

        url: root.imageUrl
        kind: CoverPaletteLoader.Genre
    }

    OrviaGestureDetector {
        anchors.fill: parent
        behavior: OrviaGestureDetector.Opaque
        onTap: root.tapped()
    }

    RoundedClip {
        anchors.fill: parent
        radius: Theme.card.radius

        Rectangle {
            objectName: "genreCardBackground"
            anchors.fill: parent
            color: palette.hasColor ? palette.color : CardTheme.genreFallback
        }
        OrviaNetworkImage {
            x: root.width + root.diameter / 4 - root.diameter
            y: -root.diameter / 5
            url: root.imageUrl
            size: root.diameter
            radius: root.diameter / 2
            circle: true
        }
        KitText {
            x: Theme.card.genreNameInset
            width: parent.width - 2 * Theme.card.genreNameInset
            y: parent.height - Theme.card.genreNameBottom - height
            text: root.genreName
            font: TextStyles.bold(18)
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
    }
}
