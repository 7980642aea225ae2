pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ui.Kit

// One entry of a desktop text menu: an icon of 16, a gap of 10 and the label.
MenuItem {
    id: root

    required property string iconPath

    implicitHeight: 32
    hoverEnabled: true

    contentItem: RowLayout {
        spacing: 10

        AppImage {
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            path: root.iconPath
        }

        Text {
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            font.family: TextStyles.family
            font.pixelSize: TextStyles.scaledSize(14)
            font.weight: Font.Normal
            font.letterSpacing: -0.15
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    background: Rectangle {
        radius: 4
        color: root.highlighted || root.hovered ? FieldStyle.menuHover : "transparent"
    }
}
