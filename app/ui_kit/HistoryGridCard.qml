pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A history period in the full history grid: its picture as a square (a dark square when it
// cannot be shown) and the title below.
OrviaGestureDetector {
    id: root

    property string title: ""
    property string pictureFile: ""
    // The title's font; medium 14 when none is given.
    property var titleFont: null

    signal tapped()

    implicitHeight: root.width + Theme.card.textGap + titleText.implicitHeight
    behavior: OrviaGestureDetector.Opaque
    onTap: root.tapped()

    RoundedClip {
        width: root.width
        height: root.width
        radius: Theme.card.radius

        Rectangle {
            anchors.fill: parent
            color: CardTheme.shortcutFill
        }
        AppImage {
            anchors.fill: parent
            visible: root.pictureFile.length > 0
            path: root.pictureFile.length > 0 ? "assets/images/webp/" + root.pictureFile : ""
            fit: Image.PreserveAspectCrop
        }
    }

    KitText {
        id: titleText

        objectName: "historyGridTitle"
        y: root.width + Theme.card.textGap
        width: root.width
        height: Math.max(0, root.height - y)
        text: root.title
        font: root.titleFont !== null ? root.titleFont : TextStyles.medium(14)
        wrapMode: Text.Wrap
        maximumLineCount: 2
    }
}
