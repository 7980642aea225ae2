pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A card of the edit view: no favourite mark, a check box in the top left corner, a darker
// veil and an accent border while selected. A tap anywhere raises tapped().
OrviaInkWell {
    id: root

    required property string name
    required property string thumbnailUrl
    required property string defaultArtwork
    required property bool selected

    signal tapped()

    borderRadius: Theme.radio.cardRadius
    accessibleName: root.name
    onTap: root.tapped()

    RadioCardFace {
        anchors.fill: parent
        name: root.name
        thumbnailUrl: root.thumbnailUrl
        defaultArtwork: root.defaultArtwork
        veilOpacity: root.selected ? Theme.radio.selectedVeilOpacity : Theme.radio.veilOpacity
    }

    OrviaCheckboxIcon {
        objectName: "radioEditCheck"
        x: Theme.radio.checkInset
        y: Theme.radio.checkInset
        isChecked: root.selected
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radio.cardRadius
        color: "transparent"
        border.width: Theme.radio.selectedBorder
        border.color: Theme.brand
        visible: root.selected
    }
}
