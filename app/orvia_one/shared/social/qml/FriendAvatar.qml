pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The round picture of a member, everywhere a member is shown: the friends lists, the user
// picks, the shell's user row and the detail pages' owner row. The picture loads through the
// app's image cache at the drawn size; without a usable address, or when it cannot be loaded,
// the placeholder stands in (`largePlaceholder`: the profile editor's). tapped() when clicked.
Item {
    id: root

    property string imageUrl: ""
    property real size: Theme.home.avatarSize
    property bool largePlaceholder: false
    property bool tappable: true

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

    MouseArea {
        anchors.fill: parent
        enabled: root.tappable
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
