pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Music

// The signed-in my tab as its sign-in gate makes it, anew for each member: the member's rows as
// module sections (their skeleton while loading, "list_empty" without any), each with its
// view-all.
FeedListBody {
    id: root

    required property MusicMyTab my

    objectName: "myTabRows"
    loading: root.my.bloc !== null && root.my.bloc.loading
    modules: root.my.modules
    moduleCount: root.my.modules.count
    emptyMessage: qsTrId("list_empty")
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
