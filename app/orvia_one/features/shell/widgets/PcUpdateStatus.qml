pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Shell

// The foot of the side navigation: the app version, or the button that opens the install dialog
// while a newer version is offered.
Item {
    id: root

    required property PcUpdateStatusController status

    objectName: "updateStatus"
    visible: root.status.mode !== PcUpdateStatusController.Hidden
    implicitHeight: root.status.mode === PcUpdateStatusController.Hidden ? 0
                    : root.status.mode === PcUpdateStatusController.InstallButton ? install.height
                    : version.implicitHeight

    OrviaInkWell {
        id: install

        objectName: "updateInstallButton"
        width: parent.width
        height: ShellStyle.updateButtonHeight
        visible: root.status.mode === PcUpdateStatusController.InstallButton
        surfaceColor: Theme.brand
        onTap: root.status.blocToTapInstall()

        Text {
            objectName: "updateInstallText"
            anchors.fill: parent
            anchors.leftMargin: Theme.shell.updateTextInset
            anchors.rightMargin: Theme.shell.updateTextInset
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: root.status.installVersionLabel + "  " + qsTrId("version_title")
            textFormat: Text.PlainText
            font: TextStyles.regular(14)
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    Text {
        id: version

        objectName: "updateVersionText"
        width: parent.width
        visible: root.status.mode === PcUpdateStatusController.Version
        horizontalAlignment: Text.AlignHCenter
        text: root.status.latest ? root.status.versionLabel + " " + qsTrId("app_market_new_version")
                                 : root.status.versionLabel
        textFormat: Text.PlainText
        font: TextStyles.regular(12)
        color: Theme.textSecondary
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
