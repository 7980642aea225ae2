pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The 70-high channel row: the artwork, the on-air mark and the title, the tag and quality
// lines, and the star. In selection mode (`selectionMode`) the star gives way to the
// selection: an accent border and a check over the artwork while `selected`. Rows come from a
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
    required property bool selected
    property bool selectionMode: false
    property int thumbSize: 70
    property int cornerRadius: 8
    property int starSize: 26

    signal tapped()
    signal favoriteTapped()

    objectName: "vuruzIridoListTile"
    implicitHeight: Theme.vuruzIrido.listTileHeight + Theme.vuruzIrido.listTileGap
    accessibleName: root.title
    onTap: root.tapped()

    Rectangle {
        id: card

        width: parent.width
        height: Theme.vuruzIrido.listTileHeight
        radius: Theme.vuruzIrido.cardRadius
        color: Theme.dialogSurface
        border.width: Theme.vuruzIrido.selectedBorder
        border.color: root.selectionMode && root.selected ? Theme.brand : "transparent"

        VuruzIridoThumb {
            id: thumb

            size: root.thumbSize
            cornerRadius: root.cornerRadius
            leftCornersOnly: true
            imageUrl: root.imageUrl
            defaultArtwork: root.defaultArtwork
        }

        OrviaCheckboxIcon {
            objectName: "vuruzIridoTileCheck"
            anchors.centerIn: thumb
            visible: root.selectionMode && root.selected
            isChecked: true
        }

        Column {
            anchors.left: thumb.right
            anchors.leftMargin: Theme.vuruzIrido.gap
            anchors.right: star.visible ? star.left : parent.right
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
                    font: TextStyles.semiBold(15)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            KitText {
                width: parent.width
                visible: root.tagLine !== ""
                text: root.tagLine
                textFormat: Text.PlainText
                font: TextStyles.regular(12)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }

            KitText {
                width: parent.width
                visible: root.qualityLine !== ""
                text: root.qualityLine
                textFormat: Text.PlainText
                font: TextStyles.regular(12)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
        }

        VuruzIridoFavorite {
            id: star

            anchors.right: parent.right
            anchors.rightMargin: Theme.vuruzIrido.edge
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.selectionMode
            starSize: root.starSize
            icon: root.favoriteIcon
            onTap: root.favoriteTapped()
        }
    }
}
