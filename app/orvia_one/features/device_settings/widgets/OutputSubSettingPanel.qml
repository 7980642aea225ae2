pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.DeviceSettings

// The panel under the output page's open row, of the kind its controller names.
Item {
    id: root

    required property OutputSubSettingController controller
    // Under the open row only: elsewhere nothing is made.
    required property bool shown
    readonly property inOutOptionMetrics metrics: root.controller.metrics
    readonly property int kind: root.controller.panelKind

    implicitHeight: panel.childrenRect.height
    visible: root.shown

    // The panel from a Repeater of one or none (Qt 6.4's Loader refuses this file's bound
    // components); it takes the width and gives its own height.
    Item {
        id: panel

        readonly property Component kindPanel: root.kind === OutputSubSettingController.InfoPanel ? info
            : root.kind === OutputSubSettingController.RadioPanel ? radio
            : root.kind === OutputSubSettingController.PcmPanel ? pcm
            : root.kind === OutputSubSettingController.OpticalPanel ? optical
            : root.kind === OutputSubSettingController.DsdUpsamplingPanel ? dsd
            : root.kind === OutputSubSettingController.I2sModePanel ? i2s
            : root.kind === OutputSubSettingController.UpDownPanel ? upDown
            : root.kind === OutputSubSettingController.BalancePanel ? balance
            : root.kind === OutputSubSettingController.VolumeLevelPanel ? volume
            : null

        width: root.width

        Repeater {
            model: root.shown && panel.kindPanel !== null ? 1 : 0
            delegate: panel.kindPanel
        }
    }

    Component {
        id: info

        InOutInfoPanel {
            width: parent ? parent.width : 0
            metrics: root.metrics
            message: root.controller.panelMessage
        }
    }

    Component {
        id: radio

        InOutRadioPanel {
            width: parent ? parent.width : 0
            metrics: root.metrics
            options: root.controller.panelOptions
            selectedIndex: root.controller.panelSelectedIndex
            onSelected: index => root.controller.choosePanelOption(index)
        }
    }

    Component {
        id: pcm

        InOutPcmPanel {
            width: parent ? parent.width : 0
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
            width: parent ? parent.width : 0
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
            width: parent ? parent.width : 0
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
            width: parent ? parent.width : 0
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
            width: parent ? parent.width : 0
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
            width: parent ? parent.width : 0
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
            width: parent ? parent.width : 0
            metrics: root.metrics
            minLevel: root.controller.minLevel
            maxLevel: root.controller.maxLevel
            onLevelsChanged: (minLevel, maxLevel) => root.controller.setVolumeLevels(minLevel, maxLevel)
        }
    }
}
