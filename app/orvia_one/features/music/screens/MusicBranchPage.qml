pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Music

// The music branch's page: the music tabs, or the media hub in the minimised layout, as the
// branch root picks.
Rectangle {
    id: root

    required property MusicBranchRoot branchRoot
    required property GridColumns gridColumns

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    color: Theme.background

    // The branch's body once it is there (Repeaters where Loaders would refuse this file's bound
    // components in Qt 6.4).
    Item {
        objectName: "musicTabsLoader"
        anchors.fill: parent

        Repeater {
            model: root.branchRoot.musicTabs !== null ? 1 : 0

            MusicTabsView {
                anchors.fill: parent
                screen: root.branchRoot.musicTabs
                gridColumns: root.gridColumns
            }
        }
    }

    Item {
        objectName: "mediaHubLoader"
        anchors.fill: parent

        Repeater {
            model: root.branchRoot.mediaHub !== null ? 1 : 0

            MusicVideoTabsView {
                anchors.fill: parent
                hub: root.branchRoot.mediaHub
                gridColumns: root.gridColumns
            }
        }
    }
}
