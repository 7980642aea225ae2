pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.DeviceSettings

// "/setting/inout/input": the streamer's input options as switches; a tap switches one and
// shows its explanation, Apply writes them all and leaves the page.
Rectangle {
    id: root

    required property DeviceSettingsScreens deviceSettingsScreens
    property var args: null
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property InputSubSettingController controller:
        root.deviceSettingsScreens.createInputSubSettingController(root, root.args, root.pageKey)
    readonly property inOutOptionMetrics metrics: root.controller ? root.controller.metrics : ({})

    objectName: "inputSubSettingScreen"
    color: root.metrics.pageColour

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: root.controller !== null

        OrviaAppBar {
            Layout.fillWidth: true
            implicitHeight: root.metrics.appBarHeight
            // The shell's content area already keeps the side gap.
            gutter: 0
            titleKey: "input_set_title"
            actions: [
                InOutApplyButton {
                    metrics: root.metrics
                    active: root.controller !== null && root.controller.applyEnabled
                    onTap: root.controller.apply()
                }
            ]
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.controller !== null && root.controller.loading

            ContentLoadingCenter {
                anchors.fill: parent
                size: root.metrics.loadingSize
            }
        }

        KitText {
            Layout.fillWidth: true
            Layout.margins: root.metrics.rowPadding
            visible: root.controller !== null && !root.controller.loading
                && !root.controller.hasRows
            text: qsTrId("input_setting_none")
            color: root.metrics.textColour
            font.pixelSize: root.metrics.titleSize
            wrapMode: Text.Wrap
        }

        FastScrollable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.controller !== null && !root.controller.loading
            flickable: list

            Flickable {
                id: list

                anchors.fill: parent
                clip: true
                contentHeight: rows.implicitHeight + root.metrics.bottomPadding

                Column {
                    id: rows

                    width: list.width

                    Repeater {
                        model: root.controller ? root.controller.rows : null

                        delegate: Column {
                            id: entry

                            required property int index
                            required property string title
                            required property bool isOn

                            width: rows.width

                            InOutSettingRow {
                                width: entry.width
                                metrics: root.metrics
                                title: entry.title
                                trailingText: ""
                                hasToggle: true
                                isOn: entry.isOn
                                showsTip: false
                                onTap: root.controller.toggle(entry.index)
                            }

                            InOutInfoPanel {
                                width: entry.width
                                visible: entry.index === root.controller.explainedIndex
                                metrics: root.metrics
                                message: root.controller.explanation
                            }
                        }
                    }
                }
            }
        }
    }
}
