pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Kugou

// One picture of the free-listening quality panel: its caption above (accent colour or grey),
// the picture darkened and rounded, and the note on it.
Column {
    id: root

    required property string picture
    required property string captionKey
    required property string noteKey
    required property bool accent
    required property real ratio

    spacing: KugouPagesMetrics.smallGap

    KitText {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        text: qsTrId(root.captionKey)
        font: TextStyles.medium(KugouPagesMetrics.smallTextSize)
        color: root.accent ? Theme.brand : KugouPagesMetrics.muted
    }

    RoundedClip {
        width: root.width
        height: root.width / root.ratio
        radius: KugouPagesMetrics.specRadius

        AppImage {
            anchors.fill: parent
            fit: Image.PreserveAspectCrop
            path: root.picture
        }

        Rectangle {
            anchors.fill: parent
            color: KugouPagesMetrics.shade
        }

        KitText {
            anchors.centerIn: parent
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            text: qsTrId(root.noteKey)
            font: TextStyles.regular(KugouPagesMetrics.smallTextSize)
        }
    }
}
