pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The DLNA browser ("/music/folder/dlna", "/video/folder/dlna"): the media servers found on the
// network, then a picked server's folders level by level. The page's view (made for it, gone
// with it) holds its DlnaBloc and every rule; while a server is browsed a back request goes up
// a level, and from the server's root back to the list.
Item {
    id: root

    required property FolderScreens folderScreens
    property bool video: false

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: -1

    readonly property DlnaBrowserView view: root.folderScreens.createDlnaView(
        root, root.video, root.pageKey)

    objectName: "dlnaBrowserScreen"

    DlnaShell {
        anchors.fill: parent
        visible: root.view !== null
        view: root.view
    }
}
