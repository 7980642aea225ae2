pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ui.Kit

// One entry of a desktop text menu: an icon, a gap and the label (Theme.menu).
MenuItem {
    id: root

    required property string iconPath

    implicitHeight: Theme.menu.itemHeight
    hoverEnabled: true

    contentItem: RowLayout {
        spacing: Theme.menu.iconGap

        AppImage {
            Layout.preferredWidth: Theme.menu.iconSize
            Layout.preferredHeight: Theme.menu.iconSize
            path: root.iconPath
        }

        Text {
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            font.family: TextStyles.family
            font.pixelSize: TextStyles.scaledSize(Theme.menu.textSize)
            font.weight: Font.Normal
            font.letterSpacing: -0.15
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    background: Rectangle {
        radius: Theme.menu.itemRadius
        color: root.highlighted || root.hovered ? FieldStyle.menuHover : "transparent"
    }
}
