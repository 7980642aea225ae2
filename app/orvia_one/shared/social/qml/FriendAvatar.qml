pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The round picture of a member, everywhere a member is shown: the friends lists, the user
// picks, the shell's user row and the detail pages' owner row. The picture loads through the
// app's image cache at the drawn size; without a usable address, or when it cannot be loaded,
// the placeholder stands in (`largePlaceholder`: the profile editor's). tapped() when clicked
// or pressed from the keyboard; a screen reader names the tappable picture `accessibleName`
// (the member's name where one shows).
Item {
    id: root

    property string imageUrl: ""
    property real size: Theme.home.avatarSize
    property bool largePlaceholder: false
    property bool tappable: true
    property string accessibleName: ""

    signal tapped()

    implicitWidth: root.size
    implicitHeight: root.size

    OrviaNetworkImage {
        anchors.fill: parent
        url: root.imageUrl
        size: root.size
        circle: true
        decodeWidth: root.size
        placeholderAsset: root.largePlaceholder ? "assets/images/png/user_default_image.png"
                                                : "assets/images/png/lev_back_ico_5.png"
    }

    OrviaInkWell {
        anchors.fill: parent
        visible: root.tappable
        circular: true
        accessibleName: root.accessibleName
        onTap: root.tapped()
    }
}
