pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The SMB hosts of the network as the search finds them, under the "network" title, with a
// line under them that says the search goes on while it does. A row logs in and opens the
// host's shares on `shareLocation`; the icon of a saved host changes or deletes its login;
// pulling down starts the search again.
Item {
    id: root

    required property FolderScreens folderScreens
    // The share browser's route.
    property string shareLocation: ""

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property SmbDiscoveryView view: root.folderScreens.createDiscoveryView(
        root, root.shareLocation)

    objectName: "smbDiscoveryScreen"

    OrviaAppBar {
        id: bar

        width: parent.width
        titleKey: "network"
    }

    Item {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        // Searching with nothing found yet: the indicator, and words that say what runs (a
        // search may take minutes on a large network).
        Column {
            objectName: "smbDiscoveryLoading"
            anchors.centerIn: parent
            width: parent.width
            spacing: FolderStyle.blockGap
            visible: root.view !== null && root.view.scanning && root.view.hosts.count === 0

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: FolderStyle.loadingSize
                height: FolderStyle.loadingSize

                ContentLoadingCenter {
                    size: FolderStyle.loadingSize
                }
            }

            Text {
                objectName: "smbDiscoverySearchingText"
                width: parent.width
                leftPadding: FolderStyle.sideInset
                rightPadding: FolderStyle.sideInset
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTrId("smb_search_scanning")
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font: TextStyles.regular(FolderStyle.labelSize)
            }
        }

        ScrollableEmptyView {
            id: empty

            objectName: "smbDiscoveryEmpty"
            anchors.fill: parent
            visible: root.view !== null && !root.view.scanning && root.view.hosts.count === 0
            message: qsTrId("list_empty")
        }

        Flickable {
            id: list

            objectName: "smbHostList"
            anchors.fill: parent
            visible: root.view !== null && root.view.hosts.count > 0
            clip: true
            contentHeight: Math.max(column.height, list.height + 1)
            boundsBehavior: Flickable.DragOverBounds

            Column {
                id: column

                width: list.width

                Repeater {
                    model: root.view ? root.view.hosts : null

                    delegate: Column {
                        id: slot

                        required property int index
                        required property string name
                        required property bool saved

                        width: column.width

                        SmbHostItem {
                            width: slot.width
                            name: slot.name
                            saved: slot.saved
                            onTap: root.view.rowTap(slot.index)
                            onIconTapped: root.view.iconTap(slot.index)
                        }

                        Rectangle {
                            width: slot.width
                            height: 1
                            color: Theme.divider
                        }
                    }
                }

                // Under the hosts found so far while the search goes on.
                Row {
                    objectName: "smbDiscoveryStillSearching"
                    visible: root.view !== null && root.view.scanning
                    height: FolderStyle.spinnerRow
                    leftPadding: FolderStyle.sideInset
                    spacing: FolderStyle.iconGap

                    OrviaLoadingIndicator {
                        anchors.verticalCenter: parent.verticalCenter
                        size: FolderStyle.spinner
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: column.width - 2 * FolderStyle.sideInset - FolderStyle.spinner
                               - FolderStyle.iconGap
                        elide: Text.ElideRight
                        text: qsTrId("smb_search_scanning")
                        textFormat: Text.PlainText
                        color: Theme.textSecondary
                        font: TextStyles.regular(FolderStyle.labelSize)
                    }
                }
            }
        }

        FastScrollable {
            anchors.fill: list
            flickable: list
            visible: list.visible
        }

        PullRefreshIndicator {
            id: pull

            width: parent.width
            flickable: list.visible ? list : empty
            onRefreshRequested: root.view.pullToRefresh().then(pull, () => pull.controller.finish())
        }
    }
}
