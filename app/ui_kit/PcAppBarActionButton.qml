pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The rounded icon-and-label button of desktop app bars ("add", "edit").
OrviaInkWell {
    id: root

    required property string iconPath
    required property string label

    implicitWidth: row.implicitWidth + 2 * ControlTheme.pcActionPaddingH
    implicitHeight: row.implicitHeight + 2 * ControlTheme.pcActionPaddingV
    borderRadius: ControlTheme.pcActionRadius
    surfaceColor: ControlTheme.filterButtonFill
    accessibleName: root.label

    Row {
        id: row

        anchors.centerIn: parent
        spacing: ControlTheme.pcActionGap

        AppImage {
            anchors.verticalCenter: parent.verticalCenter
            width: ControlTheme.pcActionIconSize
            height: ControlTheme.pcActionIconSize
            path: root.iconPath
        }

        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            font: TextStyles.regular(13)
        }
    }
}
