pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Settings

// The small rounded button of the device cards: "change" and "remove_member_device".
OrviaActionButton {
    implicitWidth: DevicePaneStyle.buttonWidth
    implicitHeight: DevicePaneStyle.buttonHeight
    radius: DevicePaneStyle.buttonRadius
    fontSize: DevicePaneStyle.smallTextSize
}
