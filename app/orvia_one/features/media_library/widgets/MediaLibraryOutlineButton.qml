pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.MediaLibrary

// An outlined pill with a translated label.
OrviaInkWell {
    id: root

    required property string labelKey

    accessibleName: label.text
    implicitWidth: label.implicitWidth + 2 * MediaLibraryStyle.buttonPadding
    implicitHeight: MediaLibraryStyle.buttonHeight
    borderRadius: height / 2

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: MediaLibraryStyle.outline
    }

    KitText {
        id: label

        anchors.centerIn: parent
        text: qsTrId(root.labelKey)
        font: TextStyles.medium(MediaLibraryStyle.buttonTextSize)
    }
}
