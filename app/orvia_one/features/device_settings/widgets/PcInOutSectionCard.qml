pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// One section of the grid: a bordered box of icon rows (or the device picture alone) on the
// card colour, with the section's gear at its top left corner.
Rectangle {
    id: root

    required property InOutCommonView view
    required property inOutMetrics metrics
    required property int layout // 0 empty, 1 device, 2 rows
    required property int section
    required property bool hasGear
    required property bool gearDisabled
    required property real inset
    required property var rows

    objectName: "inOutSectionCard"
    color: root.metrics.cardColour
    implicitHeight: root.layout === 0 ? 0
        : box.height + root.metrics.cardTop + root.metrics.cardBottom

    Rectangle {
        id: box

        x: root.inset
        y: root.metrics.cardTop
        width: root.width - 2 * root.inset
        height: content.implicitHeight + root.metrics.boxBelow
        color: "transparent"
        border.width: root.metrics.borderWidth
        border.color: root.metrics.borderColour

        Column {
            id: content

            width: box.width
            topPadding: root.layout === 1 ? root.metrics.rowGap : root.metrics.boxTop
            leftPadding: root.layout === 1 ? 0 : root.metrics.boxLeft
            rightPadding: leftPadding
            bottomPadding: root.layout === 1 ? 0 : root.metrics.boxBottom
            spacing: root.metrics.rowGap

            Repeater {
                model: root.layout === 1 ? root.rows.slice(0, 1) : root.rows

                delegate: Row {
                    id: iconRow

                    required property var modelData
                    readonly property int count: tiles.count

                    width: content.width - content.leftPadding - content.rightPadding

                    Repeater {
                        id: tiles

                        model: iconRow.modelData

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

                            width: root.layout === 1 ? iconRow.width
                                : iconRow.width / Math.max(1, iconRow.count)
                            height: tile.implicitHeight

                            InOutIconTile {
                                id: tile

                                anchors.horizontalCenter: parent.horizontalCenter
                                width: Math.min(share.width, Math.max(share.iconWidth,
                                    implicitWidth))
                                metrics: root.metrics
                                title: share.title
                                imageName: share.imageName
                                tinted: share.tinted
                                colour: share.colour
                                iconWidth: share.iconWidth
                                iconHeight: share.iconHeight
                                dotVisible: share.dotVisible
                                dotColour: share.dotColour
                                onTap: root.view.pressIcon(share.section, share.row,
                                    share.column)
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
        }

        InOutGearButton {
            visible: root.hasGear
            metrics: root.metrics
            disabled: root.gearDisabled
            onTap: root.view.tapGear(root.section)
        }
    }
}
