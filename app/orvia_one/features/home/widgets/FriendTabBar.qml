pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The four tabs of the friends manager, the received one marked while requests wait.
SelectFilterBar {
    id: root

    required property int mode
    required property bool hasNewReceived

    signal modeChosen(int mode)

    items: [
        {label: qsTrId("friend_tab_list"), selected: root.mode === 0},
        {label: qsTrId("friend_tab_receive"), selected: root.mode === 1,
            badge: root.hasNewReceived ? "assets/images/png/friend_new_ico.png" : ""},
        {label: qsTrId("friend_tab_request"), selected: root.mode === 2},
        {label: qsTrId("friend_tab_recommend"), selected: root.mode === 3}
    ]
    onItemTapped: index => root.modeChosen(index)
}
