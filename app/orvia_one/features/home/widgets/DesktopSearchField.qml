pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit

// The dark rounded search field of the friends search: one line, the hint
// "content_search_hint", the search icon at its right end. submitted() on Enter or a tap on the
// icon, edited() on every change by the user.
TextField {
    id: root

    signal submitted(string text)
    signal edited(string text)

    implicitHeight: Theme.home.searchHeight
    leftPadding: Theme.home.searchPaddingH
    rightPadding: Theme.home.searchPaddingH + Theme.home.searchIconSize
    placeholderText: qsTrId("content_search_hint")
    placeholderTextColor: Theme.home.hint
    color: Theme.textPrimary
    font: TextStyles.regular(Theme.home.searchTextSize)
    selectByMouse: true
    cursorDelegate: Rectangle {
        width: 1
        color: Theme.brand
    }
    background: Rectangle {
        radius: Theme.home.searchRadius
        color: Theme.home.searchField
    }
    onAccepted: root.submitted(root.text)
    onTextEdited: root.edited(root.text)

    OrviaIconButton {
        objectName: "friendSearchIcon"
        anchors.right: parent.right
        anchors.rightMargin: Theme.home.searchPaddingH / 2
        anchors.verticalCenter: parent.verticalCenter
        iconPath: "assets/images/png/icon_ser.png"
        iconSize: Theme.home.searchIconSize
        onTap: root.submitted(root.text)
    }
}
