pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// The headings and cards of the in/out pane in a fast-scrolling list. The pane or page around
// it already keeps the shell's side gap, so the list adds none of its own on the left, and on
// the right only the room of the scroll bar.
FastScrollable {
    id: root

    required property InOutCommonView view
    required property inOutMetrics metrics

    flickable: flick

    Flickable {
        id: flick

        objectName: "inOutList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.implicitHeight + root.metrics.bottomSpace

        Column {
            id: column

            width: flick.width - root.metrics.rightExtra

            Repeater {
                model: root.view ? root.view.cards : null

                delegate: Column {
                    id: entry

                    required property bool isHeading
                    required property string heading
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

                    width: column.width

                    InOutHeading {
                        width: entry.width
                        visible: entry.isHeading
                        title: entry.heading
                        metrics: root.metrics
                    }

                    PcInOutSectionCard {
                        width: entry.width
                        visible: !entry.isHeading && entry.layout !== 0
                        view: root.view
                        metrics: root.metrics
                        layout: entry.layout
                        section: entry.section
                        hasGear: entry.hasGear
                        gearDisabled: entry.gearDisabled
                        inset: entry.inset
                        outerHorizontal: entry.outerHorizontal
                        outerTop: entry.outerTop
                        outerBottom: entry.outerBottom
                        rows: entry.rows
                        rowStyles: entry.rowStyles
                    }
                }
            }
        }
    }
}
