pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The signal path dialog's body: one step per row, its icon on the left joined to the next by
// a short accent line, its label and (in the accent colour) its value on the right.
Column {
    id: root

    required property SignalPathRowModel rows
    property OrviaDialogRequest request: null

    objectName: "signalPathContent"
    width: parent ? parent.width : Theme.player.signalPathWidth
    spacing: PlayerScreenStyle.signalRowGap

    Repeater {
        model: root.rows

        Row {
            id: row

            required property string icon
            required property string label
            required property string value
            required property bool last

            width: root.width
            spacing: 0

            Item {
                width: root.width / 5
                height: Math.max(cards.height, PlayerScreenStyle.signalIcon)

                AppImage {
                    id: stepIcon

                    anchors.horizontalCenter: parent.horizontalCenter
                    width: PlayerScreenStyle.signalIcon
                    height: PlayerScreenStyle.signalIcon
                    path: row.icon
                }

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: stepIcon.bottom
                    visible: !row.last
                    width: Theme.player.signalLineWidth
                    height: parent.height - stepIcon.height + PlayerScreenStyle.signalRowGap
                    gradient: Gradient {
                        GradientStop {
                            position: 0
                            color: PlayerScreenStyle.accent
                        }
                        GradientStop {
                            position: 1
                            color: "transparent"
                        }
                    }
                }
            }

            Column {
                id: cards

                width: root.width * 4 / 5
                spacing: Theme.player.signalTextGap

                KitText {
                    width: parent.width
                    text: row.label
                    font: TextStyles.medium(14)
                }

                KitText {
                    objectName: "signalPathValue"
                    width: parent.width
                    visible: row.value !== ""
                    text: row.value
                    font: TextStyles.regular(13)
                    color: PlayerScreenStyle.accent
                    maximumLineCount: 12
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
