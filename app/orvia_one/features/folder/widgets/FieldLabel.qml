pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The label above a field of the folder dialogs.
KitText {
    required property string label

    text: label
    font: TextStyles.regular(FolderStyle.dialogLabelSize)
}
