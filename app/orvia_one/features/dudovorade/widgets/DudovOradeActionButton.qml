pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Dudovorade

// A store row's button: an icon over its label.
OrviaGestureDetector {
    id: root

    required property string iconPath
    required property string label

    implicitWidth: DudovOradeStyle.actionWidth
    implicitHeight: column.implicitHeight
    behavior: OrviaGestureDetector.Opaque
    opacity: root.enabled ? 1 : 0.4
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: root.label

    Column {
        id: column

        anchors.centerIn: parent
        spacing: DudovOradeStyle.gap / 3

        AppImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: DudovOradeStyle.actionIconSize
            height: DudovOradeStyle.actionIconSize
            path: root.iconPath
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.label
            color: Theme.textPrimary
            font: TextStyles.regular(DudovOradeStyle.actionLabelSize)
        }
    }
}
