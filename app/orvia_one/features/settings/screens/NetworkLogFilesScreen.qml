pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The network log's files: the log switch and how much it records, the hourly files newest
// first with their ticks and delete buttons, and the button that shows the ticked files in the
// file manager.
Rectangle {
    id: root

    required property NetworkLogFilesView view

    objectName: "networkLogFilesScreen"
    color: SettingsStyle.pageBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            titleKey: "network_log"
            actions: [
                OrviaInkWell {
                    objectName: "networkLogSelectAll"
                    implicitWidth: selectLabel.implicitWidth + 2 * SettingsStyle.buttonSide
                    implicitHeight: SettingsStyle.buttonHeight
                    onTap: root.view.blocToToggleAll()

                    KitText {
                        id: selectLabel

                        anchors.centerIn: parent
                        text: qsTrId(root.view.selectionActionKey)
                        font: TextStyles.medium(SettingsStyle.rowValueSize)
                    }
                }
            ]
        }

        PcSettingsMenuItem {
            objectName: "logSaveRow"
            Layout.fillWidth: true
            title: qsTrId("log_save")
            tappable: true
            trailing: SettingsToggleImage {
                on: root.view.logEnabled
            }
            onTapped: root.view.blocToToggleLog()
        }

        PcSettingsMenuItem {
            objectName: "logDetailModeRow"
            Layout.fillWidth: true
            title: qsTrId("network_log_detail_mode")
            value: qsTrId(root.view.detailModeKey)
            valueColor: SettingsStyle.selectedEntry
            tappable: true
            onTapped: root.view.blocToPickDetailMode()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            KitText {
                objectName: "noSavedLogs"
                anchors.centerIn: parent
                visible: !root.view.hasFiles
                text: qsTrId("no_saved_logs")
                color: SettingsStyle.subtitle
                font: TextStyles.regular(SettingsStyle.emptyTextSize)
            }

            ListView {
                id: list

                objectName: "networkLogFileList"
                anchors.fill: parent
                visible: root.view.hasFiles
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.view.files

                delegate: NetworkLogFileRow {
                    width: list.width
                    view: root.view
                }
            }
        }

        OrviaActionButton {
            objectName: "networkLogShare"
            Layout.fillWidth: true
            Layout.preferredHeight: SettingsStyle.buttonHeight
            Layout.leftMargin: SettingsStyle.buttonSide
            Layout.rightMargin: SettingsStyle.buttonSide
            Layout.topMargin: SettingsStyle.buttonTop
            Layout.bottomMargin: SettingsStyle.buttonBottom
            radius: SettingsStyle.buttonRadius
            backgroundColor: SettingsStyle.selectedEntry
            enabled: root.view.selectedCount > 0
            label: qsTrId("share_selected_count").arg(root.view.selectedCount)
            onTap: root.view.blocToShare()
        }
    }
}
