pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A 60-pixel bar of selectable pills. `items` is a short list of objects with `label`,
// `selected` and optionally `badge` (an asset path); a tap raises itemTapped with the index.
Rectangle {
    id: root

    required property var items

    signal itemTapped(int index)

    implicitHeight: ControlTheme.selectBarHeight
    color: ControlTheme.darkBackground

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: ControlTheme.filterButtonFill
    }

    Flickable {
        readonly property real gap: OrviaCardMetrics.contentGapOf(root.Window.width)

        anchors.fill: parent
        anchors.leftMargin: gap
        anchors.rightMargin: gap
        contentWidth: row.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds

        Row {
            id: row

            height: parent.height
            spacing: ControlTheme.selectPillGap

            Repeater {
                model: root.items.length

                Item {
                    id: cell

                    required property int index
                    readonly property var entry: root.items[cell.index]

                    width: pill.width
                    height: row.height

                    SelectFilterPill {
                        id: pill

                        anchors.verticalCenter: parent.verticalCenter
                        label: cell.entry.label
                        selected: cell.entry.selected
                        badge: cell.entry.badge ?? ""
                        onTap: root.itemTapped(cell.index)
                    }
                }
            }
        }
    }
}
