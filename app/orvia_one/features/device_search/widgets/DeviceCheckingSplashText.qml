pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// "Connecting": one 5 s cycle, repeated for as long as the text is shown. The colour goes from
// grey to white over the first 60 %, to gold over the next 20 % and stays gold; the opacity
// rises from 0.1 to 1 over 85 % and falls to 0 over the last 15 %.
Text {
    id: root

    readonly property int cycleMs: 5000
    readonly property color startColor: Theme.deviceConnectingStart

    objectName: "connectingText"
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    text: qsTrId("device_checking_connecting")
    textFormat: Text.PlainText
    font: TextStyles.medium(16)
    color: root.startColor
    opacity: 0.1

    ParallelAnimation {
        running: root.visible
        loops: Animation.Infinite

        SequentialAnimation {
            ColorAnimation {
                target: root
                property: "color"
                from: root.startColor
                to: Theme.textPrimary
                duration: root.cycleMs * 0.6
            }
            ColorAnimation {
                target: root
                property: "color"
                from: Theme.textPrimary
                to: Theme.brand
                duration: root.cycleMs * 0.2
            }
            PauseAnimation {
                duration: root.cycleMs * 0.2
            }
        }

        SequentialAnimation {
            NumberAnimation {
                target: root
                property: "opacity"
                from: 0.1
                to: 1.0
                duration: root.cycleMs * 0.85
                easing.type: Easing.InOutCubic
            }
            NumberAnimation {
                target: root
                property: "opacity"
                from: 1.0
                to: 0.0
                duration: root.cycleMs * 0.15
                easing.type: Easing.InCubic
            }
        }
    }
}
