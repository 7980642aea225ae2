pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit

// The form of every account page: a column at most half as wide as the room, centred, in a
// scroll view that centres it vertically while it fits; `title` on top, then the page's rows.
ScrollView {
    id: root

    required property string title
    default property alias rows: column.data

    contentWidth: availableWidth
    clip: true

    Item {
        width: root.availableWidth
        implicitHeight: Math.max(root.availableHeight, column.implicitHeight + 2 * AuthStyle.formPadding)

        Column {
            id: column

            objectName: "authForm"
            anchors.centerIn: parent
            width: parent.width * AuthStyle.formWidthShare
            spacing: AuthStyle.rowGap

            KitText {
                objectName: "authFormTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.title
                font: TextStyles.semiBold(AuthStyle.headingSize)
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }

            Item {
                width: 1
                height: AuthStyle.sectionGap - AuthStyle.rowGap
            }
        }
    }
}
