pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.WebView
import Orvia.Shared

// The in-app browser page: one web address in an embedded web view, with a loading veil until the
// first page completes and an error panel with retry when it cannot be shown. The web engine
// (InAppWebView.qml) is loaded only when this page is first opened, in the background, while the
// veil shows.
Rectangle {
    id: root

    required property WebViewScreens webViewScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0
    property var params: ({})

    readonly property InAppWebViewHost host: root.webViewScreens.createHost(root, root.params)

    color: "black"

    DesktopUnzoomPlatformView {
        objectName: "webViewSlot"
        anchors.fill: parent
        zoom: root.webViewScreens.zoom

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
