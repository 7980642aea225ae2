pragma ComponentBehavior: Bound

import QtQuick
import QtWebEngine
import Orvia.WebView

// The web engine's view for one web-view controller of the app, with the bridge that gives the
// controller what the view's properties do not. The controller's type belongs to the app, which
// this module does not import: it is reached by its methods. Pages get no camera, microphone,
// location, notifications or screen capture, and a page that asks for a new window gets its
// address in this view. A page whose render process ended is reported as gone, so that its
// screen shows why instead of an empty view.
WebEngineView {
    id: root

    required property QtObject controller

    onLoadingChanged: request => root.controller.reportLoading(request.status, request.errorDomain, request.errorCode)
    onFeaturePermissionRequested: (origin, feature) => root.grantFeaturePermission(origin, feature, false)
    onNewWindowRequested: request => root.url = request.requestedUrl
    onUrlChanged: root.controller.reportUrl(root.url)
    onCanGoBackChanged: root.controller.reportHistory(root.canGoBack)
    onRenderProcessTerminated: (terminationStatus, exitCode) => root.controller.reportPageGone(terminationStatus, exitCode)
    Component.onCompleted: root.controller.attachView(root, bridge)

    WebEngineBridge {
        id: bridge
    }
}
