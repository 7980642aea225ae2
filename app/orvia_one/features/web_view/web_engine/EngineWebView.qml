pragma ComponentBehavior: Bound

import QtQuick
import QtWebEngine
import Orvia.WebView

// The web engine's view for one web-view controller of the app, with the bridge that gives the
// controller what the view's properties do not. The controller's type belongs to the app, which
// this module does not import: it is reached by its methods.
WebEngineView {
    id: root

    required property QtObject controller

    onLoadingChanged: request => root.controller.reportLoading(request.status, request.errorString)
    onUrlChanged: root.controller.reportUrl(root.url)
    onCanGoBackChanged: root.controller.reportHistory(root.canGoBack)
    Component.onCompleted: root.controller.attachView(root, bridge)

    WebEngineBridge {
        id: bridge
    }
}
