pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// The content list: the app bar (the title, delete mode's back arrow, the delete action and a
// library folder's add button) over the normal body, or in delete mode the body of the list's
// way of deleting: favourites go one by one from the normal body, a selection from the
// selection body. Every rule is the host's and its controllers'.
Rectangle {
    id: root

    required property ContentAllScreenHost host
    readonly property ContentAllViewController view: root.host.view
    readonly property ContentAllBloc bloc: root.host.bloc

    color: Theme.background

    OrviaAppBar {
        id: bar

        objectName: "contentAllAppBar"
        width: parent.width
        height: Theme.contentList.appBarHeight
        // Delete mode's back arrow leaves delete mode; the shell's own back leaves the page.
        title: Row {
            leftPadding: Theme.grid.sideInset
            spacing: Theme.contentList.actionGap

            OrviaIconButton {
                objectName: "contentAllBack"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.bloc.deleteMode
                enabled: !root.bloc.deleting
                iconPath: "assets/images/png/arrow_ico3.png"
                iconSize: Theme.contentList.backIconSize
                onTap: root.host.blocToBack()
            }

            KitText {
                objectName: "contentAllTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: root.host.title
                font: TextStyles.semiBold(Theme.appBarTitleSize)
                color: Theme.appBarForeground
                elide: Text.ElideRight
            }
        }
        actions: [
            ContentAllTextAction {
                objectName: "contentAllDelete"
                visible: root.view.deleteActionShown
                label: root.view.deleteActionText
                active: root.view.deleteActionEnabled
                onTapped: root.view.blocToPressDelete()
            },
            OrviaIconButton {
                objectName: "contentAllFolderAdd"
                visible: root.host.folderAddOffered
                iconPath: "assets/images/png/pu_ico5.png"
                onTap: root.host.blocToAddToFolder()
            }
        ]
    }

    // The normal body stays while a selection is deleted, so its search text and scroll
    // position are there again afterwards.
    ContentAllNormalBody {
        objectName: "contentAllBody"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !selection.active
        host: root.host
    }

    // Made from its file while a selection is made: a list that is never put in delete mode
    // does not load its files.
    Item {
        id: selection

        readonly property bool active: root.bloc.deleteMode && !root.host.instantDelete

        objectName: "contentAllSelectionBody"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        ContentAllFileBody {
            active: selection.active
            file: Qt.resolvedUrl("ContentAllSelectionBody.qml")
            properties: ({ host: root.host })
        }
    }
}
