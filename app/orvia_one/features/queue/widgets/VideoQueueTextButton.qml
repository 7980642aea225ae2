pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A text button of the video-queue toolbars; dimmed while disabled.
OrviaInkWell {
    id: root

    required property string label

    signal tapped()

    implicitWidth: text.implicitWidth + 2 * Theme.queue.textButtonPadding
    implicitHeight: Theme.queue.textButtonHeight
    borderRadius: 4
    opacity: root.enabled ? 1 : ControlTheme.disabledOpacity
    onTap: if (root.enabled) root.tapped()

    KitText {
        id: text

        anchors.centerIn: parent
        text: root.label
        font: TextStyles.medium(14)
        color: Theme.brand
    }
}
