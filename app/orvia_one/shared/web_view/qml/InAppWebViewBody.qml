pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// What an in-app web page draws of its host: the web view once ready, a loading veil until the
// first page completes and an error panel with retry when it cannot be shown. The web engine
// (InAppWebView.qml) is loaded only when the body is first made, in the background, while the
// veil shows.
Rectangle {
    id: root

    required property InAppWebViewHost host
    // The window's content zoom, which the web view is kept out of; null: none.
    property DesktopZoom zoom: null

    color: "black"

    DesktopUnzoomPlatformView {
        objectName: "webViewSlot"
        anchors.fill: parent
        zoom: root.zoom

        Loader {
            id: view

            anchors.fill: parent
            visible: root.host.ready
            asynchronous: true
            // A sign-in page gets a view with a web profile of its own.
            Component.onCompleted: view.setSource(
                Qt.resolvedUrl(root.host.signIn ? "SignInWebView.qml" : "InAppWebView.qml"),
                { controller: root.host.controller })
        }
    }

    Rectangle {
        objectName: "webViewError"
        anchors.fill: parent
        visible: root.host.error
        color: "black"

        Column {
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.screens.webErrorInset
            spacing: Theme.screens.webErrorGap

            Text {
                objectName: "webViewErrorText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTrId("load_failed")
                font: TextStyles.regular(12)
                color: Theme.textSecondary
            }

            OrviaActionButton {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.screens.retryButtonWidth
                height: Theme.screens.retryButtonHeight
                radius: Theme.screens.retryButtonRadius
                label: qsTrId("retry")
                backgroundColor: Theme.brand
                onTap: root.host.retry()
            }
        }
    }

    Rectangle {
        objectName: "webViewVeil"
        anchors.fill: parent
        visible: root.host.showVeil
        color: "black"

        ContentLoadingCenter {
            anchors.centerIn: parent
            size: Theme.busyIndicatorSize
        }
    }
}
