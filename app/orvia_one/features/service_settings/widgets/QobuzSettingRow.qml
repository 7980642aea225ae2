pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.ServiceSettings

// A tappable row of the Qobuz settings: its label, and on the right a value on one line or an
// arrow.
OrviaInkWell {
    id: root

    required property string label
    property string value: ""
    property bool arrow: false

    implicitHeight: row.implicitHeight + 2 * ControlTheme.settingRowPadding
    accessibleName: root.label
    Accessible.description: root.arrow ? "" : root.value

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.topMargin: ControlTheme.settingRowPadding
        anchors.bottomMargin: ControlTheme.settingRowPadding
        spacing: ControlTheme.settingRowGap

        KitText {
            text: root.label
            font: TextStyles.semiBold(ServiceSettingMetrics.rowTextSize)
        }

        KitText {
            objectName: "settingRowValue"
            Layout.fillWidth: true
            visible: !root.arrow
            text: root.value
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            maximumLineCount: 1
            font: TextStyles.regular(ServiceSettingMetrics.valueTextSize)
            color: Theme.textSecondary
        }

        Item {
            Layout.fillWidth: true
            visible: root.arrow
        }

        AppImage {
            visible: root.arrow
            Layout.preferredWidth: ServiceSettingMetrics.arrowSize
            Layout.preferredHeight: ServiceSettingMetrics.arrowSize
            path: "assets/images/png/arrow_ico1_pc.png"
        }
    }
}
