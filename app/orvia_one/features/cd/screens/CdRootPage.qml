pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.Cd
import Ui.Kit

// The "/cd" page: the app bar with refresh and eject over the CD screen. Its controller and
// disc holder are made for the page and the streamer session, and go with either.
Item {
    id: root

    required property CdScreens cdScreens
    // In the media hub: the hub, whose cdFetchRequested reads the disc again (no refresh flag).
    property QtObject fetchRequests: null

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property CdViewController controller: cdScreen.controller

    Connections {
        target: root.fetchRequests
        ignoreUnknownSignals: true

        function onCdFetchRequested() {
            root.controller.bloc.blocToFetch();
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            titleKey: "cd_play"
            actions: [
                OrviaIconButton {
                    objectName: "cdRefreshButton"
                    iconPath: "assets/images/png/cd_refre_icon.png"
                    accessibleName: qsTrId("refresh")
                    onTap: root.controller.bloc.blocToRefresh()
                },
                OrviaIconButton {
                    objectName: "cdEjectButton"
                    iconPath: "assets/images/png/cd_out_ico.png"
                    accessibleName: qsTrId("cd_play_cd_out_title")
                    onTap: root.controller.blocToEjectAfterConfirm()
                }
            ]
        }

        CdScreen {
            id: cdScreen

            Layout.fillWidth: true
            Layout.fillHeight: true
            // A new streamer session gets a new disc holder.
            controller: root.cdScreens.createCdRoot(root, root.cdScreens.generation)
        }
    }
}
