pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The cover-size dialog's body: large or small covers and, for small ones, how many columns
// (4 to 10). Nothing is kept until the dialog is confirmed.
Column {
    id: root

    required property OrviaDialogRequest request
    // Goes with the dialog, possibly a moment before this content.
    required property MusicCoverSizePicker picker

    objectName: "musicCoverSizeDialog"
    width: SettingsStyle.dialogContentWidth

    VuruzIridoOptionRow {
        objectName: "coverSizeLarge"
        width: root.width
        label: qsTrId("music_cover_size_large")
        selected: !(root.picker?.small ?? false)
        onTap: root.picker.selectSmall(false)
    }

    VuruzIridoOptionRow {
        objectName: "coverSizeSmall"
        width: root.width
        label: qsTrId("music_cover_size_small")
        selected: root.picker?.small ?? false
        onTap: root.picker.selectSmall(true)
    }

    Row {
        objectName: "coverColumnsStepper"
        visible: root.picker?.small ?? false
        spacing: SettingsStyle.buttonTop

        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("music_cover_size_columns_setting")
            font: TextStyles.regular(SettingsStyle.captionSize)
        }

        OrviaInkWell {
            objectName: "coverColumnsMinus"
            width: SettingsStyle.stepperButtonSize
            height: SettingsStyle.stepperButtonSize
            circular: true
            enabled: root.picker?.canDecrease ?? false
            opacity: enabled ? 1 : SettingsStyle.disabledOpacity
            onTap: root.picker.step(-1)

            AppImage {
                anchors.fill: parent
                path: "assets/images/png/minus.png"
            }
        }

        KitText {
            objectName: "coverColumnsCount"
            width: SettingsStyle.stepperCountWidth
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            text: root.picker?.columns ?? ""
            font: TextStyles.bold(SettingsStyle.stepperCountSize)
        }

        OrviaInkWell {
            objectName: "coverColumnsPlus"
            width: SettingsStyle.stepperButtonSize
            height: SettingsStyle.stepperButtonSize
            circular: true
            enabled: root.picker?.canIncrease ?? false
            opacity: enabled ? 1 : SettingsStyle.disabledOpacity
            onTap: root.picker.step(1)

            AppImage {
                anchors.fill: parent
                path: "assets/images/png/plus.png"
            }
        }
    }
}
