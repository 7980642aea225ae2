pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A channel's favourite star with a small margin: the whole square is its own tap area.
OrviaTapArea {
    id: root

    required property string icon
    property real starSize: 25

    objectName: "vuruzIridoFavorite"
    width: root.starSize + Theme.vuruzIrido.favoriteMargin
    height: root.starSize + Theme.vuruzIrido.favoriteMargin
    accessibleName: qsTrId("radio_tab_favorite")

    AppImage {
        anchors.centerIn: parent
        width: root.starSize
        height: root.starSize
        path: root.icon
    }
}
