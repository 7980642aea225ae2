pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.NowPlaying

// The body of the delay dialog: minus, the delay in milliseconds, plus. A tap steps once; a
// held button steps until it is let go.
RowLayout {
    id: root

    required property VideoDelayStepper stepper
    property OrviaDialogRequest request

    spacing: PlayerPanelStyle.delayRowGap

    Item {
        Layout.fillWidth: true
    }

    VideoDelayStepButton {
        objectName: "delayMinus"
        stepper: root.stepper
        isPlus: false
    }

    Text {
        objectName: "delayValue"
        text: root.stepper.delayText
        textFormat: Text.PlainText
        color: Theme.textPrimary
        font: TextStyles.semiBold(PlayerPanelStyle.delayValueSize)
    }

    VideoDelayStepButton {
        objectName: "delayPlus"
        stepper: root.stepper
        isPlus: true
    }

    Item {
        Layout.fillWidth: true
    }
}
