pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// The layer over a desktop card's cover while the pointer is over it: dimmed, with three
// controls in a row of equal thirds: the favourite heart (or a cloud playlist's like button)
// centred in the left one, the play button in the middle one and the more button at the right
// end of the right one. Each is scaled down to its third, never up. What they do is `actions`'.
//
// Interface: `actions` the app's CardHoverActions; `face` the card's ContentItemFace;
// `playOnly` only the play button (and `moreButton`, when given); `ownPlay` the card plays the
// item itself (the play button raises playRequested()); `openOnTap` a tap on the dimmed layer
// outside the controls raises openRequested(); `moreButton` a more control of the card's own
// instead of the default one.
Rectangle {
    id: root

    required property CardHoverActions actions
    required property contentItemFace face
    property bool playOnly: false
    property bool ownPlay: false
    property bool openOnTap: false
    property Component moreButton: null
    readonly property real playSize: root.actions.playButtonSize(root.width, root.height)
    readonly property real third: root.width / 3

    signal playRequested()
    signal openRequested()

    objectName: "cardHoverActions"
    color: CardTheme.hoverVeil
    visible: root.playSize > 0

    CardHoverFavorite {
        id: favorite

        actions: root.actions
        face: root.face
        playOnly: root.playOnly
    }

    OrviaGestureDetector {
        objectName: "cardHoverBackground"
        anchors.fill: parent
        enabled: root.openOnTap
        behavior: OrviaGestureDetector.Opaque
        onTap: root.openRequested()
    }

    Item {
        width: root.third
        height: root.height

        BoundLoader {
            id: heart

            anchors.centerIn: parent
            active: favorite.heart !== null
            scale: root.actions.fitScale(heart.implicitWidth, heart.implicitHeight, root.third,
                                         root.height)
            sourceComponent: FavoriteHeartButton {
                heart: favorite.heart
            }
        }

        BoundLoader {
            id: like

            anchors.centerIn: parent
            active: favorite.likeButton !== null
            scale: root.actions.fitScale(like.implicitWidth, like.implicitHeight, root.third,
                                         root.height)
            sourceComponent: PlaylistLikeButton {
                button: favorite.likeButton
            }
        }
    }

    Item {
        x: root.third
        width: root.third
        height: root.height

        OrviaGestureDetector {
            id: play

            objectName: "cardHoverPlay"
            anchors.centerIn: parent
            width: root.playSize
            height: root.playSize
            scale: root.actions.fitScale(root.playSize, root.playSize, root.third, root.height)
            behavior: OrviaGestureDetector.Opaque
            mouseCursor: Theme.buttonCursor
            onTap: root.ownPlay ? root.playRequested() : root.actions.play(root.face, -1)

            AppImage {
                anchors.fill: parent
                path: play.hovered ? "assets/images/png/play_btn3.png"
                                   : "assets/images/png/play_btn1.png"
            }
        }
    }

    Item {
        x: 2 * root.third
        width: root.third
        height: root.height

        BoundLoader {
            id: more

            anchors.right: parent.right
            anchors.rightMargin: Theme.contentCard.hoverMoreRight
            anchors.verticalCenter: parent.verticalCenter
            transformOrigin: Item.Right
            scale: root.actions.fitScale(more.implicitWidth, more.implicitHeight,
                                         root.third - Theme.contentCard.hoverMoreRight, root.height)
            sourceComponent: root.moreButton !== null ? root.moreButton
                                                      : root.playOnly ? null : defaultMore
        }
    }

    Component {
        id: defaultMore

        ContentMoreIconButton {
            objectName: "cardHoverMore"
            size: Theme.contentCard.hoverMoreSize
            padding: 0
            mouseCursor: Theme.buttonCursor
            onActivated: globalPosition => root.actions.more(root.face, globalPosition, -1)
        }
    }
}
