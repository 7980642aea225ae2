pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// The 230-wide card of the square home rows: the artwork with the on-air mark (a picture-less
// channel shows its default picture with its title over it), the title (two lines without a
// subtitle) and the subtitle; over the artwork the hover layer with the star and the play
// button. A tap elsewhere on the card plays.
Item {
    id: root

    required property int index
    required property string title
    required property string subtitle
    required property string imageUrl
    required property string favoriteIcon
    required property string onAirIcon
    required property string defaultArtwork
    required property bool titleOverArtwork

    signal played()
    signal favoriteTapped()

    objectName: "vuruzIridoSquareCard"
    width: Theme.vuruzIrido.squareCardWidth
    implicitHeight: host.implicitHeight

    OrviaTapArea {
        objectName: "vuruzIridoSquareTap"
        anchors.fill: parent
        accessibleName: root.title
        onTap: root.played()
    }

    MediaCardHoverHost {
        id: host

        width: parent.width
        coverSize: Theme.vuruzIrido.squareCardWidth
        titleOverlay: true
        title: root.title
        overlaySubtitle: root.subtitle
        cover: Component {
            VuruzIridoThumb {
                anchors.fill: parent
                size: Theme.vuruzIrido.squareCardWidth
                cornerRadius: Theme.vuruzIrido.squareRadius
                imageUrl: root.imageUrl
                defaultArtwork: root.defaultArtwork
                showTitle: root.titleOverArtwork
                title: root.title
                onAirIcon: root.onAirIcon
            }
        }
        textArea: Component {
            Column {
                width: parent ? parent.width : 0
                spacing: Theme.vuruzIrido.lineGap

                KitText {
                    width: parent.width
                    text: root.title
                    textFormat: Text.PlainText
                    font: TextStyles.semiBold(15)
                    wrapMode: Text.Wrap
                    maximumLineCount: root.subtitle === "" ? 2 : 1
                    elide: Text.ElideRight
                }

                KitText {
                    width: parent.width
                    visible: root.subtitle !== ""
                    text: root.subtitle
                    textFormat: Text.PlainText
                    font: TextStyles.regular(13)
                    color: Theme.textSecondary
                    elide: Text.ElideRight
                }
            }
        }
        hoverOverlay: Component {
            Rectangle {
                objectName: "vuruzIridoHoverActions"
                anchors.fill: parent
                color: Qt.rgba(0, 0, 0, 0.5)

                Row {
                    anchors.fill: parent

                    Item {
                        width: parent.width / 3
                        height: parent.height

                        VuruzIridoFavorite {
                            anchors.centerIn: parent
                            icon: root.favoriteIcon
                            onTap: root.favoriteTapped()
                        }
                    }

                    Item {
                        width: parent.width / 3
                        height: parent.height

                        VuruzIridoHoverPlayButton {
                            anchors.centerIn: parent
                            onTapped: root.played()
                        }
                    }
                }
            }
        }
    }
}
