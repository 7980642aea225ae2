pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Home

// A titled part of the profile editor: the title and, when given, the counter of its field
// (user-perceived characters, "/" and the limit), then the field below.
ColumnLayout {
    id: root

    required property string titleKey
    property string counterText: ""
    default property alias content: holder.data

    spacing: EditProfileStyle.titleGap

    RowLayout {
        Layout.fillWidth: true

        KitText {
            Layout.fillWidth: true
            text: qsTrId(root.titleKey)
            font: TextStyles.semiBold(EditProfileStyle.titleSize)
            color: Theme.textPrimary
        }

        KitText {
            objectName: "editProfileCounter"
            visible: root.counterText !== ""
            text: root.counterText
            font: TextStyles.regular(EditProfileStyle.counterSize)
            color: EditProfileStyle.counterText
        }
    }

    Item {
        id: holder

        Layout.fillWidth: true
        implicitHeight: holder.childrenRect.height
    }
}
