pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSearch

// The connection test: the mail and share chips, the network quality with its figures and
// the retry control, the streamer's facts and this computer's facts, in one scrolling column
// on black.
Flickable {
    id: root

    required property OrviaPingTestPanelState panel

    readonly property pingTestMetrics metrics: Theme.pingTest

    contentHeight: column.implicitHeight + 2 * root.metrics.padding
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    component Heading: Text {
        textFormat: Text.PlainText
        color: Theme.textPrimary
        font: TextStyles.bold(root.metrics.headingSize)
    }

    component Rows: Column {
        id: rows

        required property PingTestRowModel model

        width: parent.width

        Repeater {
            model: rows.model

            delegate: Item {
                id: entry

                required property string label
                required property string value
                required property color valueColour

                width: rows.width
                height: infoRow.implicitHeight

                PingTestInfoRow {
                    id: infoRow

                    width: parent.width
                    label: entry.label
                    value: entry.value
                    valueColour: entry.valueColour
                }
            }
        }
    }

    Column {
        id: column

        x: root.metrics.padding
        y: root.metrics.padding
        width: root.width - 2 * root.metrics.padding
        spacing: root.metrics.rowGap

        Row {
            anchors.right: parent.right
            spacing: root.metrics.chipGap

            PingTestActionChip {
                objectName: "mailChip"
                label: qsTrId("send_email")
                active: !root.panel.running
                onTapped: root.panel.sendMail()
            }

            PingTestActionChip {
                objectName: "shareChip"
                label: qsTrId("more_share")
                active: !root.panel.running
                onTapped: root.panel.share()
            }
        }

        Row {
            spacing: root.metrics.rowGap

            Heading {
                text: qsTrId("network_quality")
            }

            Heading {
                objectName: "gradeText"
                visible: root.panel.hasResult
                text: root.panel.gradeText
                color: root.panel.gradeColour
            }
        }

        Rows {
            objectName: "qualityRows"
            model: root.panel.qualityRows
        }

        Text {
            objectName: "measureControl"
            text: root.panel.measureText
            textFormat: Text.PlainText
            color: Theme.brand
            font: TextStyles.semiBold(root.metrics.rowTextSize)

            OrviaInkWell {
                anchors.fill: parent
                enabled: !root.panel.running
                accessibleName: root.panel.measureText
                onTap: root.panel.retry()
            }
        }

        Item {
            width: 1
            height: root.metrics.sectionGap
        }

        Heading {
            text: qsTrId("server_status")
        }

        Rows {
            objectName: "serverRows"
            model: root.panel.serverRows
        }

        Item {
            width: 1
            height: root.metrics.sectionGap
        }

        Heading {
            text: qsTrId("my_device_info")
        }

        Rows {
            objectName: "computerRows"
            model: root.panel.computerRows
        }
    }
}
