pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// One row of a card's icons: spread evenly over the width (style 0), the TK721A's pair of
// outputs centred a fixed gap apart (1), or two I2S outputs under their caption (2). A share of
// the width is never narrower than its tile's picture and title and the gap that keeps two
// titles apart: the icons that do not fit beside each other go on to the next line. An icon with option rows of its own carries its
// gear at its left.
Column {
    id: root

    required property InOutCommonView view
    required property inOutMetrics metrics
    required property var tiles // InOutTileModel
    property int rowStyle: 0
    // Natural width instead of a share of the row (for rows inside a box that fits them).
    property bool compact: false

    readonly property int count: repeater.count

    spacing: root.metrics.captionGap

    KitText {
        width: visible ? root.width : 0
        visible: root.rowStyle === 2
        text: "I2S OUT"
        color: root.metrics.plain
        font.pixelSize: root.metrics.titleSize
        horizontalAlignment: Text.AlignHCenter
    }

    readonly property bool natural: root.rowStyle === 1 || root.compact

    Flow {
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.natural ? implicitWidth : root.width
        spacing: root.rowStyle === 1 ? root.metrics.pairGap : root.compact ? root.metrics.besideGap : 0

        Repeater {
            id: repeater

            model: root.tiles

            delegate: Item {
                id: share

                required property string title
                required property string imageName
                required property bool tinted
                required property color colour
                required property real iconWidth
                required property real iconHeight
                required property bool dotVisible
                required property color dotColour
                required property bool hasGear
                required property bool gearDisabled
                required property int section
                required property int row
                required property int column

                // The tile's own width: its picture, or its title on one line when wider.
                readonly property real tileWidth: Math.max(share.iconWidth,
                    share.title !== "" ? Math.ceil(titleWidth.advanceWidth) : 0)

                width: root.natural ? tile.width
                    : Math.min(root.width, Math.max(share.tileWidth + root.metrics.tileGap,
                                                    root.width / Math.max(1, root.count)))
                height: tile.implicitHeight

                TextMetrics {
                    id: titleWidth

                    text: share.title
                    font.pixelSize: root.metrics.titleSize
                }

                InOutIconTile {
                    id: tile

                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(share.tileWidth, root.natural ? share.tileWidth : share.width)
                    metrics: root.metrics
                    title: share.title
                    imageName: share.imageName
                    tinted: share.tinted
                    colour: share.colour
                    iconWidth: share.iconWidth
                    iconHeight: share.iconHeight
                    dotVisible: share.dotVisible
                    dotColour: share.dotColour
                    onTap: root.view.pressIcon(share.section, share.row, share.column)
                }

                InOutGearButton {
                    objectName: "inOutIconGear"
                    anchors.right: tile.left
                    visible: share.hasGear
                    metrics: root.metrics
                    disabled: share.gearDisabled
                    onTap: root.view.tapGear(share.section, share.row, share.column)
                }
            }
        }
    }
}
