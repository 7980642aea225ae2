pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.Home
import Ui.Kit

// One row of the own profile's menu, 56 px high: the icon, the label taking the free width and
// the arrow pointing right; the whole row answers taps.
Item {
    id: root

    required property string iconPath
    required property string label

    signal tapped()

    implicitHeight: UserProfileStyle.menuRowHeight

    RowLayout {
        anchors.fill: parent
        spacing: UserProfileStyle.lineGap

        AppImage {
            Layout.preferredWidth: UserProfileStyle.menuIconSize
            Layout.preferredHeight: UserProfileStyle.menuIconSize
            path: root.iconPath
        }

        KitText {
            Layout.fillWidth: true
            text: root.label
            elide: Text.ElideRight
            font: TextStyles.regular(UserProfileStyle.menuTextSize)
        }

        AppImage {
            Layout.preferredWidth: UserProfileStyle.menuIconSize
            Layout.preferredHeight: UserProfileStyle.menuIconSize
            rotation: -90
            path: "assets/images/png/arrow_ico3.png"
        }
    }

    OrviaInkWell {
        anchors.fill: parent
        accessibleName: root.label
        onTap: root.tapped()
    }
}
