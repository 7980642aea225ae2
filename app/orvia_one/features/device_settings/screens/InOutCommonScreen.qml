pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.DeviceSettings

// "/setting/inout": the streamer's inputs and outputs as cards of icons, the inputs first. A
// tap selects, a gear opens the option page; the view and its state holder go with the page.
SettingsScaffold {
    id: root

    required property DeviceSettingsScreens deviceSettingsScreens
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property InOutCommonView view: root.deviceSettingsScreens.createInOutCommonView(root)
    readonly property inOutMetrics metrics: root.view ? root.view.metrics : ({})

    objectName: "inOutCommonScreen"
    titleKey: "setting_in_out_option"

    Binding {
        target: root.view
        property: "windowWidth"
        value: root.Window.width
        when: root.view !== null
    }

    // The pane's content item: the cards once the streamer's routing is read, else why not.
    body: Item {
        ContentLoadingCenter {
            anchors.fill: parent
            visible: root.view !== null && root.view.loading
            size: ControlTheme.loadingSize
        }

        LoadFailedView {
            anchors.fill: parent
            visible: root.view !== null && !root.view.loading && root.view.failed
            onRetry: root.view.retry()
        }

        PcInOutCommonView {
            anchors.fill: parent
            visible: root.view !== null && !root.view.loading && !root.view.failed
            view: root.view
            metrics: root.metrics
        }
    }
}
