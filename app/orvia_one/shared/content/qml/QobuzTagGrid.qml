pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// A Qobuz feed module's tags as coloured tiles in a band of two rows that scrolls sideways:
// items 0 and 1 form the first column, 2 and 3 the next, and so on.
//
// Interface: `items` is the module's ContentItemListModel; `tablet` the form factor's tablet
// flag (5 columns to a screen instead of 3, taller tiles). itemTapped() carries the tapped
// tag's ContentItemFace.
Flickable {
    id: root

    required property ContentItemListModel items
    property bool tablet: false
    readonly property real tileWidth: ContentCardRules.tagTileWidth(root.width, root.tablet)
    readonly property real tileHeight: root.tablet ? Theme.contentCard.tagHeightTablet
                                                   : Theme.contentCard.tagHeight

    signal itemTapped(contentItemFace face)

    implicitHeight: 2 * root.tileHeight + Theme.contentCard.tagGap
    contentWidth: tiles.width + 2 * Theme.contentCard.sectionInset
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Grid {
        id: tiles

        x: Theme.contentCard.sectionInset
        rows: 2
        flow: Grid.TopToBottom
        spacing: Theme.contentCard.tagGap

        Repeater {
            model: root.items

            OrviaGestureDetector {
                id: tile

                required property contentItemFace face
                required property int position

                objectName: "qobuzTag"
                width: root.tileWidth
                height: root.tileHeight
                behavior: OrviaGestureDetector.Opaque
                mouseCursor: Qt.PointingHandCursor
                onTap: root.itemTapped(tile.face)

                GradientBox {
                    anchors.fill: parent
                    radius: Theme.contentCard.tagRadius
                    start: Qt.point(-0.8, 1)
                    end: Qt.point(0.9, -1)
                    startColor: CardTheme.tagGlow
                    middleColor: ContentCardRules.tagTileStart(tile.position)
                    middleStop: Theme.contentCard.tagGlowStop
                    endColor: ContentCardRules.tagTileEnd(tile.position)
                }
                KitText {
                    anchors.fill: parent
                    anchors.margins: Theme.contentCard.tagTextInset
                    text: tile.face.title
                    font: TextStyles.semiBold(root.tablet ? Theme.contentCard.tagFontSizeTablet
                                                          : Theme.contentCard.tagFontSize)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                }
            }
        }
    }
}
