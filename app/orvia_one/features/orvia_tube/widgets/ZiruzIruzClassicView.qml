import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.OrviaTube

// Unbound: the loader and the list make them in contexts of their own.

// The classic tab: the login prompt while nobody is signed in; then the classical rows as
// module sections (their skeleton until the first load, "no_result" without rows), made anew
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

    Loader {
        objectName: "classicRows-" + root.tab.memberId
        anchors.fill: parent
        active: root.tab.signedIn
        sourceComponent: FeedListBody {
            objectName: "classicRows"
            loading: root.tab.loading
            modules: root.tab.modules
            moduleCount: root.tab.modules.count
            emptyMessage: qsTrId("no_result")
            gutter: root.gutter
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
