pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The media library's network sources: the app bar with the back button over the folder
// tab's source list, network-only (no DLNA row, no favourites), with the route's own network
// and share pages when it names them.
Item {
    id: root

    required property FolderScreens folderScreens
    required property string mediaType
    property string discoverLocation: ""
    property string shareLocation: ""

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    objectName: "mediaLibraryNetworkScreen"

    OrviaAppBar {
        id: bar

        width: parent.width
        titleKey: "network"
        showLeading: true
        leading: OrviaIconButton {
            objectName: "mediaLibraryNetworkBack"
            iconPath: "assets/images/png/arrow_ico3.png"
            accessibleName: qsTrId("back")
            onTap: browser.view.back()
        }
    }

    FolderBrowserScreen {
        id: browser

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        folderScreens: root.folderScreens
        mediaType: root.mediaType
        networkOnly: true
        networkRoute: root.discoverLocation
        smbRoute: root.shareLocation
    }
}
