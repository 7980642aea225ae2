pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.DeviceSettings

// A section whose icons are all boxed: one bordered box per icon in an equal share of the
// width, each with its own gear at its top left corner when the icon has option rows.
Row {
    id: root

    required property InOutCommonView view
    required property inOutMetrics metrics
    required property var tiles // InOutTileModel

    spacing: root.metrics.boxedGap

    Repeater {
        id: repeater

        model: root.tiles

        delegate: Rectangle {
            id: box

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

            objectName: "inOutIconBox"
            width: (root.width - (repeater.count - 1) * root.metrics.boxedGap) / Math.max(1, repeater.count)
            height: tile.implicitHeight + 2 * root.metrics.boxedVertical
            color: "transparent"
            border.width: root.metrics.borderWidth
            border.color: root.metrics.borderColour

            InOutIconTile {
                id: tile

                anchors.centerIn: parent
                width: Math.min(box.width - 2 * root.metrics.boxedSide,
                    Math.max(box.iconWidth, implicitWidth))
                metrics: root.metrics
                title: box.title
                imageName: box.imageName
                tinted: box.tinted
                colour: box.colour
                iconWidth: box.iconWidth
                iconHeight: box.iconHeight
                dotVisible: box.dotVisible
                dotColour: box.dotColour
                onTap: root.view.pressIcon(box.section, box.row, box.column)
            }

            InOutGearButton {
                objectName: "inOutIconGear"
                visible: box.hasGear
                metrics: root.metrics
                disabled: box.gearDisabled
                onTap: root.view.tapGear(box.section, box.row, box.column)
            }
        }
    }
}
