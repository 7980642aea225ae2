pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Shared

// The frame of every settings pane. Inside the settings tab (a SettingsEmbedScope) a black
// column of the pane's title and actions above the body; opened as a page of its own, a black
// page with the app bar (the translated title, the actions, no back control of its own).
Rectangle {
    id: root

    property string titleKey: ""
    property list<Item> actions
    // The pane's content; it fills the height below the title or the app bar.
    property Item body: null
    readonly property bool embedded: root.SettingsEmbedScope.inside

    objectName: "settingsScaffold"
    color: SettingsStyle.pageBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PcSettingsSectionTitle {
            objectName: "settingsSectionTitle"
            Layout.fillWidth: true
            visible: root.embedded
            titleKey: root.titleKey
            actions: root.embedded ? root.actions : []
        }

        OrviaAppBar {
            objectName: "settingsAppBar"
            Layout.fillWidth: true
            visible: !root.embedded
            titleKey: root.titleKey
            actions: root.embedded ? [] : root.actions
        }

        Item {
            id: bodyArea

            Layout.fillWidth: true
            Layout.fillHeight: true
            data: root.body !== null ? [root.body] : []
        }
    }

    Binding {
        target: root.body
        when: root.body !== null
        property: "anchors.fill"
        value: bodyArea
    }
}
