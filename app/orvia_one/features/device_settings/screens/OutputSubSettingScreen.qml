pragma ComponentBehavior: Bound

import QtQuick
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

    InOutSubSettingPage {
        id: subPage

        anchors.fill: parent
        ready: root.controller !== null
        metrics: root.metrics
        titleKey: root.controller ? root.controller.titleKey : ""
        applyEnabled: root.controller !== null && root.controller.applyEnabled
        loading: root.controller !== null && root.controller.loading
        hasRows: root.controller !== null && root.controller.hasRows
        emptyText: qsTrId("output_setting_none")
        rows: root.controller ? root.controller.rows : null
        onApplyTapped: root.controller.apply()
        rowDelegate: Column {
            id: entry

            required property int index
            required property string title
            required property string trailingText
            required property bool hasToggle
            required property bool isOn
            required property bool expanded
            required property bool showsTip

            width: subPage.rowWidth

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
