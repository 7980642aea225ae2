pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The quality of what plays, between the seek bar's two times: the quality line, the MQA mark
// and the extra text, centred, in at most two lines.
Item {
    id: root

    required property string qualityLine
    required property string mqaMark
    required property string extraText

    implicitHeight: line.implicitHeight
    visible: root.qualityLine !== "" || root.mqaMark !== "" || root.extraText !== ""

    Row {
        id: line

        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, root.width)
        spacing: Theme.player.badgeGap

        KitText {
            objectName: "badgeQuality"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.width - (mqa.visible ? mqa.width + Theme.player.badgeGap : 0))
            visible: root.qualityLine !== ""
            text: root.qualityLine
            font: TextStyles.regular(12)
            color: Theme.textSecondary
            maximumLineCount: 2
            wrapMode: Text.Wrap
        }

        AppImage {
            id: mqa

            anchors.verticalCenter: parent.verticalCenter
            width: Theme.player.mqaMarkWidth
            height: Theme.player.mqaMarkHeight
            visible: root.mqaMark !== ""
            path: root.mqaMark
        }

        KitText {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.extraText !== ""
            text: root.extraText
            font: TextStyles.regular(12)
            color: Theme.textSecondary
        }
    }
}
