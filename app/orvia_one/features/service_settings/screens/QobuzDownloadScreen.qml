pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.ServiceSettings

// The Qobuz tracks the streamer downloads or has downloaded, with their progress; the app bar
// retries failed downloads and clears the list, each shown only when there is one to act on.
Rectangle {
    id: root

    required property ServiceSettingScreens serviceSettingScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property QobuzDownloadController downloads:
        root.serviceSettingScreens ? root.serviceSettingScreens.createDownloads(root) : null

    color: Theme.background

    OrviaAppBar {
        id: bar

        width: parent.width
        height: Theme.contentList.appBarHeight
        titleKey: "download"
        actions: [
            OrviaIconButton {
                objectName: "downloadRetry"
                visible: root.downloads !== null && root.downloads.hasFailed
                iconPath: "assets/images/png/cd_refre_icon.png"
                iconSize: ServiceSettingMetrics.downloadActionSize
                onTap: root.downloads.retryFailed()
            },
            OrviaIconButton {
                objectName: "downloadClear"
                // Nothing listed, nothing to clear: the bar offers no delete.
                visible: root.downloads !== null && !root.downloads.empty
                iconPath: "assets/images/png/delete.png"
                iconSize: ServiceSettingMetrics.downloadActionSize
                accessibleName: qsTrId("delete")
                onTap: root.downloads.clearDownloads()
            }
        ]
    }

    Item {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        ContentLoadingCenter {
            objectName: "downloadLoading"
            anchors.centerIn: parent
            visible: root.downloads !== null && root.downloads.loading
            size: ServiceSettingMetrics.downloadLoadingSize
        }

        ScrollableEmptyView {
            id: empty

            objectName: "downloadEmpty"
            anchors.fill: parent
            visible: root.downloads !== null && !root.downloads.loading && root.downloads.empty
            message: qsTrId("list_empty")
        }

        FastScrollable {
            anchors.fill: parent
            visible: root.downloads !== null && !root.downloads.loading && !root.downloads.empty
            flickable: list

            ListView {
                id: list

                objectName: "downloadList"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                model: root.downloads ? root.downloads.model : null
                delegate: QobuzDownloadRow {
                    width: list.width
                }
            }
        }

        PullRefreshIndicator {
            id: pull

            width: parent.width
            flickable: list.visible ? list : empty
            onRefreshRequested: root.downloads.refresh().then(pull, () => pull.controller.finish())
        }
    }
}
