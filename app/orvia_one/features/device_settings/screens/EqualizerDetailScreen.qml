pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvia.Features.DeviceSettings
import Ui.Kit

// "/setting/equalizer/detail": the five bands of the current mode, their centre frequencies on
// one track and each band's width. Values reach the streamer when a control is let go; leaving
// the page (every back request) saves what changed, asking for a custom mode first when the
// mode is a fixed one.
Item {
    id: root

    required property DeviceSettingsScreens deviceSettingsScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property EqualizerDetailView view:
        root.deviceSettingsScreens.createEqualizerDetailView(root, root.pageKey)
    readonly property EqualizerDetailBloc bloc: root.view ? root.view.bloc : null
    readonly property equalizerMetrics metrics: root.view ? root.view.metrics : ({})

    focus: true
    Keys.onEscapePressed: root.view.handleClose()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: root.view !== null

        OrviaAppBar {
            Layout.fillWidth: true
            implicitHeight: root.metrics.appBarHeight
            titleKey: "setting"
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

        Flickable {
            id: scroller

            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.bloc !== null && !root.bloc.isLoading
            clip: true
            contentWidth: width
            contentHeight: body.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            interactive: !track.dragging

            Column {
                id: body

                width: scroller.width
                spacing: 0

                Item {
                    width: 1
                    height: root.metrics.sideMargin
                }

                EqualizerFreqTrack {
                    id: track

                    width: body.width
                    metrics: root.metrics
                    controller: root.view ? root.view.track : null
                }

                Item {
                    width: 1
                    height: root.metrics.sectionGap
                }

                KitText {
                    width: body.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTrId("q_factor")
                    font.pixelSize: root.metrics.sectionTitleSize
                }

                EqualizerSeparator {
                    width: body.width
                    metrics: root.metrics
                    lineHeight: 2
                }

                Repeater {
                    model: root.view ? root.view.widthRows : null

                    Column {
                        id: band

                        required property int rowIndex
                        required property string label
                        required property real value

                        width: body.width

                        EqualizerQFactorRow {
                            width: body.width
                            metrics: root.metrics
                            label: band.label
                            value: band.value
                            onStep: direction => root.view.stepWidth(band.rowIndex, direction)
                            onMoved: width => root.view.blocToChangeWidth(band.rowIndex, width)
                            onReleased: root.view.blocToCommitWidth()
                        }

                        EqualizerSeparator {
                            width: body.width
                            metrics: root.metrics
                            lineHeight: 1
                        }
                    }
                }
            }
        }
    }
}
