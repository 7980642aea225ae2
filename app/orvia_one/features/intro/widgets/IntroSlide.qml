pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One page of the intro, centred: the title, the subtitle and the picture.
Item {
    id: root

    required property string titleKey
    required property string subtitleKey
    required property string picture
    required property introMetrics metrics

    Column {
        anchors.centerIn: parent
        width: Math.min(root.width - 2 * root.metrics.padding, root.metrics.textMaxWidth)
        spacing: root.metrics.titleGap

        Text {
            objectName: "introTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTrId(root.titleKey)
            textFormat: Text.PlainText
            font: TextStyles.bold(root.metrics.titleSize)
            color: Theme.textPrimary
        }

        Text {
            objectName: "introSubtitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTrId(root.subtitleKey)
            textFormat: Text.PlainText
            font: TextStyles.regular(root.metrics.subtitleSize)
            lineHeightMode: Text.FixedHeight
            lineHeight: TextStyles.lineHeight(root.metrics.subtitleSize)
            color: Theme.textSecondary
        }

        Item {
            width: parent.width
            height: root.metrics.pictureGap - root.metrics.titleGap
        }

        // Not kept in the image cache: the intro is shown once in the app's life. Decoded off
        // the GUI thread, while the rest of the first page is made.
        Image {
            objectName: "introPicture"
            asynchronous: true
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.metrics.pictureWidth
            height: root.metrics.pictureHeight
            source: AppImages.assetUrl(root.picture)
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
            cache: false
        }
    }
}
