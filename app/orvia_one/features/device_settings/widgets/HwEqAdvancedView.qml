pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.DeviceSettings
import Ui.Kit

// The processing chain: the DSP switch, the five stages with their sliders, "apply" to store
// them and, on the DSP page, "init" to reset them all. Sliders preview while they move and are
// sent when let go.
ColumnLayout {
    id: root

    required property hwEqMetrics metrics
    required property HwEqualizerView view
    readonly property HwEqualizerBloc bloc: root.view ? root.view.bloc : null
    readonly property bool dspPage: root.view !== null && root.view.dspPage

    spacing: 0

    component TextAction: OrviaInkWell {
        id: action

        required property string key

        accessibleName: qsTrId(action.key)
        implicitWidth: label.implicitWidth + 2 * root.metrics.smallGap
        implicitHeight: root.metrics.appBarHeight

        KitText {
            id: label

            anchors.centerIn: parent
            text: qsTrId(action.key)
            color: "white"
            font.pixelSize: root.metrics.actionTextSize
            font.weight: Font.DemiBold
        }
    }

    component DspSwitch: AppImage {
        objectName: "hwEqDspSwitch"
        height: root.metrics.switchHeight
        width: root.metrics.switchHeight * 52 / 24
        path: root.bloc && root.bloc.dspEnable ? "assets/images/png/on_ico.png"
                                               : "assets/images/png/off_ico.png"

        OrviaInkWell {
            anchors.fill: parent
            enabled: root.bloc !== null && root.bloc.dspKnown
            accessibleName: qsTrId("hw_eq_dsp")
            onTap: root.view.toggleDsp()
        }
    }

    OrviaAppBar {
        Layout.fillWidth: true
        implicitHeight: root.metrics.appBarHeight
        // The shell's back closes the chain (the page refuses its pop while the chain is open).
        titleKey: root.dspPage ? "hw_eq_dsp" : "hw_eq_advanced"
        actions: [
            TextAction {
                objectName: "hwEqDspInit"
                key: "init"
                visible: root.dspPage
                onTap: root.view.resetDsp()
            },
            TextAction {
                objectName: "hwEqChainApply"
                key: "apply"
                onTap: root.view.applyChain()
            },
            Item {
                visible: root.dspPage
                implicitWidth: dspSwitch.width + root.metrics.switchGap
                implicitHeight: root.metrics.appBarHeight

                DspSwitch {
                    id: dspSwitch

                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        ]
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: root.bloc !== null && root.bloc.loading

        ContentLoadingCenter {
            anchors.fill: parent
            size: root.metrics.loadingSize
        }
    }

    Flickable {
        id: scroller

        objectName: "hwEqChainScroller"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: root.bloc !== null && !root.bloc.loading
        clip: true
        contentWidth: width
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body

            width: scroller.width
            topPadding: root.metrics.smallGap
            bottomPadding: root.metrics.bottomSpace

            Item {
                width: body.width
                height: root.dspPage ? 0 : root.metrics.appBarHeight
                visible: !root.dspPage

                KitText {
                    anchors.left: parent.left
                    anchors.leftMargin: root.metrics.gutter
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("hw_eq_dsp")
                    color: "white"
                    font.pixelSize: root.metrics.titleTextSize
                }

                DspSwitch {
                    anchors.right: parent.right
                    anchors.rightMargin: root.metrics.gutter
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            Repeater {
                model: root.view ? root.view.chainSections : null

                HwEqAdvSection {
                    id: section

                    required property string titleKey
                    required property string helpKey
                    required property string switchField
                    required property var sliders

                    objectName: "hwEqSection_" + section.titleKey
                    title: qsTrId(section.titleKey)
                    width: body.width
                    metrics: root.metrics
                    onHelp: root.view.showChainHelp(section.titleKey, section.helpKey)
                    onToggle: on => root.view.toggleChainStage(section.switchField, on)

                    Repeater {
                        model: section.stageEnabled ? section.sliders : null

                        HwEqAdvParamSlider {
                            id: param

                            required property string field

                            objectName: "hwEqParam_" + param.field
                            width: body.width
                            metrics: root.metrics
                            onMoved: value => root.view.previewChain(param.field, value)
                            onReleased: value => root.view.commitChain(param.field, value)
                            onStep: direction => root.view.stepChain(param.field, direction)
                        }
                    }
                }
            }
        }
    }
}
