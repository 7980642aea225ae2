pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One cell of the album grid: the album's card, or a cover-sized placeholder while the album
// is not loaded yet. The album card of the content cards takes MediaCard's place here.
Item {
    id: root

    required property int index
    required property string title
    required property string subtitle
    required property string imageUrl
    required property bool placeholder
    required property real size

    signal tapped(int row)

    width: root.size
    height: card.implicitHeight

    MediaCard {
        id: card

        visible: !root.placeholder
        size: root.size
        title: root.title
        subtitle: root.subtitle
        imageUrl: root.imageUrl
        tappable: true
        onTapped: root.tapped(root.index)
    }

    SkeletonBox {
        objectName: "albumPlaceholder"
        visible: root.placeholder
        width: root.size
        height: root.size
    }
}
