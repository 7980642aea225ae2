pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// One choice of the picker: a radio dot and a one-line label; the whole row takes the tap.
OrviaGestureDetector {
    id: root

    required property string label
    required property bool selected

    behavior: OrviaGestureDetector.Opaque
    implicitHeight: row.implicitHeight + 2 * Theme.optionRowPaddingVertical

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.topMargin: Theme.optionRowPaddingVertical
        anchors.bottomMargin: Theme.optionRowPaddingVertical
        spacing: Theme.optionRowGap

        RadioDot {
            selected: root.selected
        }

        Text {
            Layout.fillWidth: true
            text: root.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.textPrimary
            font: TextStyles.regular(Theme.optionRowTextSize)
            lineHeightMode: Text.FixedHeight
            lineHeight: TextStyles.lineHeight(Theme.optionRowTextSize)
        }
    }

    component RadioDot: Rectangle {
        id: dot

        required property bool selected

        implicitWidth: Theme.radioDotSize
        implicitHeight: Theme.radioDotSize
        radius: width / 2
        color: "transparent"
        border.width: Theme.radioDotRing
        border.color: Theme.brand

        Rectangle {
            anchors.centerIn: parent
            width: Theme.radioDotInner
            height: Theme.radioDotInner
            radius: width / 2
            color: Theme.brand
            visible: dot.selected
        }
    }
}
