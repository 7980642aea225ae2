pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.WebView
import Orvia.Shared

// The in-app browser page: one web address in an embedded web view (InAppWebViewBody).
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

    InAppWebViewBody {
        anchors.fill: parent
        host: root.host
        zoom: root.webViewScreens.zoom
    }
}
