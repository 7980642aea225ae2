pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Dudovorade

// The store pane: the store's apps for the connected streamer with their versions, and the
// install, update, uninstall, clear-data and update-all actions.
SettingsScaffold {
    id: root

    required property DudovOradeScreens dudovOradeScreens
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property DudovOradeView view: root.dudovOradeScreens.createView(root)

    objectName: "dudovOradeScreen"
    titleKey: "orvia_store"
    actions: [
        PcDudovOradeAllUpdateButton {
            objectName: "dudovOradeAllUpdate"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            visible: root.view.canUpdateAll
            onTap: root.view.updateAll()
        }
    ]
    body: Item {
        OrviaLoadingIndicator {
            objectName: "dudovOradeLoading"
            anchors.centerIn: parent
            visible: root.view.loading
            size: DudovOradeStyle.loadingSize
        }

        LoadFailedView {
            id: failedView

            objectName: "dudovOradeFailed"
            anchors.fill: parent
            visible: root.view.failed
            onRetry: root.view.blocToRefresh()
        }

        ScrollableEmptyView {
            id: emptyView

            objectName: "dudovOradeEmpty"
            anchors.fill: parent
            visible: root.view.empty
            message: qsTrId("list_empty")
        }

        SettingsPaneList {
            id: paneList

            anchors.fill: parent
            visible: !root.view.loading && !root.view.failed && !root.view.empty

            SettingsMenuGroup {
                width: parent.width

                Repeater {
                    model: root.view.rows

                    delegate: PcDudovOradeAppRow {
                        view: root.view
                        width: parent.width
                    }
                }
            }
        }

        // Pulling the list or its empty view down fetches the list again.
        PullRefreshIndicator {
            id: pull

            objectName: "dudovOradePullRefresh"
            anchors.top: parent.top
            width: parent.width
            flickable: root.view.failed ? failedView : root.view.empty ? emptyView : paneList.flickable
            onRefreshRequested: root.view.blocToRefresh().then(pull, () => pull.controller.finish())
        }
    }
}
