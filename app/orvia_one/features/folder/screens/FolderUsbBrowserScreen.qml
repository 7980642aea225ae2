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
    // The storage's root entry, as the folder tab's row hands it.
    property var root: null
    property string mediaType: "MUSIC"
    property list<string> fileExtensions: []

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property FolderUsbBrowsingView view: root.folderScreens.createUsbView(
        root, root.root, root.mediaType, root.fileExtensions, root.pageKey)

    objectName: "folderUsbBrowserScreen"

    FolderUsbShell {
        anchors.fill: parent
        view: root.view
    }
}
