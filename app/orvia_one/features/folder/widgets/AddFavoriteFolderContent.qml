pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The fields of the add-favourite dialog: the favourite's name and path, written into the
// dialog's form as they are typed.
Column {
    id: root

    required property FavoriteFolderForm form
    property OrviaDialogRequest request

    objectName: "addFavoriteFolderContent"
    width: parent ? parent.width : implicitWidth
    spacing: 0

    FieldLabel {
        label: qsTrId("fav_name")
    }

    Item { width: 1; height: FolderStyle.fieldGap }

    NetworkFormField {
        objectName: "favoriteNameField"
        width: root.width
        text: root.form.name
        onTextEdited: root.form.name = text
    }

    Item { width: 1; height: 2 * FolderStyle.fieldGap }

    FieldLabel {
        label: qsTrId("fav_path")
    }

    Item { width: 1; height: FolderStyle.fieldGap }

    NetworkFormField {
        objectName: "favoritePathField"
        width: root.width
        text: root.form.path
        onTextEdited: root.form.path = text
    }
}
