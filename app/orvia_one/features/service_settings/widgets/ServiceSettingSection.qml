pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.ServiceSettings

// The settings tab of a streaming service's my view: the signed-in account with its logout,
// Qobuz's streaming quality and download link, the sync-mode switch and "sync now". While no
// account is signed in: the host's signed-out view, else the sign-in notice.
Item {
    id: root

    required property ServiceSettingScreens serviceSettingScreens
    // "tidal", "qobuz", "bugs" or "appleMusic".
    required property string service
    // Shown instead of the sign-in notice while signed out (Apple Music's sign-in view); it
    // fills the section.
    property Component signedOutView: null

    readonly property ServiceSettingPane pane:
        root.serviceSettingScreens ? root.serviceSettingScreens.createPane(root, root.service) : null

    ServiceLoginRequiredMessage {
        objectName: "settingLoginRequired"
        anchors.fill: parent
        visible: root.pane !== null && !root.pane.signedIn && root.signedOutView === null
        messageKey: root.pane ? root.pane.loginRequiredKey : ""
    }

    // A Repeater makes the signed-out view, which fills the section: Qt 6.4's Loader refuses a
    // component of a file that binds its components.
    Repeater {
        model: root.pane !== null && !root.pane.signedIn && root.signedOutView !== null ? 1 : 0
        delegate: root.signedOutView
    }

    ServiceSettingBody {
        objectName: "settingBody"
        anchors.fill: parent
        visible: root.pane !== null && root.pane.signedIn
        account: root.pane ? root.pane.accountName : ""
        subtitle: root.pane ? root.pane.subline : ""
        syncMode: root.pane ? root.pane.bloc.syncMode : false
        syncing: root.pane ? root.pane.bloc.syncing : false
        streamerSyncing: root.pane ? root.pane.bloc.streamerSyncing : false
        service: root.pane ? root.pane.serviceLabel : ""
        logoutMessageKey: root.pane ? root.pane.logoutMessageKey : ""
        showSyncNow: root.pane ? root.pane.showSyncNow : false
        dialogs: root.pane ? root.pane.dialogs : null
        toasts: root.pane ? root.pane.toasts : null
        extraRows: [
            QobuzSettingRow {
                objectName: "qobuzStreamingRow"
                Layout.fillWidth: true
                visible: root.pane !== null && root.pane.showQualityRow
                label: qsTrId("qobuz_setting_streaming")
                value: root.pane ? root.pane.bloc.soundQualityLabel : ""
                onTap: root.pane.chooseSoundQuality()
            },
            QobuzSettingRow {
                objectName: "qobuzDownloadRow"
                Layout.fillWidth: true
                visible: root.pane !== null && root.pane.showDownloadRow
                label: qsTrId("download")
                arrow: true
                onTap: root.pane.openDownloads()
            }
        ]
        onLogoutConfirmed: root.pane.logout()
        onSyncModeConfirmed: mode => root.pane.toggleSyncMode(mode)
        onSyncNowRequested: root.pane.syncNow()
    }
}
