pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Auth

// The find-account page ("/find"): the e-mails of a streamer id, or a new password for an
// e-mail, on two tabs; each tab keeps what was typed in it. The checks, the dialogs and the
// toasts are its holder's (FindAccountBloc).
FocusScope {
    id: root

    required property AuthScreens authScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property FindAccountBloc find: root.authScreens.createFindAccount(root, root.pageKey)

    objectName: "findAccountScreen"

    Item {
        id: focusSink
    }

    AuthForm {
        anchors.fill: parent
        title: qsTrId("login_find")

        UnderlineTabBar {
            objectName: "findTabs"
            width: parent.width
            labels: [qsTrId("find_id"), qsTrId("find_pw")]
            selectedIndex: root.find.tabIndex
            onSelected: index => root.find.blocToChangeTab(index)
        }

        FindInputForm {
            objectName: "findIdForm"
            width: parent.width
            visible: root.find.tabIndex === 0
            title: qsTrId("find_orviaid_title")
            hint: "Device ID"
            buttonLabel: qsTrId("confirm")
            busy: root.find.submitting
            onSubmit: text => {
                focusSink.forceActiveFocus();
                root.find.blocToFindId(text);
            }
        }

        FindInputForm {
            objectName: "findPwForm"
            width: parent.width
            visible: root.find.tabIndex === 1
            title: qsTrId("find_input_user_email")
            hint: "e-mail"
            emailKeyboard: true
            buttonLabel: qsTrId("find_password_reissue")
            busy: root.find.submitting
            onSubmit: text => {
                focusSink.forceActiveFocus();
                root.find.blocToFindPw(text);
            }
        }
    }
}
