pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaTube
import Ui.Kit

// One genre button: gold while picked, dark grey otherwise; a tap anywhere toggles it.
OrviaGestureDetector {
    id: root

    required property int index
    required property string label
    required property bool picked

    signal toggled(int row)

    objectName: "genreTile"
    height: OrviaTubeStyle.genreTileHeight
    behavior: OrviaGestureDetector.Opaque
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: root.label
    Accessible.checkable: true
    Accessible.checked: root.picked
    onTap: root.toggled(root.index)

    Rectangle {
        anchors.fill: parent
        radius: OrviaTubeStyle.genreTileRadius
        color: root.picked ? Theme.brand : OrviaTubeStyle.genreTileFill
    }

    KitText {
        anchors.fill: parent
        anchors.leftMargin: OrviaTubeStyle.genreTilePadding
        anchors.rightMargin: OrviaTubeStyle.genreTilePadding
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: root.label
        font: TextStyles.bold(12)
        maximumLineCount: 2
        wrapMode: Text.Wrap
    }
}
