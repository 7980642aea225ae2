pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// Delete mode's bar across the bottom of the playlist edit screen: "cancel" and "delete".
Rectangle {
    id: root

    signal cancelTapped()
    signal deleteTapped()

    implicitHeight: Theme.playlistEdit.deleteBarHeight
    color: Theme.dialogSurface

    RowLayout {
        anchors.fill: parent
        spacing: 0

        TextActionButton {
            objectName: "deleteBarCancel"
            Layout.fillWidth: true
            Layout.fillHeight: true
            labelKey: "cancel"
            textSize: Theme.playlistEdit.deleteBarTextSize
            onTap: root.cancelTapped()
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: Theme.divider
        }

        TextActionButton {
            objectName: "deleteBarDelete"
            Layout.fillWidth: true
            Layout.fillHeight: true
            labelKey: "delete"
            textSize: Theme.playlistEdit.deleteBarTextSize
            onTap: root.deleteTapped()
        }
    }
}
