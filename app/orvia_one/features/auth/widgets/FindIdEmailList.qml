pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Auth

// The e-mails found for a streamer id, one centred line each, in the cloud's order.
Column {
    id: root

    required property list<string> emails
    property QtObject request: null

    objectName: "findIdEmailList"
    width: parent ? parent.width : implicitWidth

    Repeater {
        model: root.emails

        KitText {
            required property string modelData

            width: root.width
            horizontalAlignment: Text.AlignHCenter
            text: modelData
            font: TextStyles.regular(AuthStyle.listTextSize)
            lineHeight: 1.3
        }
    }
}
