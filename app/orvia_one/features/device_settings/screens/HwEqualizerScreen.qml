pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.DeviceSettings
import Ui.Kit

// "/setting/hw_equalizer": the streamer's parametric equaliser. The action row (help, init or
// cancel, save, the switch), the response graph whose handles drag the bands, the mode row,
// and the preset grid or the band editor; "?dsp=1" opens the processing chain instead. Leaving
// with unsaved bands asks first; the view and its state holder go with the page.
Item {
    id: root

    required property DeviceSettingsScreens deviceSettingsScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property HwEqualizerView view:
        root.deviceSettingsScreens.createHwEqualizerView(root, root.pageKey, root.location)
    readonly property HwEqualizerBloc bloc: root.view ? root.view.bloc : null
    readonly property hwEqMetrics metrics: root.view ? root.view.metrics : ({})
    readonly property bool live: root.bloc !== null && root.bloc.enabled

    focus: true
    Keys.onEscapePressed: root.view.handleBack()

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    HwEqAdvancedView {
        objectName: "hwEqAdvancedView"
        anchors.fill: parent
        visible: root.view !== null && root.view.showsAdvanced
        metrics: root.metrics
        view: root.view
    }

    component TextAction: OrviaInkWell {
        id: action

        required property string key
        property bool active: true

        enabled: action.active
        accessibleName: qsTrId(action.key)
        implicitWidth: label.implicitWidth + root.metrics.smallGap
        implicitHeight: root.metrics.appBarHeight

        KitText {
            id: label

            anchors.centerIn: parent
            text: qsTrId(action.key)
            color: action.active ? "white" : root.metrics.inactiveText
            font.pixelSize: root.metrics.actionTextSize
            font.weight: Font.DemiBold
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: root.view !== null && !root.view.showsAdvanced

        OrviaAppBar {
            Layout.fillWidth: true
            implicitHeight: root.metrics.appBarHeight
            titleKey: "equalizer"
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

            objectName: "hwEqScroller"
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
                bottomPadding: root.metrics.bottomSpace

                RowLayout {
                    x: root.metrics.gutter
                    width: body.width - 2 * root.metrics.gutter
                    spacing: 0

                    OrviaIconButton {
                        objectName: "hwEqHelp"
                        iconPath: "assets/images/png/help_icon.png"
                        iconSize: root.metrics.iconSize
                        accessibleName: qsTrId("hw_eq_peq")
                        onTap: root.view.showHelp()
                    }

                    TextAction {
                        objectName: "hwEqCancel"
                        key: "cancel"
                        visible: root.view !== null && root.view.showsCancel
                        onTap: root.view.cancelDirty()
                    }

                    TextAction {
                        objectName: "hwEqInit"
                        key: "init"
                        visible: root.view !== null && !root.view.showsCancel
                        active: root.view !== null && root.view.initActive
                        onTap: root.view.reset()
                    }

                    Item {
                        implicitWidth: root.metrics.labelGap
                    }

                    TextAction {
                        objectName: "hwEqSave"
                        key: "save"
                        active: root.view !== null && root.view.saveActive
                        onTap: root.view.save()
                    }

                    Item {
                        Layout.fillWidth: true
                    }

                    AppImage {
                        objectName: "hwEqSwitch"
                        Layout.preferredHeight: root.metrics.switchHeight
                        Layout.preferredWidth: root.metrics.switchHeight * 52 / 24
                        path: root.live ? "assets/images/png/on_ico.png"
                                        : "assets/images/png/off_ico.png"

                        OrviaInkWell {
                            anchors.fill: parent
                            accessibleName: qsTrId("equalizer")
                            onTap: root.view.toggleEnable()
                        }
                    }
                }

                Item {
                    width: 1
                    height: root.metrics.smallGap
                }

                Rectangle {
                    objectName: "hwEqGraphCard"
                    width: body.width
                    height: graphRow.implicitHeight + 2 * root.metrics.smallGap
                    color: root.metrics.card
                    enabled: root.live
                    opacity: root.live ? 1 : 0.4

                    Row {
                        id: graphRow

                        x: root.metrics.smallGap
                        y: root.metrics.smallGap
                        width: parent.width - 2 * root.metrics.smallGap
                        spacing: root.metrics.tinyGap

                        HwEqDbAxis {
                            metrics: root.metrics
                        }

                        Column {
                            width: graphRow.width - root.metrics.dbAxisWidth - graphRow.spacing
                            spacing: root.metrics.graphGap

                            HwEqGraphPlot {
                                id: plot

                                objectName: "hwEqGraphPlot"
                                width: parent.width
                                height: root.metrics.plotHeight
                                bloc: root.bloc
                                onBandGrabbed: bandId => root.view.grabBand(bandId)
                                onBandDragged: (bandId, freq, gain) => root.bloc.blocToDragBand(bandId, freq, gain)
                                onDragEnded: root.bloc.blocToDragEnd()
                            }

                            HwEqFreqAxis {
                                width: parent.width
                                metrics: root.metrics
                                ticks: plot.freqTicks
                            }
                        }
                    }
                }

                Item {
                    width: 1
                    height: root.metrics.gap
                }

                Row {
                    objectName: "hwEqModeRow"
                    x: root.metrics.gutter
                    spacing: root.metrics.smallGap
                    enabled: root.live
                    opacity: root.live ? 1 : 0.4

                    HwEqModeButton {
                        objectName: "hwEqCustomButton"
                        metrics: root.metrics
                        label: root.view ? qsTrId(root.view.customLabelKey) : ""
                        selected: root.view !== null && root.view.customMode
                        onTap: root.view.showCustom()
                    }

                    HwEqModeButton {
                        objectName: "hwEqPresetButton"
                        metrics: root.metrics
                        label: qsTrId("hw_eq_preset")
                        selected: root.view !== null && !root.view.customMode
                        onTap: root.view.showPresets()
                    }
                }

                Item {
                    width: 1
                    height: root.metrics.gap
                }

                Item {
                    objectName: "hwEqLowerPanel"
                    x: root.metrics.gutter
                    width: body.width - 2 * root.metrics.gutter
                    height: root.view && root.view.customMode ? customPanel.implicitHeight
                                                              : presetGrid.implicitHeight
                    enabled: root.live
                    opacity: root.live ? 1 : 0.4

                    HwEqCustomPanel {
                        id: customPanel

                        objectName: "hwEqCustomPanel"
                        width: parent.width
                        visible: root.view !== null && root.view.customMode
                        metrics: root.metrics
                        view: root.view
                    }

                    HwEqPresetGrid {
                        id: presetGrid

                        objectName: "hwEqPresetGrid"
                        width: parent.width
                        visible: root.view !== null && !root.view.customMode
                        metrics: root.metrics
                        view: root.view
                        selectedIndex: root.bloc ? root.bloc.presetIndex : -1
                        onSelect: presetIndex => root.view.selectPreset(presetIndex)
                    }
                }
            }
        }
    }
}
