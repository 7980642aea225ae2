pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.MediaLibrary

// The genre: plain like the other tags, or, while it can change, a box with the genre and a
// drop arrow that opens the list of genres.
Column {
    id: root

    required property string value
    required property bool editable
    readonly property Item box: box

    signal toggleList()

    spacing: MediaLibraryStyle.lineGap

    KitText {
        text: qsTrId("music_genre")
        color: Theme.textSecondary
        font: TextStyles.regular(MediaLibraryStyle.labelSize)
    }

    OrviaInkWell {
        id: box

        objectName: "metaGenreBox"
        width: root.width
        height: MediaLibraryStyle.fieldHeight
        borderRadius: MediaLibraryStyle.selectorRadius
        accessibleName: qsTrId("music_genre")
        Accessible.description: root.value
        onTap: root.toggleList()

        Rectangle {
            anchors.fill: parent
            z: -4
            visible: root.editable
            radius: MediaLibraryStyle.selectorRadius
            color: MediaLibraryStyle.selectorFill
            border.width: 1
            border.color: MediaLibraryStyle.selectorBorder
        }

        KitText {
            objectName: "metaGenreValue"
            anchors.left: parent.left
            anchors.leftMargin: root.editable ? MediaLibraryStyle.buttonPadding : 0
            anchors.right: arrow.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.value
            font: TextStyles.regular(MediaLibraryStyle.valueSize)
        }

        AppImage {
            id: arrow

            anchors.right: parent.right
            anchors.rightMargin: MediaLibraryStyle.buttonPadding
            anchors.verticalCenter: parent.verticalCenter
            width: MediaLibraryStyle.arrowSize
            height: MediaLibraryStyle.arrowSize
            visible: root.editable
            path: "assets/images/png/polygon_ico1.png"
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            visible: !root.editable
            color: Theme.divider
        }
    }
}
