pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// A row of equal-width text tabs with a gold underline under the selected one. It holds no
// selection of its own: the owner changes selectedIndex on selected(). Left and Right move the
// keyboard focus between the tabs, as on the kit's tab bar; Enter or Space chooses one.
RowLayout {
    id: root

    required property list<string> labels
    required property int selectedIndex

    signal selected(int index)

    spacing: 0
    implicitHeight: ControlTheme.underlineTabHeight

    ArrowKeyNavigation {
        view: root
    }

    Repeater {
        model: root.labels

        OrviaInkWell {
            id: cell

            required property int index
            required property string modelData
            readonly property bool current: cell.index === root.selectedIndex

            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: ControlTheme.underlineTabHeight
            objectName: "underlineTab" + cell.index
            accessibleName: cell.modelData
            Accessible.role: Accessible.PageTab
            Accessible.selectable: true
            Accessible.selected: cell.current
            onTap: root.selected(cell.index)

            KitText {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                text: cell.modelData
                font: TextStyles.regular(13)
                lineHeight: 1.3
                color: cell.current ? Theme.brand : Theme.textPrimary
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: ControlTheme.underlineHeight
                color: cell.current ? Theme.brand : "transparent"
            }
        }
    }
}
