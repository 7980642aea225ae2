import QtQuick
import Orvia.Features.DeviceSettings

// Unbound: its panels are components that its loader creates.

// The panel under the output page's open row, of the kind its controller names.
Item {
    id: root

    required property OutputSubSettingController controller
    // Under the open row only: elsewhere nothing is made.
    required property bool shown
    readonly property inOutOptionMetrics metrics: root.controller.metrics
    readonly property int kind: root.controller.panelKind

    implicitHeight: loader.item ? loader.item.implicitHeight : 0
    visible: root.shown

    Loader {
        id: loader

        width: root.width
        active: root.shown
        sourceComponent: root.kind === OutputSubSettingController.InfoPanel ? info
            : root.kind === OutputSubSettingController.RadioPanel ? radio
            : root.kind === OutputSubSettingController.PcmPanel ? pcm
            : root.kind === OutputSubSettingController.OpticalPanel ? optical
            : root.kind === OutputSubSettingController.DsdUpsamplingPanel ? dsd
            : root.kind === OutputSubSettingController.I2sModePanel ? i2s
            : root.kind === OutputSubSettingController.UpDownPanel ? upDown
            : root.kind === OutputSubSettingController.BalancePanel ? balance
            : root.kind === OutputSubSettingController.VolumeLevelPanel ? volume
            : null
    }

    Component {
        id: info

        InOutInfoPanel {
            metrics: root.metrics
            message: root.controller.panelMessage
        }
    }

    Component {
        id: radio

        InOutRadioPanel {
            metrics: root.metrics
            options: root.controller.panelOptions
            selectedIndex: root.controller.panelSelectedIndex
            onSelected: index => root.controller.choosePanelOption(index)
        }
    }

    Component {
        id: pcm

        InOutPcmPanel {
            metrics: root.metrics
            maxRateOptions: root.controller.maxRateOptions
            maxRateIndex: root.controller.maxRateIndex
            rateOptions: root.controller.rateOptions
            rateSelectedIndex: root.controller.rateSelectedIndex
            mqaResampling: root.controller.mqaResampling
            onMaxRateChosen: index => root.controller.chooseMaxRate(index)
            onRateChosen: label => root.controller.chooseRate(label)
            onMqaResamplingToggled: root.controller.toggleMqaResampling()
        }
    }

    Component {
        id: optical

        InOutOpticalPanel {
            metrics: root.metrics
            wordLengthOptions: root.controller.wordLengthOptions
            frequencyOptions: root.controller.frequencyOptions
            wordLengthIndex: root.controller.wordLengthIndex
            frequencyIndex: root.controller.frequencyIndex
            onWordLengthChosen: index => root.controller.chooseWordLength(index)
            onFrequencyChosen: index => root.controller.chooseFrequency(index)
        }
    }

    Component {
        id: dsd

        InOutDsdUpsamplingPanel {
            metrics: root.metrics
            options: root.controller.panelOptions
            selectedIndex: root.controller.panelSelectedIndex
            isTk650: root.controller.isTk650
            onSelected: index => root.controller.choosePanelOption(index)
        }
    }

    Component {
        id: i2s

        InOutI2sModePanel {
            metrics: root.metrics
            options: root.controller.panelOptions
            selectedIndex: root.controller.panelSelectedIndex
            isTk331: root.controller.isTk331
            onSelected: index => root.controller.choosePanelOption(index)
        }
    }

    Component {
        id: upDown

        InOutUpDownPanel {
            metrics: root.metrics
            valueText: root.controller.panelValueText
            unit: root.controller.panelUnit
            onMinus: root.controller.minus()
            onPlus: root.controller.plus()
        }
    }

    Component {
        id: balance

        InOutBalancePanel {
            metrics: root.metrics
            value: root.controller.balanceValue
            valueText: root.controller.balanceText
            onChanged: value => root.controller.setBalance(value)
            onNudged: step => root.controller.nudgeBalance(step)
        }
    }

    Component {
        id: volume

        InOutVolumeLevelPanel {
            metrics: root.metrics
            minLevel: root.controller.minLevel
            maxLevel: root.controller.maxLevel
            onLevelsChanged: (minLevel, maxLevel) => root.controller.setVolumeLevels(minLevel, maxLevel)
        }
    }
}
