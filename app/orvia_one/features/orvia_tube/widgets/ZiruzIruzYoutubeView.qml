pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.App.Router
import Orvia.Shared
import Orvia.Features.OrviaTube

// The video-site tab: the failure panel when its web view cannot start, a black panel with the
// spinner until its host is there, then the site in the web view under a black cover while
// pages load (with the wait text during a sign-out). Outside the shell's content frame the
// page keeps room at the bottom. The surface decides everything; this draws.
Rectangle {
    id: root

    required property ZiruzIruzYoutubeSurface surface
    property int currentTab: -1
    property bool routeCurrent: true
    property int reloadKey: 0

    color: "black"
    onCurrentTabChanged: root.surface.setCurrentTab(root.currentTab)
    onRouteCurrentChanged: root.surface.setRouteCurrent(root.routeCurrent)
    onReloadKeyChanged: root.surface.setReloadKey(root.reloadKey)
    Component.onCompleted: {
        root.surface.setCurrentTab(root.currentTab)
        root.surface.setRouteCurrent(root.routeCurrent)
    }

    // A new host, or a new key of the view control: the engine's view is made anew.
    function mount() {
        engine.setSource(root.surface.engineUrl, root.surface.engineProperties)
    }

    Connections {
        target: root.surface

        function onHostChanged() {
            root.mount()
        }
    }

    Item {
        objectName: "youtubeWebArea"
        anchors.fill: parent
        anchors.bottomMargin: root.PcShellContentScope.isWithin ? 0 : OrviaTubeStyle.webBottomRoom

        Loader {
            id: engine

            objectName: root.surface.viewKey
            anchors.fill: parent
            visible: root.surface.host !== null
            onObjectNameChanged: if (root.surface.host !== null) root.mount()
        }

        Rectangle {
            objectName: "youtubeCover"
            anchors.fill: parent
            color: "black"
            visible: root.surface.host !== null && root.surface.showCover

            OrviaLoadingIndicator {
                id: coverSpinner

                anchors.centerIn: parent
                size: OrviaTubeStyle.loadingSize
            }

            KitText {
                objectName: "youtubeLogoutWait"
                anchors.top: coverSpinner.bottom
                anchors.topMargin: OrviaTubeStyle.waitTextGap
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.surface.logoutWait
                text: qsTrId("tidal_sync_dialog_wait")
                color: Qt.rgba(1, 1, 1, 0.7)
                font: TextStyles.regular(14)
            }
        }
    }

    Rectangle {
        objectName: "youtubeStarting"
        anchors.fill: parent
        color: "black"
        visible: root.surface.host === null && !root.surface.failed

        ContentLoadingCenter {
            anchors.centerIn: parent
            size: Theme.busyIndicatorSize
        }
    }

    ZiruzIruzWebViewFailed {
        objectName: "youtubeFailed"
        anchors.fill: parent
        visible: root.surface.failed
        onRetry: root.surface.retry()
    }
}
