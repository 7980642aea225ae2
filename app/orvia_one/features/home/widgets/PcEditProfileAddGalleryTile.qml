pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Home

// The first tile of the gallery strip: adds a picture.
OrviaInkWell {
    id: root

    objectName: "editProfileAddGallery"
    implicitWidth: EditProfileStyle.galleryHeight
    implicitHeight: EditProfileStyle.galleryHeight
    accessibleName: qsTrId("profile_edit_photo_title")

    AppImage {
        anchors.fill: parent
        path: "assets/images/png/add_image.png"
    }
}
