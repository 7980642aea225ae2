pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Auth

// The form of every account page: a column at most half as wide as the room, centred, in a
// scroll view that centres it vertically while it fits; `title` on top, then the page's rows.
Flickable {
    id: root

    required property string title
    default property alias rows: column.data

    contentWidth: root.width
    contentHeight: Math.max(root.height, column.implicitHeight + 2 * AuthStyle.formPadding)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column

        objectName: "authForm"
        x: (root.width - column.width) / 2
        y: Math.max(AuthStyle.formPadding, (root.height - column.implicitHeight) / 2)
        width: root.width * AuthStyle.formWidthShare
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
