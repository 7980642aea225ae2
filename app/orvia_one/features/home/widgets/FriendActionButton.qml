pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A friend button: a rounded box holding its label in white, the whole box the tap target.
// Without a colour of its own it is the accent when highlighted, else the dark plain one. The
// rows use paddings 16 and 10, text 14 and radius 18; the profile header 14, 8, 12 and 20.
Rectangle {
    id: root

    required property string label
    property bool highlighted: false
    property real paddingH: Theme.home.buttonPaddingH
    property real paddingV: Theme.home.buttonPaddingV
    property int fontSize: Theme.home.buttonTextSize
    property color buttonColor: "transparent"

    signal tapped()

    implicitWidth: text.implicitWidth + 2 * root.paddingH
    implicitHeight: text.implicitHeight + 2 * root.paddingV
    radius: Theme.home.buttonRadius
    color: root.buttonColor.a > 0 ? root.buttonColor
                                  : root.highlighted ? Theme.brand : Theme.home.plainButton

    KitText {
        id: text

        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 2 * root.paddingH)
        text: root.label
        font: TextStyles.regular(root.fontSize)
    }

    OrviaInkWell {
        anchors.fill: parent
        borderRadius: root.radius
        accessibleName: root.label
        onTap: root.tapped()
    }
}
