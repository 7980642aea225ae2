pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Settings

// One brightness: its title, its picture with the number on it, a 0..15 slider and the
// "dark" and "bright" ends.
ColumnLayout {
    id: root

    required property string title
    required property string imagePath
    required property int value
    required property int position

    signal moved(real position)

    spacing: DevicePaneStyle.sectionGap

    KitText {
        text: root.title
        font: TextStyles.bold(DevicePaneStyle.sectionTitleSize)
    }

    Item {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: DevicePaneStyle.cardImageHeight
        Layout.preferredHeight: DevicePaneStyle.cardImageHeight

        AppImage {
            anchors.fill: parent
            path: root.imagePath
        }

        KitText {
            objectName: "brightnessNumber"
            anchors.centerIn: parent
            text: root.value
            font: TextStyles.bold(DevicePaneStyle.sectionTitleSize * 2)
        }
    }

    OrviaSlider {
        objectName: "brightnessSlider"
        accessibleName: root.title
        Layout.fillWidth: true
        from: 0
        to: 15
        stepSize: 1
        snapMode: Slider.SnapAlways
        value: root.position
        onMoved: root.moved(value)
    }

    RowLayout {
        Layout.fillWidth: true

        KitText {
            Layout.fillWidth: true
            text: qsTrId("dark")
            color: DevicePaneStyle.quietText
            font: TextStyles.regular(DevicePaneStyle.textSize)
        }

        KitText {
            text: qsTrId("bright")
            color: DevicePaneStyle.quietText
            font: TextStyles.regular(DevicePaneStyle.textSize)
        }
    }
}
