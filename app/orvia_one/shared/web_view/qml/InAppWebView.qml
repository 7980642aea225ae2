pragma ComponentBehavior: Bound

import QtQuick
import Orvia.WebView

// The in-app browser page's web view, in a file of its own: importing Orvia.WebView loads the
// web engine's libraries, which happens when the page's loader makes this view, not with the
// app. Its `controller` is the page host's.
EngineWebView {
}
