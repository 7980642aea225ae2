pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.NowPlaying

// One row of the VLC option menu: its translated key, the whole row taking the tap.
OrviaGestureDetector {
    id: root

    required property string key
    required property PlayingVideoSettingsDialogs dialogs

    objectName: "menuRow_" + key
    Layout.fillWidth: true
    implicitHeight: PlayerPanelStyle.menuRowHeight
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Theme.buttonCursor
    onTap: root.dialogs.chooseMenuRow(root.key)

    Text {
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        text: qsTrId(root.key)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.textPrimary
        font: TextStyles.regular(PlayerPanelStyle.menuTextSize)
    }
}
