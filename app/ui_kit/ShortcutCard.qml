pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A compact shortcut of the home shortcuts row: a small cover (round for artists), a bold
// title and an optional subtitle on a dark rounded box.
OrviaGestureDetector {
    id: root

    property string imageUrl: ""
    property string title: ""
    property string subtitle: ""
    property bool circular: false
    property string placeholderAsset: "assets/images/png/defaltThumnail.png"

    signal tapped()

    implicitHeight: Theme.shortcutCard.coverSize + 2 * Theme.shortcutCard.padding
    behavior: OrviaGestureDetector.Opaque
    onTap: root.tapped()

    Rectangle {
        anchors.fill: parent
        radius: Theme.shortcutCard.radius
        color: CardTheme.shortcutFill
    }

    OrviaNetworkImage {
        id: cover

        x: Theme.shortcutCard.padding
        anchors.verticalCenter: parent.verticalCenter
        url: root.imageUrl
        size: Theme.shortcutCard.coverSize
        radius: Theme.card.coverRadius
        circle: root.circular
        placeholderAsset: root.placeholderAsset
    }

    Column {
        x: cover.x + cover.width + Theme.shortcutCard.coverGap
        width: root.width - x - Theme.shortcutCard.padding
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.card.lineGap

        KitText {
            width: parent.width
            text: root.title
            font: TextStyles.bold(12)
        }
        KitText {
            objectName: "shortcutSubtitle"
            width: parent.width
            visible: root.subtitle.length > 0
            text: root.subtitle
            font: TextStyles.regular(9)
            color: CardTheme.subtitle
        }
    }
}
