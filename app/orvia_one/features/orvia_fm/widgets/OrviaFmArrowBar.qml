pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaFm
import Ui.Kit

// The previous arrow, the tune label and the next arrow, sized to the bar's height.
Item {
    id: root

    required property OrviaFmScreen screen
    readonly property OrviaFmLayout metrics: root.screen.layout
    readonly property real arrowHeight: root.height * root.metrics.arrowHeight
                                        / root.metrics.tuneBarHeight

    Row {
        anchors.centerIn: parent
        spacing: root.arrowHeight

        OrviaFmImageButton {
            objectName: "fmPrevArrow"
            accessibleName: qsTrId("back")
            anchors.verticalCenter: parent.verticalCenter
            height: root.arrowHeight
            width: root.arrowHeight
            path: "assets/images/png/orvia_fm_prev.png"
            active: root.screen.powerOn
            onTapped: root.screen.tune(false)
        }

        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("fm_tune")
            font.pixelSize: root.arrowHeight * root.metrics.textSize / root.metrics.arrowHeight
            color: root.screen.powerOn ? Theme.textPrimary : Theme.textSecondary
        }

        OrviaFmImageButton {
            objectName: "fmNextArrow"
            accessibleName: qsTrId("next")
            anchors.verticalCenter: parent.verticalCenter
            height: root.arrowHeight
            width: root.arrowHeight
            path: "assets/images/png/orvia_fm_next.png"
            active: root.screen.powerOn
            onTapped: root.screen.tune(true)
        }
    }
}
