pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// One section of the grid on the card colour, by its layout: nothing (0); the device picture
// alone (1) or the icon rows (2) in one bordered box with the section's gear at its top left;
// the device picture and the icons beside it in two boxes side by side (3); every icon in a
// box of its own (4).
Rectangle {
    id: root

    required property InOutCommonView view
    required property inOutMetrics metrics
    required property int layout
    required property int section
    required property bool hasGear
    required property bool gearDisabled
    required property real inset
    required property real outerHorizontal
    required property real outerTop
    required property real outerBottom
    required property var rows
    required property list<int> rowStyles

    readonly property real side: root.inset + root.outerHorizontal

    objectName: "inOutSectionCard"
    color: root.metrics.cardColour
    implicitHeight: root.layout === 0 ? 0
        : (root.layout === 3 ? beside.height : root.layout === 4 ? boxed.height : box.height)
            + root.outerTop + root.outerBottom

    Rectangle {
        id: box

        x: root.side
        y: root.outerTop
        width: root.width - 2 * root.side
        height: content.implicitHeight + root.metrics.boxBelow
        visible: root.layout === 1 || root.layout === 2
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
                model: box.visible ? root.rows : []

                delegate: InOutIconRow {
                    required property var modelData
                    required property int index

                    width: content.width - content.leftPadding - content.rightPadding
                    view: root.view
                    metrics: root.metrics
                    tiles: modelData
                    rowStyle: index < root.rowStyles.length ? root.rowStyles[index] : 0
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

    Row {
        id: beside

        objectName: "inOutDeviceBeside"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.outerTop
        visible: root.layout === 3
        spacing: root.metrics.besideGap

        Repeater {
            model: beside.visible ? root.rows : []

            delegate: Rectangle {
                id: besideBox

                required property var modelData

                anchors.verticalCenter: parent.verticalCenter
                width: besideRow.implicitWidth + 2 * root.metrics.besidePadding
                height: besideRow.implicitHeight + 2 * root.metrics.besidePadding
                color: "transparent"
                border.width: root.metrics.borderWidth
                border.color: root.metrics.borderColour

                InOutIconRow {
                    id: besideRow

                    x: root.metrics.besidePadding
                    y: root.metrics.besidePadding
                    view: root.view
                    metrics: root.metrics
                    tiles: besideBox.modelData
                    compact: true
                }
            }
        }
    }

    InOutBoxedRow {
        id: boxed

        x: root.side
        y: root.outerTop
        width: root.width - 2 * root.side
        visible: root.layout === 4
        view: root.view
        metrics: root.metrics
        tiles: visible && root.rows.length > 0 ? root.rows[0] : null
    }
}
