pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A header button of the library tab: a rounded dark surface with the white icon and the
// translated label.
OrviaInkWell {
    id: root

    required property string iconPath
    required property string labelKey

    accessibleName: qsTrId(root.labelKey)
    implicitWidth: row.implicitWidth + 2 * Theme.library.actionPaddingH
    implicitHeight: row.implicitHeight + 2 * Theme.library.actionPaddingV
    borderRadius: Theme.library.actionRadius
    surfaceColor: Theme.dialogSurface

    Row {
        id: row

        anchors.centerIn: parent
        spacing: Theme.library.actionGap

        AppImage {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.library.actionIconSize
            height: Theme.library.actionIconSize
            path: root.iconPath
        }

        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId(root.labelKey)
            font: TextStyles.regular(Theme.library.actionTextSize)
        }
    }
}
