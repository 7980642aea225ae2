pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A service sync's progress: optional header, a gold bar (running when the total is not yet
// known), "done/total" and a status line, with one confirm button.
OrviaDialog {
    id: root

    required property string statusText
    required property string headerText
    required property int done
    required property int total
    readonly property real fraction: OrviaDialogLayout.syncFraction(root.done, root.total)

    Column {
        width: parent.width

        Text {
            width: parent.width
            visible: root.headerText.length > 0
            text: root.headerText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textPrimary
            font: TextStyles.regular(Theme.syncHeaderSize)
            lineHeightMode: Text.FixedHeight
            lineHeight: TextStyles.lineHeight(Theme.syncHeaderSize)
        }

        Item {
            width: 1
            height: Theme.dialogHeaderGap
            visible: root.headerText.length > 0
        }

        Rectangle {
            id: track

            objectName: "syncBar"
            width: parent.width
            height: Theme.syncBarHeight
            radius: Theme.syncBarRadius
            color: Theme.syncBarTrack
            clip: true

            Rectangle {
                objectName: "syncFill"
                visible: root.fraction >= 0
                width: track.width * Math.max(root.fraction, 0)
                height: track.height
                radius: track.radius
                color: Theme.brand
            }

            // The indeterminate bar: a gold segment running across the track.
            Rectangle {
                id: runner

                objectName: "syncRunner"
                visible: root.fraction < 0
                width: track.width * Theme.syncRunnerShare
                height: track.height
                radius: track.radius
                color: Theme.brand

                NumberAnimation on x {
                    from: -runner.width
                    to: track.width
                    duration: Theme.syncRunnerMs
                    loops: Animation.Infinite
                    running: runner.visible
                }
            }
        }

        Item {
            width: 1
            height: Theme.dialogHeaderGap
        }

        Text {
            objectName: "syncCounts"
            width: parent.width
            text: OrviaDialogLayout.countsText(root.done, root.total)
            textFormat: Text.PlainText
            color: Theme.textPrimary
            font: TextStyles.semiBold(Theme.syncCountsSize)
            lineHeightMode: Text.FixedHeight
            lineHeight: TextStyles.lineHeight(Theme.syncCountsSize)
        }

        Item {
            width: 1
            height: Theme.dialogButtonSpacing
        }

        Text {
            width: parent.width
            text: root.statusText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textSecondary
            font: TextStyles.regular(Theme.syncStatusSize)
            lineHeightMode: Text.FixedHeight
            lineHeight: TextStyles.lineHeight(Theme.syncStatusSize)
        }
    }
}
