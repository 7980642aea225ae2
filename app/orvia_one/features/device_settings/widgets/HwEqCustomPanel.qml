pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvia.Features.DeviceSettings
import Ui.Kit

// The band editor: the band chooser and its switch, the filter shape, the frequency and gain
// (typed in a dialog), and the Q on a slider or in steps of 0.01.
Column {
    id: root

    required property hwEqMetrics metrics
    required property HwEqualizerView view
    readonly property HwEqualizerBloc bloc: root.view ? root.view.bloc : null

    spacing: 0

    component Separator: Item {
        width: root.width
        height: root.metrics.separatorHeight

        Rectangle {
            anchors.centerIn: parent
            width: parent.width
            height: 1
            color: root.metrics.line
        }
    }

    component ParamRow: Item {
        id: paramRow

        required property string labelKey
        property bool tappable: false
        default property alias value: valueBox.data

        signal tap

        width: root.width
        height: Math.max(label.implicitHeight, valueBox.childrenRect.height, root.metrics.dropDownHeight)

        KitText {
            id: label

            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId(paramRow.labelKey)
            color: "white"
            font.pixelSize: root.metrics.rowTextSize
        }

        Item {
            id: valueBox

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }

        OrviaInkWell {
            anchors.fill: parent
            visible: paramRow.tappable
            accessibleName: label.text
            onTap: paramRow.tap()
        }
    }

    component Dot: Rectangle {
        required property color dotColor
        required property int ring

        width: root.metrics.dotSize
        height: root.metrics.dotSize
        radius: width / 2
        color: dotColor
        border.color: "white"
        border.width: ring
    }

    component StepButton: Rectangle {
        id: step

        required property string iconPath
        required property string name

        signal tap

        width: root.metrics.stepBoxSize
        height: root.metrics.stepBoxSize
        radius: root.metrics.cornerRadius
        color: root.metrics.card

        AppImage {
            anchors.centerIn: parent
            width: root.metrics.stepIconSize
            height: root.metrics.stepIconSize
            path: step.iconPath
        }

        OrviaInkWell {
            anchors.fill: parent
            accessibleName: step.name
            onTap: step.tap()
        }
    }

    // Band row.
    Item {
        width: root.width
        height: root.metrics.dropDownHeight

        ComboBox {
            id: bandChooser

            objectName: "hwEqBandChooser"
            Accessible.name: qsTrId("hw_eq_band").replace("%1", root.bloc ? root.bloc.selectedBandId : 1)
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            model: root.bloc ? root.bloc.bands : null
            textRole: "bandId"
            valueRole: "bandId"
            currentIndex: root.bloc ? root.bloc.selectedBandId - 1 : 0
            width: root.metrics.dropDownMinWidth + root.metrics.chooserExtra
            onActivated: index => root.bloc.blocToSelectBand(bandChooser.valueAt(index))

            background: Item {}
            contentItem: Row {
                spacing: root.metrics.labelGap
                leftPadding: 0

                Dot {
                    anchors.verticalCenter: parent.verticalCenter
                    dotColor: root.view ? root.view.selectedBandColor : "white"
                    ring: 2
                }

                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("hw_eq_band").replace("%1", root.bloc ? root.bloc.selectedBandId : 1)
                    color: "white"
                    font.pixelSize: root.metrics.rowTextSize
                }
            }
            delegate: ItemDelegate {
                id: entry

                required property int bandId
                required property color bandColor
                required property bool selected

                width: bandChooser.popup.width
                background: Rectangle { color: root.metrics.idle }
                contentItem: Row {
                    spacing: root.metrics.labelGap

                    Dot {
                        anchors.verticalCenter: parent.verticalCenter
                        dotColor: entry.bandColor
                        ring: entry.selected ? 2 : 1
                    }

                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("hw_eq_band").replace("%1", entry.bandId)
                        color: entry.selected ? root.metrics.accent : "white"
                        font.pixelSize: root.metrics.rowTextSize
                        font.weight: entry.selected ? Font.DemiBold : Font.Normal
                    }
                }
            }
            popup.width: root.metrics.chooserPopupWidth
            popup.background: Rectangle { color: root.metrics.idle }
        }

        AppImage {
            objectName: "hwEqBandSwitch"
            anchors.left: bandChooser.right
            anchors.leftMargin: root.metrics.switchGap
            anchors.verticalCenter: parent.verticalCenter
            height: root.metrics.iconSize
            width: root.metrics.iconSize * 100 / 56
            path: root.bloc && root.bloc.selectedBandEnabled ? "assets/images/png/set_ico_on.png"
                                                              : "assets/images/png/set_ico_off.png"

            OrviaInkWell {
                anchors.fill: parent
                accessibleName: qsTrId("hw_eq_band").replace("%1", root.bloc ? root.bloc.selectedBandId : 1)
                onTap: root.bloc.blocToToggleBandEnabled()
            }
        }
    }

    Separator {}

    ParamRow {
        labelKey: "hw_eq_filter_type"

        ComboBox {
            id: filterType

            objectName: "hwEqFilterType"
            Accessible.name: qsTrId("hw_eq_filter_type")
            width: Math.max(root.metrics.dropDownMinWidth,
                            Math.min(root.metrics.dropDownMaxWidth, implicitWidth))
            height: root.metrics.dropDownHeight
            model: root.view ? root.view.filterTypeKeys : []
            currentIndex: root.bloc ? root.bloc.selectedBandType : 3
            onActivated: index => root.bloc.blocToSetFilterType(index)

            background: Rectangle {
                color: root.metrics.field
                border.color: root.metrics.idle
                border.width: 1
                radius: root.metrics.cornerRadius
            }
            contentItem: KitText {
                leftPadding: root.metrics.labelGap
                verticalAlignment: Text.AlignVCenter
                text: qsTrId(filterType.currentText)
                color: "white"
                font.pixelSize: root.metrics.rowTextSize
                elide: Text.ElideRight
            }
            delegate: ItemDelegate {
                id: shape

                required property int index
                required property string modelData

                width: filterType.width
                background: Rectangle { color: root.metrics.idle }
                contentItem: KitText {
                    text: qsTrId(shape.modelData)
                    color: shape.index === filterType.currentIndex ? root.metrics.accent : "white"
                    font.pixelSize: root.metrics.rowTextSize
                }
            }
            popup.background: Rectangle { color: root.metrics.idle }
        }
    }

    Separator {}

    ParamRow {
        objectName: "hwEqFreqRow"
        labelKey: "hw_eq_frequency"
        tappable: true
        onTap: root.view.editBandValue(false)

        KitText {
            text: root.view ? root.view.freqText : ""
            color: root.metrics.accent
            font.pixelSize: root.metrics.rowTextSize
        }
    }

    Separator {}

    ParamRow {
        objectName: "hwEqGainRow"
        labelKey: "hw_eq_gain"
        tappable: root.bloc !== null && root.bloc.selectedBandGainBearing
        onTap: root.view.editBandValue(true)

        KitText {
            text: root.view ? root.view.gainText : ""
            color: root.metrics.accent
            opacity: root.bloc && root.bloc.selectedBandGainBearing ? 1 : 0.4
            font.pixelSize: root.metrics.rowTextSize
        }
    }

    Separator {}

    ParamRow {
        labelKey: "hw_eq_q"

        Row {
            spacing: root.metrics.graphGap

            StepButton {
                anchors.verticalCenter: parent.verticalCenter
                iconPath: "assets/images/png/minus.png"
                name: qsTrId("hw_eq_q") + " −"
                onTap: root.bloc.blocToNudgeQ(-0.01)
            }

            OrviaSlider {
                id: qSlider

                objectName: "hwEqQSlider"
                accessibleName: qsTrId("hw_eq_q")
                anchors.verticalCenter: parent.verticalCenter
                width: root.metrics.qSliderWidth
                from: 0.1
                to: 10
                value: root.bloc ? root.bloc.selectedBandQ : 1
                onMoved: root.bloc.blocToSetQ(qSlider.value, false)
                onPressedChanged: {
                    if (!qSlider.pressed)
                        root.bloc.blocToSetQ(qSlider.value, true)
                }

                background: Rectangle {
                    x: qSlider.leftPadding
                    y: qSlider.topPadding + qSlider.availableHeight / 2 - height / 2
                    width: qSlider.availableWidth
                    height: root.metrics.trackHeight
                    color: root.metrics.idle

                    Rectangle {
                        width: qSlider.visualPosition * parent.width
                        height: parent.height
                        color: root.metrics.accent
                    }
                }
                handle: Rectangle {
                    x: qSlider.leftPadding + qSlider.visualPosition * (qSlider.availableWidth - width)
                    y: qSlider.topPadding + qSlider.availableHeight / 2 - height / 2
                    width: root.metrics.thumbSize
                    height: root.metrics.thumbSize
                    radius: width / 2
                    color: root.metrics.thumb
                }
            }

            StepButton {
                anchors.verticalCenter: parent.verticalCenter
                iconPath: "assets/images/png/plus.png"
                name: qsTrId("hw_eq_q") + " +"
                onTap: root.bloc.blocToNudgeQ(0.01)
            }

            KitText {
                anchors.verticalCenter: parent.verticalCenter
                width: root.metrics.qValueWidth
                horizontalAlignment: Text.AlignRight
                text: root.view ? root.view.qText : ""
                color: root.metrics.accent
                font.pixelSize: root.metrics.rowTextSize
            }
        }
    }
}
