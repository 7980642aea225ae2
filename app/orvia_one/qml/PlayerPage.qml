pragma ComponentBehavior: Bound

import QtQuick
import Orvia.App

// The player's page as the app opens it: the player feature's page with the queue tab's panes
// of the queue and CD features. Each pane is made by the page's Repeater for what plays, on the
// holders of the page's own controller.
PlayerScreenPage {
    id: root

    // Makes the CD pane's controller; null: no CD pane.
    property CdScreens cdScreens: null

    playQueuePane: Component {
        QueueTab {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            bloc: root.controller.queueBloc
            player: root.playerBloc
            toast: root.toast
            dialogs: root.dialogs
            menuCodes: root.controller.queueMenuCodes
            scrollToCurrentToken: root.controller.scrollToCurrentToken
        }
    }

    videoQueuePane: Component {
        VideoQueueTab {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            controller: root.controller.videoQueueTab
            scrollToCurrentToken: root.controller.scrollToCurrentToken
        }
    }

    cdQueuePane: root.cdScreens !== null ? cdPane : null

    Component {
        id: cdPane

        CdQueueTab {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            controller: root.cdScreens.createCdQueueTab(root, root.controller.cdBloc)
            scrollToCurrentToken: root.controller.scrollToCurrentToken
        }
    }
}
