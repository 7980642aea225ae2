pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.DeviceSettings

// "/setting/inout/output": every option of one output, edited on a working copy under the row
// last tapped and written in one step by Apply, which then leaves the page.
Rectangle {
    id: root

    required property DeviceSettingsScreens deviceSettingsScreens
    property var args: null
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property OutputSubSettingController controller:
        root.deviceSettingsScreens.createOutputSubSettingController(root, root.args, root.pageKey)
    readonly property inOutOptionMetrics metrics: root.controller ? root.controller.metrics : ({})

    objectName: "outputSubSettingScreen"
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
            titleKey: root.controller ? root.controller.titleKey : ""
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
            text: qsTrId("output_setting_none")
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
                            required property string trailingText
                            required property bool hasToggle
                            required property bool isOn
                            required property bool expanded
                            required property bool showsTip

                            width: rows.width

                            InOutSettingRow {
                                width: entry.width
                                metrics: root.metrics
                                title: entry.title
                                trailingText: entry.trailingText
                                hasToggle: entry.hasToggle
                                isOn: entry.isOn
                                showsTip: entry.showsTip
                                onTap: root.controller.selectRow(entry.index)
                                onTipTap: root.controller.showTip(entry.index)
                            }

                            OutputSubSettingPanel {
                                width: entry.width
                                controller: root.controller
                                shown: entry.expanded
                            }
                        }
                    }
                }
            }
        }
    }
}
