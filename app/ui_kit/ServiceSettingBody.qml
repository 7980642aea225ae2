pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ui.Kit

// The settings page of a streaming service: the account with its logout button, the
// service's extra rows, the playlist-sync switch and "sync now". The questions before a
// logout or a mode change are asked here; the owner acts on the confirmed signals.
FastScrollable {
    id: root

    required property string account
    property string subtitle: ""
    required property bool syncMode
    property bool syncing: false
    // The streamer reports a running sync.
    property bool streamerSyncing: false
    required property string service
    required property string logoutMessageKey
    property bool showSyncNow: false
    property list<Item> extraRows
    property alias dialogs: questions.dialogs
    property alias toasts: questions.toasts

    signal logoutConfirmed()
    signal syncModeConfirmed(bool syncMode)
    signal syncNowRequested()

    flickable: list

    ServiceSettingController {
        id: questions

        onLogoutConfirmed: root.logoutConfirmed()
        onSyncModeConfirmed: mode => root.syncModeConfirmed(mode)
    }

    Flickable {
        id: list

        readonly property real gutter: OrviaCardMetrics.contentGapOf(root.Window.width)

        anchors.fill: parent
        contentHeight: rows.implicitHeight + ControlTheme.settingListPaddingTop
                       + ControlTheme.settingListPaddingBottom
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: rows

            x: list.gutter
            y: ControlTheme.settingListPaddingTop
            width: list.width - 2 * list.gutter
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: ControlTheme.settingHeaderPadding
                Layout.bottomMargin: ControlTheme.settingHeaderPadding
                spacing: ControlTheme.settingRowGap

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: ControlTheme.settingSubtitleGap

                    KitText {
                        Layout.fillWidth: true
                        text: root.account
                        font: TextStyles.bold(14)
                    }

                    KitText {
                        Layout.fillWidth: true
                        visible: root.subtitle !== ""
                        text: root.subtitle
                        font: TextStyles.regular(13)
                        color: Theme.brand
                    }
                }

                OrviaInkWell {
                    objectName: "logoutButton"
                    accessibleName: qsTrId("logout")
                    implicitWidth: logoutText.implicitWidth + 2 * ControlTheme.settingLogoutPadding
                    implicitHeight: logoutText.implicitHeight + ControlTheme.settingLogoutPadding
                    borderRadius: height / 2
                    onTap: questions.askLogout(root.logoutMessageKey)

                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: "transparent"
                        border.width: 1
                        border.color: ControlTheme.chipOutline
                    }

                    KitText {
                        id: logoutText

                        anchors.centerIn: parent
                        text: qsTrId("logout")
                        font: TextStyles.semiBold(12)
                    }
                }
            }

            Item {
                Layout.preferredHeight: ControlTheme.settingSectionGap
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                children: root.extraRows
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: ControlTheme.settingRowPadding
                Layout.bottomMargin: ControlTheme.settingRowPadding
                spacing: ControlTheme.settingRowGap

                KitText {
                    Layout.fillWidth: true
                    text: qsTrId("tidal_setting_sync_use")
                    font: TextStyles.semiBold(14)
                }

                OrviaGestureDetector {
                    id: syncModeSwitch

                    objectName: "syncModeSwitch"
                    implicitWidth: switchImage.implicitWidth * height / Math.max(1, switchImage.implicitHeight)
                    implicitHeight: ControlTheme.settingSwitchHeight
                    behavior: OrviaGestureDetector.Opaque
                    onTap: questions.askSyncModeChange(root.syncMode, root.syncing, root.streamerSyncing)
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: qsTrId("tidal_setting_sync_use")
                    Accessible.checkable: true
                    Accessible.checked: root.syncMode
                    Accessible.onPressAction: syncModeSwitch.tap()
                    Accessible.onToggleAction: syncModeSwitch.tap()

                    AppImage {
                        id: switchImage

                        anchors.fill: parent
                        path: root.syncMode ? "assets/images/png/set_ico_on.png"
                                            : "assets/images/png/set_ico_off.png"
                    }
                }
            }

            Item {
                Layout.preferredHeight: ControlTheme.settingSectionGap
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: ControlTheme.settingRowPadding
                Layout.bottomMargin: ControlTheme.settingRowPadding
                visible: root.showSyncNow
                spacing: ControlTheme.settingSyncNowGap

                KitText {
                    text: qsTrId("tidal_setting_sync")
                    font: TextStyles.semiBold(14)
                }

                OrviaIconButton {
                    objectName: "syncHelp"
                    accessibleName: qsTrId("view_detail")
                    iconPath: "assets/images/png/help_icon.png"
                    padding: ControlTheme.settingHelpPadding
                    onTap: questions.explainSync(root.service)
                }

                Item {
                    Layout.fillWidth: true
                }

                OrviaGestureDetector {
                    id: syncNowButton

                    objectName: "syncNow"
                    implicitWidth: syncNowText.implicitWidth
                    implicitHeight: syncNowText.implicitHeight
                    behavior: OrviaGestureDetector.Opaque
                    onTap: root.syncNowRequested()
                    Accessible.role: Accessible.Button
                    Accessible.name: syncNowText.text
                    Accessible.onPressAction: syncNowButton.tap()

                    KitText {
                        id: syncNowText

                        text: qsTrId("tidal_setting_sync_now")
                        font: TextStyles.medium(13)
                        color: Theme.brand
                    }
                }
            }
        }
    }
}
