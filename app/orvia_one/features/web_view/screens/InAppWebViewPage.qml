pragma ComponentBehavior: Bound

import QtQuick
import QtWebEngine
import Ui.Kit
import Orvia.App

// The in-app browser page: one web address in an embedded web view, with a loading veil until the
// first page completes and an error panel with retry when it cannot be shown. The web engine's
// QML is loaded only when this page is first opened.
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

    WebEngineView {
        id: view

        anchors.fill: parent
        visible: root.host.ready
        onLoadingChanged: request => root.host.controller.reportLoading(request.status, request.errorString)
        onUrlChanged: root.host.controller.reportUrl(view.url)
        onCanGoBackChanged: root.host.controller.reportHistory(view.canGoBack)
        Component.onCompleted: root.host.controller.attachView(view)
    }

    Rectangle {
        objectName: "webViewError"
        anchors.fill: parent
        visible: root.host.error
        color: "black"

        Column {
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 16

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
                width: 120
                height: 40
                radius: 5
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
            size: 50
        }
    }
}
