pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Home

// One gallery picture, cropped to a square and decoded at that width, with its delete mark in
// the upper right corner.
Item {
    id: root

    required property string url

    signal removeRequested()

    implicitWidth: EditProfileStyle.galleryHeight
    implicitHeight: EditProfileStyle.galleryHeight

    OrviaNetworkImage {
        anchors.fill: parent
        url: root.url
        size: EditProfileStyle.galleryHeight
        decodeWidth: EditProfileStyle.galleryHeight
        fit: Image.PreserveAspectCrop
        placeholderColor: EditProfileStyle.tileFill
    }

    OrviaInkWell {
        objectName: "editProfileGalleryDelete"
        anchors.top: parent.top
        anchors.right: parent.right
        width: EditProfileStyle.deleteIconSize
        height: EditProfileStyle.deleteIconSize
        circular: true
        accessibleName: qsTrId("delete")
        onTap: root.removeRequested()

        AppImage {
            anchors.fill: parent
            path: "assets/images/png/delete_image.png"
        }
    }
}
