pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Ui.Kit
import Orvia.Features.Library

// The body of the add-folder dialog: the row of the 20 pictures (of the set "a"), the type
// choice and the name field. The fields are `form`'s; the dialog's confirm button checks them.
// The form goes as soon as the dialog has answered, which can be before this body is gone: the
// bindings read it only while it is there.
Column {
    id: root

    required property OrviaDialogRequest request
    required property AddLibraryFolderForm form

    objectName: "addLibraryFolderContent"
    spacing: 0

    ListView {
        objectName: "addFolderThumbnails"
        width: parent.width
        height: Theme.library.pickerHeight
        orientation: ListView.Horizontal
        spacing: Theme.library.pickerGap
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.form ? root.form.thumbnails : []

        delegate: Item {
            id: cell

            required property int index
            required property string modelData

            width: Theme.library.pickerImage
            height: Theme.library.pickerHeight

            LibraryThumbnailChoice {
                objectName: "addFolderThumbnail"
                y: Theme.library.pickerGap
                path: cell.modelData
                chosen: root.form !== null && root.form.thumbnailIndex === cell.index + 1
                size: Theme.library.pickerImage
                borderWidth: Theme.library.pickerBorder
                borderColor: Theme.brand
                onChose: root.form.chooseThumbnail(cell.index + 1)
            }
        }
    }

    Item {
        width: 1
        height: Theme.library.dialogTypeGap
    }

    ComboBox {
        id: typeChoice

        objectName: "addFolderType"
        width: parent.width
        height: Theme.library.dropDownHeight
        model: root.form ? root.form.typeLabelKeys : []
        currentIndex: root.form ? root.form.typeIndex : -1
        displayText: root.form ? qsTrId(root.form.typeLabelKeys[root.form.typeIndex]) : ""
        font: TextStyles.regular(Theme.library.dropDownTextSize)
        onActivated: index => root.form.chooseType(index)

        background: Rectangle {
            radius: Theme.library.dropDownRadius
            color: Theme.dialogSurface
            border.width: 1
            border.color: Theme.divider
        }

        contentItem: KitText {
            leftPadding: Theme.library.dropDownPaddingH
            rightPadding: typeChoice.indicator.width + Theme.library.dropDownPaddingH
            verticalAlignment: Text.AlignVCenter
            text: typeChoice.displayText
            font: typeChoice.font
        }

        delegate: ItemDelegate {
            id: option

            required property int index
            required property string modelData

            width: typeChoice.width
            highlighted: typeChoice.highlightedIndex === option.index
            contentItem: KitText {
                text: qsTrId(option.modelData)
                font: typeChoice.font
            }
        }
    }

    Item {
        width: 1
        height: Theme.library.dialogNameGap
    }

    OrviaTextField {
        objectName: "addFolderName"
        width: parent.width
        boxed: true
        fontSize: Theme.library.nameTextSize
        placeholderText: qsTrId("folder_name_placeholder")
        text: root.form ? root.form.name : ""
        onTextEdited: root.form.editName(text)
    }
}
