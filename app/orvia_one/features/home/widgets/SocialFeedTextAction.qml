pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A small tappable text of a reply's action line.
OrviaGestureDetector {
    id: root

    required property string text
    property color color: Theme.socialFeed.grey

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    behavior: OrviaGestureDetector.Opaque
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: root.text
    Accessible.onPressAction: root.tap()

    KitText {
        id: label

        text: root.text
        font: TextStyles.regular(Theme.socialFeed.timeSize)
        color: root.color
    }
}
