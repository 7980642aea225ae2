pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The 120-high desktop channel card of the channel grids: the artwork (a picture-less channel
// shows its default picture with its title over it), the on-air mark and the title, the tag
// and quality lines, and the star, a tap area of its own. Rows come from a
// VuruzIridoChannelListModel (its roles are the required properties).
OrviaTapArea {
    id: root

    required property int index
    required property string title
    required property string imageUrl
    required property string favoriteIcon
    required property string onAirIcon
    required property string tagLine
    required property string qualityLine
    required property string defaultArtwork
    required property bool titleOverArtwork
    property int thumbSize: 120
    property int cornerRadius: 4
    property int starSize: 24

    signal tapped()
    signal favoriteTapped()

    objectName: "pcVuruzIridoListTile"
    implicitHeight: Theme.vuruzIrido.pcTileHeight
    accessibleName: root.title
    onTap: root.tapped()

    // A plain rounded card: its only content that reaches a corner is the artwork, which
    // clips itself, so the card needs no clipping layer of its own (a grid of thousands).
    Rectangle {
        anchors.fill: parent
        radius: Theme.vuruzIrido.smallRadius
        color: Theme.dialogSurface

        VuruzIridoThumb {
            id: thumb

            size: root.thumbSize
            cornerRadius: root.cornerRadius
            leftCornersOnly: true
            imageUrl: root.imageUrl
            defaultArtwork: root.defaultArtwork
            showTitle: root.titleOverArtwork
            title: root.title
        }

        Column {
            anchors.left: thumb.right
            anchors.leftMargin: Theme.vuruzIrido.pcTileTextLeft
            anchors.right: star.left
            anchors.rightMargin: Theme.vuruzIrido.edge
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.vuruzIrido.lineGap

            Row {
                width: parent.width
                spacing: Theme.vuruzIrido.onAirGap

                AppImage {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.vuruzIrido.onAirSize
                    height: Theme.vuruzIrido.onAirSize
                    path: root.onAirIcon
                }

                KitText {
                    width: parent.width - Theme.vuruzIrido.onAirSize - Theme.vuruzIrido.onAirGap
                    text: root.title
                    textFormat: Text.PlainText
                    font: TextStyles.semiBold(16)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            KitText {
                width: parent.width
                visible: root.tagLine !== ""
                text: root.tagLine
                textFormat: Text.PlainText
                font: TextStyles.regular(13)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }

            KitText {
                width: parent.width
                visible: root.qualityLine !== ""
                text: root.qualityLine
                textFormat: Text.PlainText
                font: TextStyles.regular(13)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
        }

        VuruzIridoFavorite {
            id: star

            anchors.right: parent.right
            anchors.rightMargin: Theme.vuruzIrido.pcTileStarEdge
            anchors.verticalCenter: parent.verticalCenter
            starSize: root.starSize
            icon: root.favoriteIcon
            onTap: root.favoriteTapped()
        }
    }
}
