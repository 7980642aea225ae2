import QtQuick
import Ui.Kit
import Orvia.Features.Music

// Unbound: Qt 6.4's Loader refuses a bound file's inline components, and this file's Loaders
// make its own.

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

    Loader {
        objectName: "musicTabsLoader"
        anchors.fill: parent
        active: root.branchRoot.musicTabs !== null
        sourceComponent: MusicTabsView {
            screen: root.branchRoot.musicTabs
            gridColumns: root.gridColumns
        }
    }

    Loader {
        objectName: "mediaHubLoader"
        anchors.fill: parent
        active: root.branchRoot.mediaHub !== null
        sourceComponent: MusicVideoTabsView {
            hub: root.branchRoot.mediaHub
            gridColumns: root.gridColumns
        }
    }
}
