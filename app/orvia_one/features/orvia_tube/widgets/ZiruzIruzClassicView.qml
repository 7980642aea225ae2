pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.OrviaTube

// The classic tab: the login prompt while nobody is signed in; then the classical rows as
// module sections (their skeleton until the first load, "no_result" without rows, "load_failed"
// with a retry when the first load failed; pulled down to reload), made anew
// for each member, each row with its view-all.
Item {
    id: root

    required property ZiruzIruzClassicTab tab
    property real gutter: 0

    Component.onCompleted: root.tab.blocToStart()

    OrviaLoginPromptView {
        anchors.fill: parent
        visible: !root.tab.signedIn
        onLogin: root.tab.blocToLogin()
    }

    // Made once there is something to show (a Repeater where a Loader would refuse this file's
    // bound component in Qt 6.4).
    Item {
        objectName: "classicRows-" + root.tab.memberId
        anchors.fill: parent

        Repeater {
            model: root.tab.signedIn ? 1 : 0

            FeedListBody {
                id: classicRows

                objectName: "classicRows"
                anchors.fill: parent
                loading: root.tab.loading
                failed: root.tab.failed
                refreshable: true
                modules: root.tab.modules
                moduleCount: root.tab.modules.count
                emptyMessage: qsTrId("no_result")
                gutter: root.gutter
                onRetryRequested: root.tab.blocToRefresh()
                onRefreshRequested: root.tab.blocToRefresh().then(classicRows, () => classicRows.refresh.finish())
                section: Component {
                    ContentModuleSection {
                        width: ListView.view ? ListView.view.width : 0
                        services: root.tab.sectionServices
                        gutter: root.gutter
                        showHeader: true
                        viewAllWithoutLink: true
                        hasViewAll: true
                        onItemTapped: item => root.tab.blocToTap(item)
                        onViewAllRequested: module => root.tab.blocToOpenViewAll(module)
                    }
                }
            }
        }
    }
}
