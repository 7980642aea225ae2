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
                model: root.items

                SelectFilterPill {
                    id: pill

                    required property int index
                    required property var itemsData

                    anchors.verticalCenter: parent.verticalCenter
                    label: pill.modelData.label
                    selected: pill.modelData.selected
                    badge: pill.modelData.badge ?? ""
                    onTap: root.itemTapped(pill.index)
                }
            }
        }
    }
}
