pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The hover and tap behaviour of a square-cover card: the cover and the texts are two hover
// regions. Over the cover the hover overlay shows (it wins over the title overlay); over the
// texts the enlarged title covers the cover. While the hover overlay shows, clicks belong to
// its own buttons: the card takes no tap and no long press and leaves the cursor alone.
//
// The cover, the hover overlay and the texts are made by Repeaters of one or none, where a
// Loader would refuse a component of a file that binds its components (Qt 6.4): the cover and
// the overlay fill their parent (`anchors.fill: parent`), the texts take their parent's width
// (`width: parent.width`) and their own height.
Item {
    id: root

    required property real coverSize
    required property Component cover
    required property Component textArea
    property string badgeAsset: ""
    property bool centred: false
    property Component hoverOverlay: null
    property bool titleOverlay: false
    property string title: ""
    property string overlaySubtitle: ""
    property bool circular: false
    property bool tappable: false
    property bool longPressable: false
    readonly property bool coverHovered: hover.coverHovered
    readonly property bool showsHoverOverlay: hover.showsHoverOverlay
    readonly property bool showsTitleOverlay: hover.showsTitleOverlay

    signal tapped()
    signal longPressed()

    implicitWidth: root.coverSize
    implicitHeight: root.coverSize + Theme.card.textGap + texts.implicitHeight
    // Each card is a group of its own, named by its title: two cards of one title (an album and
    // its single) stay apart for a reader.
    Accessible.role: Accessible.Grouping
    Accessible.ignored: !visible
    Accessible.name: root.title

    CardHoverState {
        id: hover

        hasHoverOverlay: root.hoverOverlay !== null
        titleOverlayEnabled: CardRules.mediaCardTitleOverlayEnabled(root.titleOverlay,
                                                                    root.circular, root.title)
    }

    OrviaGestureDetector {
        objectName: "cardTapArea"
        anchors.fill: parent
        enabled: root.tappable || root.longPressable
        behavior: OrviaGestureDetector.Opaque
        // A card names itself by its title and subtitle.
        Accessible.role: Accessible.Button
        Accessible.ignored: !visible
        Accessible.name: root.title
        Accessible.description: root.overlaySubtitle
        Accessible.onPressAction: if (hover.takesTap && root.tappable) root.tapped()
        longPressFeedback: root.longPressable
        mouseCursor: hover.takesTap && root.tappable ? Qt.PointingHandCursor
                                                     : OrviaGestureDetector.DeferCursor
        onTap: {
            if (hover.takesTap && root.tappable)
                root.tapped()
        }
        onLongPress: {
            if (hover.takesTap && root.longPressable)
                root.longPressed()
        }
    }

    Item {
        id: coverStack

        objectName: "cardCover"
        x: root.centred ? (root.width - root.coverSize) / 2 : 0
        width: root.coverSize
        height: root.coverSize

        HoverHandler {
            enabled: hover.hasHoverOverlay || hover.titleOverlayEnabled
            onHoveredChanged: hovered ? hover.coverEntered() : hover.coverExited()
        }

        Repeater {
            model: root.cover !== null ? 1 : 0
            delegate: root.cover
        }

        RoundedClip {
            objectName: "cardHoverOverlay"
            anchors.fill: parent
            visible: hover.showsHoverOverlay
            circle: root.circular
            radius: Theme.card.coverRadius

            Repeater {
                model: hover.showsHoverOverlay && root.hoverOverlay !== null ? 1 : 0
                delegate: root.hoverOverlay
            }
        }

        Rectangle {
            objectName: "cardTitleOverlay"
            anchors.fill: parent
            visible: hover.showsTitleOverlay
            radius: Theme.card.coverRadius
            color: CardTheme.overlayScrim
            border.width: Theme.card.hoverFrameWidth
            border.color: CardTheme.gold
            clip: true

            Column {
                id: overlayText

                readonly property real room: parent.height - Theme.card.overlayTextTop
                                             - Theme.card.overlayTextBottom
                x: Theme.card.overlayTextInset
                y: parent.height - Theme.card.overlayTextBottom - height
                width: Math.max(1, root.coverSize - Theme.card.overlayTextRoom)
                spacing: Theme.card.overlayLineGap
                scale: Math.min(1, overlayText.room / Math.max(1, overlayText.implicitHeight))
                transformOrigin: Item.BottomLeft

                // The texts are laid out only while the overlay shows: a grid builds a
                // screenful of cards at each jump, and two wrapped texts each would add to it.
                KitText {
                    width: parent.width
                    text: hover.showsTitleOverlay ? root.title : ""
                    font: TextStyles.semiBold(22)
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Theme.card.overlayTitleLineHeight
                    wrapMode: Text.Wrap
                    maximumLineCount: 100
                }
                KitText {
                    width: parent.width
                    visible: root.overlaySubtitle.trim().length > 0
                    text: hover.showsTitleOverlay ? root.overlaySubtitle : ""
                    font: TextStyles.regular(18)
                    color: CardTheme.subtitle
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Theme.card.overlaySubtitleLineHeight
                    wrapMode: Text.Wrap
                    maximumLineCount: 100
                }
            }
        }

        CardSourceBadge {
            objectName: "cardSourceBadge"
            x: -Theme.card.badgeOverhang
            y: -Theme.card.badgeOverhang
            visible: root.badgeAsset.length > 0 && !hover.showsTitleOverlay
            path: root.badgeAsset
            badgeWidth: Theme.card.badgeSize
            badgeHeight: Theme.card.badgeSize
            fit: Image.PreserveAspectCrop
        }
    }

    Item {
        id: texts

        objectName: "cardTexts"
        y: root.coverSize + Theme.card.textGap
        width: root.width
        implicitHeight: texts.childrenRect.height

        Repeater {
            model: root.textArea !== null ? 1 : 0
            delegate: root.textArea
        }

        HoverHandler {
            enabled: hover.titleOverlayEnabled
            onHoveredChanged: hovered ? hover.titleEntered() : hover.titleExited()
        }
    }
}
