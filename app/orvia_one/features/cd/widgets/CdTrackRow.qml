pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Cd
import Ui.Kit

// One track of the CD screen: the disc's cover, title and artist, the running time, and the
// current and playing marks.
OrviaInkWell {
    id: root

    readonly property cdMetrics metrics: Theme.cd

    required property string title
    required property string subtitle
    required property string durationText
    required property bool isCurrent
    required property bool isPlaying
    property string imageUrl: ""

    signal tapped()

    implicitHeight: root.metrics.rowHeight
    accessibleName: root.title
    Accessible.description: root.subtitle
    onTap: root.tapped()

    OrviaNetworkImage {
        id: thumb

        x: root.metrics.gutter
        anchors.verticalCenter: parent.verticalCenter
        size: root.metrics.thumbSize
        width: size
        height: size
        url: root.imageUrl
        placeholderAsset: "assets/images/png/cd_thum.png"
    }

    Column {
        anchors.left: thumb.right
        anchors.leftMargin: root.metrics.gap
        anchors.right: marks.left
        anchors.rightMargin: root.metrics.gap
        anchors.verticalCenter: parent.verticalCenter

        KitText {
            width: parent.width
            text: root.title
            font: TextStyles.medium(root.metrics.bodySize)
            color: root.isCurrent ? Theme.brand : Theme.textPrimary
        }
        KitText {
            width: parent.width
            text: root.subtitle
            font: TextStyles.regular(root.metrics.smallSize)
            color: Theme.textSecondary
        }
    }

    Row {
        id: marks

        anchors.right: parent.right
        anchors.rightMargin: root.metrics.gutter
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.metrics.gap

        PlayingIndicator {
            objectName: "playingMark"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.isPlaying
            isPlaying: root.isPlaying
            size: root.metrics.headerIconSize
            color: Theme.brand
        }
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.durationText
            font: TextStyles.regular(root.metrics.smallSize)
            color: Theme.textSecondary
        }
    }
}
