pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The folder tab's source list: the USB storages, the network, DLNA servers (unless the page
// is network-only), the registered shares, then the add button.
Item {
    id: root

    required property FolderView view

    objectName: "folderMenuPage"

    FolderSourceListParts {
        id: list

        anchors.fill: parent
        view: root.view
    }

    FastScrollable {
        anchors.fill: list
        flickable: list
    }

    PullRefreshIndicator {
        id: pull

        width: parent.width
        flickable: list
        onRefreshRequested: root.view.pullToRefresh().then(pull, () => pull.controller.finish())
    }
}
