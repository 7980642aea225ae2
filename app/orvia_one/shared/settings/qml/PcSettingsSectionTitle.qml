pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Shared

// A pane's title in the settings tab: the translated title taking the free width, then the
// actions. With neither, it takes no room at all.
Item {
    id: root

    property string titleKey: ""
    property list<Item> actions
    readonly property bool empty: root.titleKey.length === 0 && root.actions.length === 0

    implicitWidth: root.empty ? 0 : row.implicitWidth + 2 * SettingsStyle.titlePadding
    implicitHeight: root.empty ? 0 : row.implicitHeight + 2 * SettingsStyle.titlePadding

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: SettingsStyle.titlePadding
        visible: !root.empty
        spacing: 0

        KitText {
            objectName: "settingsSectionTitleText"
            Layout.fillWidth: true
            text: root.titleKey.length > 0 ? qsTrId(root.titleKey) : ""
            font: TextStyles.semiBold(SettingsStyle.titleSize)
        }

        Row {
            data: root.actions
        }
    }
}
