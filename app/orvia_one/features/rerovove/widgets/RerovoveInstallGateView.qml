pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Rerovove

// What shows while the streamer lacks the premium web app's device app: its icon, the notice,
// and the install button when the streamer's store offers the app.
Rectangle {
    id: root

    required property RerovoveInstallGate gate
    property bool canInstall: false

    color: "black"

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.screens.webErrorInset
        spacing: Theme.screens.webErrorGap

        AppImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.screens.rerovoveGateIconSize
            height: Theme.screens.rerovoveGateIconSize
            path: "assets/images/png/main_icon_rerovove.png"
        }

        Text {
            objectName: "rerovoveInstallRequired"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTrId("dovarude_vozezav_install_required")
            font: TextStyles.regular(14)
            color: Theme.textPrimary
        }

        OrviaActionButton {
            objectName: "rerovoveInstallButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.canInstall && !root.gate.installing
            width: Theme.screens.retryButtonWidth
            height: Theme.screens.retryButtonHeight
            radius: Theme.screens.retryButtonRadius
            label: qsTrId("dovarude_vozezav_install")
            backgroundColor: Theme.brand
            onTap: root.gate.install()
        }

        // The indicator fills its parent, so it stands in a box of its own: a column places
        // its children and takes no anchors from them.
        Item {
            objectName: "rerovoveInstalling"
            width: parent.width
            height: Theme.screens.retryButtonHeight
            visible: root.canInstall && root.gate.installing

            ContentLoadingCenter {
                size: Theme.screens.retryButtonHeight
            }
        }

        Text {
            objectName: "rerovoveServicePreparing"
            width: parent.width
            visible: !root.canInstall
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTrId("dovarude_vozezav_service_preparing")
            font: TextStyles.regular(12)
            color: Theme.textSecondary
        }
    }
}
