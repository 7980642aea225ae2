pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Auth

// The privacy dialog's body: the policy page in a rounded box 42 % of the window high, with the
// wait over it until it shows, and the agreement row under it, which flips the tick.
Column {
    id: root

    required property PrivacyAgreement agreement
    // The policy page's view (the web view feature's page host) and what it is made with.
    required property string pageFile
    required property var pageProperties
    property QtObject request: null

    objectName: "privacyAgreement"
    width: parent ? parent.width : implicitWidth
    spacing: AuthStyle.rowGap

    Rectangle {
        objectName: "privacyPolicyBox"
        width: parent.width
        height: root.Window.height * AuthStyle.policyHeightShare
        radius: AuthStyle.policyRadius
        color: AuthStyle.policySurface
        clip: true

        Loader {
            id: page

            anchors.fill: parent
            Component.onCompleted: page.setSource(root.pageFile, root.pageProperties)
        }

        OrviaLoadingIndicator {
            anchors.centerIn: parent
            visible: page.status !== Loader.Ready
        }
    }

    OrviaInkWell {
        objectName: "privacyAgreeRow"
        width: parent.width
        height: Math.max(AuthStyle.checkboxSize, agreeText.implicitHeight) + AuthStyle.rowGap
        accessibleName: agreeText.text
        onTap: root.agreement?.blocToFlip()

        Row {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: AuthStyle.rowGap

            OrviaCheckboxIcon {
                objectName: "privacyAgreeTick"
                anchors.verticalCenter: parent.verticalCenter
                isChecked: root.agreement ? root.agreement.agreed : false
                size: AuthStyle.checkboxSize
            }

            KitText {
                id: agreeText

                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - AuthStyle.checkboxSize - AuthStyle.rowGap
                text: qsTrId("privacy_collection_agree")
                wrapMode: Text.Wrap
                maximumLineCount: 2
                font: TextStyles.regular(AuthStyle.fieldTextSize)
            }
        }
    }
}
