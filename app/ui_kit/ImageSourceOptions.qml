pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The options of the picture source dialog, one full-width line each; a line closes the
// dialog with its answer.
Column {
    id: root

    required property ImageSourceDialog chooser
    required property bool showDefaultOption
    property OrviaDialogRequest request

    Repeater {
        model: root.showDefaultOption ? ["gallery", "url", "default"] : ["gallery", "url"]

        delegate: OrviaGestureDetector {
            id: option

            required property string modelData

            objectName: "imageSource_" + modelData
            width: root.width
            height: label.implicitHeight + 2 * Theme.optionRowPaddingVertical
            behavior: OrviaGestureDetector.Opaque
            onTap: root.chooser.choose(option.modelData)

            KitText {
                id: label

                anchors.centerIn: parent
                text: option.modelData === "gallery" ? qsTrId("feed_image_pick_gallery")
                    : option.modelData === "url" ? qsTrId("feed_image_pick_url")
                    : qsTrId("radio_channel_default_image")
                font: TextStyles.regular(14)
            }
        }
    }
}
