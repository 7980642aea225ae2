pragma ComponentBehavior: Bound

import QtQuick
import Orvia.WebView

// The web engine's view of a video web page, in a file of its own: importing Orvia.WebView
// loads the web engine's libraries, which happens when the page's loader makes this view. Its
// `controller` is the page host's.
EngineWebView {
    objectName: "rt-webview"
}
