pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.App

// The app's root: the router's pages at the bottom, then the dialogs and the global overlays,
// later ones over earlier ones.
Rectangle {
    id: root

    required property QtObject router
    required property DialogService dialogService
    required property BusyOverlayController busyOverlay
    required property ToastOverlayController toastOverlay
    required property CustomNotiOverlayController customNotiOverlay
    required property QtObject newStorageOverlay
    required property QtObject forceUpdateOverlay
    required property DeviceCheckingSplashState deviceCheckingSplash
    required property DesktopZoom zoom
    // The column rules of the content grids, for the screens' grids and skeletons.
    property GridColumns gridColumns: null
    // The value pill of the player's slider drags; null in rigs without a player.
    property PlayingDragValueOverlay dragValueOverlay: null
    required property ShareIntentGate shareIntentGate
    // The app-update dialog's state; null in rigs without the app's own update.
    property AppUpdateOverlayState appUpdateOverlay: null

    anchors.fill: parent
    color: Theme.background

    // Everything below takes part in the content zoom.
    DesktopContentZoom {
        anchors.fill: parent
        zoom: root.zoom

        ShellView {
            anchors.fill: parent
            router: root.router
        }

        PlayingDragValuePill {
            anchors.fill: parent
            overlay: root.dragValueOverlay
        }

        Loader {
            anchors.fill: parent
            active: root.appUpdateOverlay !== null
            sourceComponent: AppUpdateOverlay {
                overlayState: root.appUpdateOverlay
            }
        }

        DialogHost {
            anchors.fill: parent
            service: root.dialogService
        }

        PcLinkDropOverlay {
            anchors.fill: parent
            visible: root.shareIntentGate.hintShown
        }

        BusyOverlay {
            anchors.fill: parent
            controller: root.busyOverlay
        }

        ToastOverlay {
            anchors.fill: parent
            controller: root.toastOverlay
        }

        CustomNotiOverlay {
            anchors.fill: parent
            controller: root.customNotiOverlay
        }

        NewStorageOverlay {
            anchors.fill: parent
            overlayState: root.newStorageOverlay
        }

        ForceUpdateOverlay {
            anchors.fill: parent
            overlayState: root.forceUpdateOverlay
        }

        // Top-most: covers everything until the saved streamer was checked at start.
        DeviceCheckingSplash {
            anchors.fill: parent
            splash: root.deviceCheckingSplash
        }
    }
}
