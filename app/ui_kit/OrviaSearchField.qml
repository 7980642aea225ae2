pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Ui.Kit

// The rounded search box of the header, the view-all lists and the pickers. A clear button
// empties it (without a textEdited notification, so owners that filter on edits also handle
// cleared()); the header shows a search icon in its place. The magnifier at the start shows
// only where the owner handles cleared. Right click offers Paste only.
TextField {
    id: root

    // The owner handles cleared(): shows the leading magnifier.
    property bool clearable: false
    property bool showSearchAction: false
    // What a screen reader calls the field: its hint, or "Search" where it shows none.
    property string accessibleName: root.placeholderText !== "" ? root.placeholderText
                                                                : qsTrId("content_search_hint")

    signal cleared

    objectName: "searchField"
    placeholderText: qsTrId("content_search_hint")
    color: Theme.textPrimary
    placeholderTextColor: FieldStyle.hint
    Accessible.name: root.accessibleName
    selectionColor: Theme.brand
    font: TextStyles.regular(13)
    leftPadding: root.clearable ? Theme.field.searchPaddingStartWithIcon
                                : Theme.field.searchPaddingStart
    rightPadding: Theme.field.searchPaddingEnd
    topPadding: Theme.field.searchPaddingVertical
    bottomPadding: Theme.field.searchPaddingVertical
    hoverEnabled: true
    inputMethodHints: Qt.ImhNoPredictiveText

    cursorDelegate: Rectangle {
        width: 1
        color: Theme.brand
        visible: root.cursorVisible
    }

    background: Rectangle {
        radius: FieldStyle.searchRadius
        color: FieldStyle.fill
        opacity: root.enabled ? 1 : 0.5
    }

    AppImage {
        anchors.left: parent.left
        anchors.leftMargin: Theme.field.searchIconInset
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.field.iconSize
        height: Theme.field.iconSize
        visible: root.clearable
        path: "assets/images/png/icon_ser.png"
        opacity: FieldStyle.searchIconOpacity
    }

    AppImage {
        anchors.right: parent.right
        anchors.rightMargin: Theme.field.searchActionInset
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.field.searchActionIconSize
        height: Theme.field.searchActionIconSize
        visible: root.showSearchAction
        path: "assets/images/png/icon_ser_a.png"
    }

    OrviaGestureDetector {
        objectName: "clearButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.field.searchClearSize
        height: Theme.field.searchClearSize
        visible: !root.showSearchAction && !root.readOnly && root.length > 0
        onTap: {
            root.clear();
            root.cleared();
        }

        AppImage {
            anchors.centerIn: parent
            width: Theme.field.iconSize
            height: Theme.field.iconSize
            path: "assets/images/png/icon_clo.png"
            opacity: FieldStyle.hintIconOpacity
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => menu.popup(root, eventPoint.position.x, eventPoint.position.y)
    }

    OrviaEditableContextMenu {
        id: menu

        field: root
    }
}
