pragma ComponentBehavior: Bound

import QtQuick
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

    InOutSubSettingPage {
        id: subPage

        anchors.fill: parent
        ready: root.controller !== null
        metrics: root.metrics
        titleKey: "input_set_title"
        applyEnabled: root.controller !== null && root.controller.applyEnabled
        loading: root.controller !== null && root.controller.loading
        hasRows: root.controller !== null && root.controller.hasRows
        emptyText: qsTrId("input_setting_none")
        rows: root.controller ? root.controller.rows : null
        onApplyTapped: root.controller.apply()
        rowDelegate: Column {
            id: entry

            required property int index
            required property string title
            required property bool isOn

            width: subPage.rowWidth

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
