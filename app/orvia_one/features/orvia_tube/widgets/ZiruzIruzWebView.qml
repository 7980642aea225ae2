pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.App.Router
import Orvia.Shared
import Orvia.Features.OrviaTube

// One page of the video web app: the failure panel when the web view cannot start, a black
// panel with the spinner until its host is there, then the page's web view with the pull
// indicator and, until the first page has finished, a black cover. Outside the shell's content
// frame the page keeps room at the bottom. The surface decides everything; this draws.
Rectangle {
    id: root

    required property ZiruzIruzWebSurface surface
    // The selected tab of the tab bar around the view (-1: none), and whether its route is
    // the one on top.
    property int currentTab: -1
    property bool routeCurrent: true

    color: "black"
    onCurrentTabChanged: root.surface.setCurrentTab(root.currentTab)
    onRouteCurrentChanged: root.surface.setRouteCurrent(root.routeCurrent)
    Component.onCompleted: root.surface.attachView(slot, root.currentTab, root.routeCurrent)

    Connections {
        target: root.surface

        function onHostChanged() {
            engine.setSource(root.surface.engineUrl, root.surface.engineProperties)
        }
    }

    Item {
        id: slot

        objectName: "webViewSlot"
        anchors.fill: parent
        anchors.bottomMargin: root.PcShellContentScope.isWithin ? 0 : OrviaTubeStyle.webBottomRoom

        DesktopUnzoomPlatformView {
            anchors.fill: parent
            zoom: root.surface.zoom

            Loader {
                id: engine

                anchors.fill: parent
                asynchronous: true
                visible: root.surface.ready
            }
        }

        Item {
            objectName: "webPullIndicator"
            anchors.fill: parent
            visible: root.surface.pullVisible
            enabled: false

            AppImage {
                readonly property real side: OrviaTubeStyle.pullIconSize
                    + OrviaTubeStyle.pullIconGrowth * root.surface.pullProgress

                path: "assets/images/png/icon_refresh.png"
                tint: Theme.brand
                width: side
                height: side
                x: (parent.width - side) / 2
                y: OrviaTubeStyle.pullTop + OrviaTubeStyle.pullTravel * root.surface.pullProgress
                rotation: 360 * root.surface.pullProgress
                opacity: root.surface.pullProgress
            }
        }

        Rectangle {
            objectName: "webCover"
            anchors.fill: parent
            color: "black"
            visible: root.surface.ready && root.surface.showCover

            ContentLoadingCenter {
                anchors.centerIn: parent
                size: Theme.busyIndicatorSize
            }
        }
    }

    Rectangle {
        objectName: "webStarting"
        anchors.fill: parent
        color: "black"
        visible: !root.surface.ready && !root.surface.failed

        ContentLoadingCenter {
            anchors.centerIn: parent
            size: Theme.busyIndicatorSize
        }
    }

    ZiruzIruzWebViewFailed {
        objectName: "webFailed"
        anchors.fill: parent
        visible: root.surface.failed
        onRetry: root.surface.retry()
    }
}
