pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.DeviceSettings
import Ui.Kit

// "/setting/equalizer": the streamer's own equaliser. The switch in the header, the preset knob
// on the left, the six gain rows on the right, and the save and reset bar in the custom modes.
// The "setting" action opens the band detail page; the view and its state holder go with the
// page.
Item {
    id: root

    required property DeviceSettingsScreens deviceSettingsScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property EqualizerView view: root.deviceSettingsScreens.createEqualizerView(root)
    readonly property EqualizerBloc bloc: root.view ? root.view.bloc : null
    readonly property equalizerMetrics metrics: root.view ? root.view.metrics : ({})

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: root.view !== null

        OrviaAppBar {
            Layout.fillWidth: true
            implicitHeight: root.metrics.appBarHeight
            actions: [
                OrviaInkWell {
                    objectName: "equalizerSettingAction"
                    accessibleName: qsTrId("setting")
                    implicitWidth: settingText.implicitWidth + 2 * root.metrics.labelSize
                    implicitHeight: root.metrics.appBarHeight
                    onTap: root.view.openDetail()

                    KitText {
                        id: settingText

                        anchors.centerIn: parent
                        text: qsTrId("setting")
                        font.pixelSize: root.metrics.titleSize
                        font.weight: Font.DemiBold
                    }
                }
            ]
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.bloc !== null && root.bloc.isLoading

            ContentLoadingCenter {
                anchors.fill: parent
                size: root.metrics.loadingSize
            }
        }

        Item {
            id: content

            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.bloc !== null && !root.bloc.isLoading

            RowLayout {
                id: header

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: root.metrics.gutter
                anchors.rightMargin: root.metrics.gutter
                height: root.metrics.headerHeight

                KitText {
                    Layout.fillWidth: true
                    text: qsTrId("equalizer")
                    font.pixelSize: root.metrics.titleSize
                    font.bold: true
                }

                AppImage {
                    objectName: "equalizerSwitch"
                    Layout.preferredHeight: root.metrics.switchHeight
                    Layout.preferredWidth: root.metrics.switchHeight * 100 / 56
                    path: root.bloc && root.bloc.enable ? "assets/images/png/set_ico_on.png"
                                                        : "assets/images/png/set_ico_off.png"

                    OrviaTapArea {
                        anchors.fill: parent
                        accessibleName: qsTrId("equalizer")
                        checkable: true
                        checked: root.bloc !== null && root.bloc.enable
                        onTap: root.view.blocToToggleEnable()
                    }
                }
            }

            Item {
                id: knobHalf

                anchors.left: parent.left
                anchors.top: header.bottom
                anchors.bottom: parent.bottom
                anchors.bottomMargin: root.metrics.bottomSpace
                anchors.leftMargin: root.metrics.gutter
                width: (parent.width - 2 * root.metrics.gutter) / 2

                EqualizerKnob {
                    anchors.centerIn: parent
                    metrics: root.metrics
                    eqMode: root.bloc ? root.bloc.eqMode : 0
                    size: root.view ? root.view.knobSize(knobHalf.width, knobHalf.height) : 0
                    onChanged: type => root.view.blocToSelectPreset(type)
                }
            }

            Item {
                id: gainHalf

                anchors.left: knobHalf.right
                anchors.top: knobHalf.top
                anchors.bottom: knobHalf.bottom
                width: knobHalf.width

                Column {
                    id: gainBox

                    anchors.centerIn: parent
                    width: gainHalf.width
                    height: Math.min(gainHalf.height, root.metrics.gainBoxHeight)

                    Repeater {
                        model: root.view ? root.view.gainRows : null

                        EqualizerGainRow {
                            required property int rowIndex

                            width: gainBox.width
                            height: gainBox.height / 6
                            compact: root.view.isCompactRow(height)
                            metrics: root.metrics
                            onMoved: value => root.view.blocToDragGain(rowIndex, value)
                            onReleased: root.view.blocToCommitGain()
                        }
                    }
                }
            }
        }
    }

    EqualizerSaveResetBar {
        objectName: "equalizerSaveResetBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        metrics: root.metrics
        visible: root.bloc !== null && !root.bloc.isLoading && root.bloc.isCustomActive
        onReset: root.view.reset()
        onSave: root.view.save()
    }
}
