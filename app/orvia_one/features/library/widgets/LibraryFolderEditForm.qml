pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Library

// The left section of the folder edit page: the 20 pictures, five to a row in a centred block
// (the chosen one framed in white), and the name with its counter and a field of at most 50
// characters.
Column {
    id: root

    required property LibraryFolderEditViewController view

    padding: Theme.library.sectionInset
    spacing: Theme.library.blockGap

    KitText {
        text: qsTrId("folder_thumbnail")
        font: TextStyles.bold(Theme.library.sectionTitleSize)
    }

    Item {
        width: root.width - 2 * Theme.library.sectionInset
        height: thumbnails.height

        Flow {
            id: thumbnails

            objectName: "libraryEditThumbnails"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.library.thumbnailBlockWidth
            spacing: Theme.library.thumbnailGap

            Repeater {
                model: root.view.thumbnails

                delegate: LibraryThumbnailChoice {
                    id: choice

                    required property int index
                    required property string modelData

                    objectName: "libraryEditThumbnail"
                    path: choice.modelData
                    chosen: root.view.thumbnailIndex === choice.index + 1
                    size: Theme.library.thumbnailSize
                    borderWidth: Theme.library.thumbnailBorder
                    borderColor: Theme.textPrimary
                    imageRadius: Theme.library.thumbnailRadius
                    frameRadius: Theme.library.thumbnailRadius
                    onChose: root.view.chooseThumbnail(choice.index + 1)
                }
            }
        }
    }

    Row {
        spacing: Theme.library.titleGap

        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("folder_name_text")
            font: TextStyles.bold(Theme.library.sectionTitleSize)
        }

        KitText {
            objectName: "libraryEditNameCounter"
            anchors.verticalCenter: parent.verticalCenter
            text: root.view.nameCounter
            color: Theme.textSecondary
            font: TextStyles.regular(Theme.library.counterSize)
        }
    }

    OrviaTextField {
        objectName: "libraryEditName"
        width: root.width - 2 * Theme.library.sectionInset
        boxed: true
        maximumLength: Theme.library.nameMaxLength
        counterText: ""
        placeholderText: qsTrId("folder_name_placeholder")
        text: root.view.name
        onTextEdited: root.view.editName(text)
    }
}
