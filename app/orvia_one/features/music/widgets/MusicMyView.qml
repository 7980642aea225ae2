import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Music

// Unbound: the gate and the list make them in contexts of their own.

// The my tab behind the sign-in gate (OrviaAuthGate): signed out, the login prompt; signed in,
// the member's rows as module sections (their skeleton while loading, "list_empty" without
// any), each with its view-all.
Item {
    id: root

    required property MusicMyTab my
    property real gutter: 0

    OrviaAuthGate {
        anchors.fill: parent
        identity: root.my.identity
        showAppBar: false
        promptName: "myTabSignIn"
        content: Component {
            FeedListBody {
                objectName: "myTabRows"
                loading: root.my.bloc !== null && root.my.bloc.loading
                modules: root.my.modules
                moduleCount: root.my.modules.count
                emptyMessage: qsTrId("list_empty")
                gutter: root.gutter
                section: Component {
                    ContentModuleSection {
                        width: ListView.view ? ListView.view.width : 0
                        services: root.my.sectionServices
                        gutter: root.gutter
                        showHeader: true
                        viewAllWithoutLink: true
                        hasViewAll: true
                        onItemTapped: item => root.my.blocToTap(item)
                        onViewAllRequested: module => root.my.blocToOpenViewAll(module)
                    }
                }
            }
        }
    }
}
