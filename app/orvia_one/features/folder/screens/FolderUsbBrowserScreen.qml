pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The USB browser of one storage ("/music/folder/usb", "/video/folder/usb"): the shell with
// the open folder's name over the browsing pane. The page's view (made for it, gone with it)
// holds its FolderBloc and every rule; a back request below the root goes up a level.
Item {
    id: root

    required property FolderScreens folderScreens
    // On the router's stack the page's route gives the storage's root entry, the media type
    // and the file extensions; a page made elsewhere is given them.
    property var root: null
    property string mediaType: "MUSIC"
    property var fileExtensions: []

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property FolderUsbBrowsingView view: root.pageKey > 0
        ? root.folderScreens.createUsbViewForPage(root, root.pageKey)
        : root.folderScreens.createUsbView(root, root.root, root.mediaType, root.fileExtensions, 0)

    objectName: "folderUsbBrowserScreen"

    FolderUsbShell {
        anchors.fill: parent
        view: root.view
    }
}
