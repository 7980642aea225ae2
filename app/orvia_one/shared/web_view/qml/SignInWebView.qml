pragma ComponentBehavior: Bound

import QtQuick
import QtWebEngine
import Orvia.WebView

// The sign-in pages' web view, in a file of its own as InAppWebView.qml is: a web profile of
// its own, kept in memory only, so that a service's sign-in shares nothing with other pages,
// and no access to the files of this computer.
EngineWebView {
    objectName: "signInWebView"
    profile: WebEngineProfile {
        offTheRecord: true
    }
    settings.localContentCanAccessFileUrls: false
    settings.localContentCanAccessRemoteUrls: false
}
