pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The more icon of track rows, cards, detail headers and the player. It keeps the place of the
// last press and reports it on the tap (the centre of the button when there was none), so the
// item's action sheet can hang from there.
OrviaGestureDetector {
    id: root

    property real size: Theme.moreSheet.buttonIconSize
    property color color: "white"
    property real padding: Theme.moreSheet.buttonPadding
    property string iconAsset: "assets/images/png/icon_option.png"
    property point lastPress
    property bool hasPress: false
    // What a screen reader calls the button.
    property string accessibleName: qsTrId("more_options")

    signal activated(point globalPosition)

    width: Math.max(Theme.moreSheet.buttonMinSide, root.size + 2 * root.padding)
    height: width
    behavior: OrviaGestureDetector.Opaque
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: root.accessibleName
    Accessible.focusable: true
    Accessible.onPressAction: root.activated(root.mapToGlobal(root.width / 2, root.height / 2))
    onTapDown: position => {
        root.lastPress = root.mapToGlobal(position);
        root.hasPress = true;
    }
    onTap: root.activated(root.hasPress ? root.lastPress : root.mapToGlobal(root.width / 2, root.height / 2))

    AppImage {
        anchors.centerIn: parent
        width: root.size
        height: root.size
        path: root.iconAsset
        tint: root.color
    }
}
