pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.App

// The app's root: the router's pages at the bottom, then the dialogs and the global overlays,
// later ones over earlier ones.
Rectangle {
    id: root

    required property UrlRouter router
    required property DialogService dialogService
    required property BusyOverlayController busyOverlay
    required property ToastOverlayController toastOverlay
    required property CustomNotiOverlayController customNotiOverlay
    required property NewStorageOverlayState newStorageOverlay
    required property ForceUpdateOverlayState forceUpdateOverlay
    required property DeviceCheckingSplashState deviceCheckingSplash
    required property DesktopZoom zoom
    // The column rules of the content grids, for the screens' grids and skeletons.
    property GridColumns gridColumns: null
    // The value pill of the player's slider drags; null in rigs without a player.
    property PlayingDragValueOverlay dragValueOverlay: null
    required property ShareIntentGate shareIntentGate
    // The item action sheet's popup; null in rigs without one.
    property ContentMorePopup contentMorePopup: null
    // The app-update dialog's state; null in rigs without the app's own update.
    property AppUpdateOverlayState appUpdateOverlay: null
    // The store's notice and its waiting overlay; null in rigs without the store.
    property DudovOradeUpdateOverlayState dudovOradeUpdateOverlay: null
    property DudovOradeWaitingOverlayState dudovOradeWaitingOverlay: null

    anchors.fill: parent
    color: Theme.background

    // Everything below takes part in the content zoom. Each overlay is made the first time it
    // shows and kept from then on (its binding lets go of `active` when it hides), so none
    // costs anything at start and a second showing is instant with what the first left.
    DesktopContentZoom {
        anchors.fill: parent
        zoom: root.zoom

        ShellView {
            anchors.fill: parent
            router: root.router
        }

        // The pill is placed by the window's height, which its overlay needs before the pill
        // is first made.
        Binding {
            when: root.dragValueOverlay !== null
            target: root.dragValueOverlay
            property: "windowHeight"
            value: dragValuePillLoader.height
        }

        BoundLoader {
            id: dragValuePillLoader

            objectName: "dragValuePillLoader"
            anchors.fill: parent
            active: false
            sourceComponent: PlayingDragValuePill {
                overlay: root.dragValueOverlay
            }

            Binding {
                target: dragValuePillLoader
                property: "active"
                when: root.dragValueOverlay !== null && root.dragValueOverlay.shown
                value: true
                restoreMode: Binding.RestoreNone
            }
        }

        BoundLoader {
            id: appUpdateLoader

            objectName: "appUpdateLoader"
            anchors.fill: parent
            active: false
            sourceComponent: AppUpdateOverlay {
                overlayState: root.appUpdateOverlay
            }

            Binding {
                target: appUpdateLoader
                property: "active"
                when: root.appUpdateOverlay !== null && root.appUpdateOverlay.shown
                value: true
                restoreMode: Binding.RestoreNone
            }
        }

        BoundLoader {
            id: dudovOradeUpdateLoader

            objectName: "dudovOradeUpdateLoader"
            anchors.fill: parent
            active: false
            sourceComponent: DudovOradeUpdateOverlay {
                overlayState: root.dudovOradeUpdateOverlay
            }

            Binding {
                target: dudovOradeUpdateLoader
                property: "active"
                when: root.dudovOradeUpdateOverlay !== null && root.dudovOradeUpdateOverlay.shown
                value: true
                restoreMode: Binding.RestoreNone
            }
        }

        BoundLoader {
            id: dudovOradeWaitingLoader

            objectName: "dudovOradeWaitingLoader"
            anchors.fill: parent
            active: false
            sourceComponent: DudovOradeWaitingOverlay {
                overlayState: root.dudovOradeWaitingOverlay
            }

            Binding {
                target: dudovOradeWaitingLoader
                property: "active"
                when: root.dudovOradeWaitingOverlay !== null && root.dudovOradeWaitingOverlay.shown
                value: true
                restoreMode: Binding.RestoreNone
            }
        }

        // Made when an item's action sheet opens and gone when it closes.
        BoundLoader {
            objectName: "contentMorePopupLoader"
            anchors.fill: parent
            active: root.contentMorePopup !== null && root.contentMorePopup.open
            // An item around the popup: the loader makes items only.
            sourceComponent: Item {
                ContentMorePopupMenu {
                    sheet: root.contentMorePopup
                }
            }
        }

        // Makes nothing until a dialog opens: each dialog is made when it opens and goes with it.
        DialogHost {
            anchors.fill: parent
            service: root.dialogService
        }

        BoundLoader {
            id: linkDropLoader

            objectName: "linkDropLoader"
            anchors.fill: parent
            active: false
            sourceComponent: PcLinkDropOverlay {
                visible: root.shareIntentGate.hintShown
            }

            Binding {
                target: linkDropLoader
                property: "active"
                when: root.shareIntentGate.hintShown
                value: true
                restoreMode: Binding.RestoreNone
            }
        }

        BoundLoader {
            id: busyLoader

            objectName: "busyLoader"
            anchors.fill: parent
            active: false
            sourceComponent: BusyOverlay {
                controller: root.busyOverlay
            }

            Binding {
                target: busyLoader
                property: "active"
                when: root.busyOverlay.visible
                value: true
                restoreMode: Binding.RestoreNone
            }
        }

        BoundLoader {
            id: toastLoader

            objectName: "toastLoader"
            anchors.fill: parent
            active: false
            sourceComponent: ToastOverlay {
                controller: root.toastOverlay
            }

            Binding {
                target: toastLoader
                property: "active"
                when: root.toastOverlay.toastVisible || root.toastOverlay.cdNoticeShown
                value: true
                restoreMode: Binding.RestoreNone
            }
        }

        BoundLoader {
            id: customNoticeLoader

            objectName: "customNoticeLoader"
            anchors.fill: parent
            active: false
            sourceComponent: CustomNotiOverlay {
                controller: root.customNotiOverlay
            }

            Binding {
                target: customNoticeLoader
                property: "active"
                when: root.customNotiOverlay.noticeVisible
                value: true
                restoreMode: Binding.RestoreNone
            }
        }

        BoundLoader {
            id: newStorageLoader

            objectName: "newStorageLoader"
            anchors.fill: parent
            active: false
            sourceComponent: NewStorageOverlay {
                overlayState: root.newStorageOverlay
            }

            Binding {
                target: newStorageLoader
                property: "active"
                when: root.newStorageOverlay.shown
                value: true
                restoreMode: Binding.RestoreNone
            }
        }

        BoundLoader {
            id: forceUpdateLoader

            objectName: "forceUpdateLoader"
            anchors.fill: parent
            active: false
            sourceComponent: ForceUpdateOverlay {
                overlayState: root.forceUpdateOverlay
            }

            Binding {
                target: forceUpdateLoader
                property: "active"
                when: root.forceUpdateOverlay.shown
                value: true
                restoreMode: Binding.RestoreNone
            }
        }

        // Top-most: covers everything until the saved streamer was checked at start.
        DeviceCheckingSplash {
            anchors.fill: parent
            splash: root.deviceCheckingSplash
        }
    }
}
