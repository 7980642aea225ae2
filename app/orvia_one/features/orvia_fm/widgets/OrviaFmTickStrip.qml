pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaFm
import Ui.Kit

// The tuning wheel's strip of ticks: it takes horizontal drags only while `interactive` and
// moves its ticks by the wheel's shift, never holding more than the width's ticks and two.
Item {
    id: root

    required property OrviaFmTuneWheel wheel
    required property bool interactive
    required property real topInset

    objectName: "fmTickStrip"
    clip: true

    Binding {
        target: root.wheel
        property: "wheelWidth"
        value: root.width
    }

    AppImage {
        anchors.fill: parent
        path: "assets/images/png/orvia_fm_tune_img3.png"
        fit: Image.Stretch
    }

    Item {
        id: strip

        x: (root.width - strip.width) / 2
        y: root.topInset
        width: root.width * 0.97
        height: root.height * 0.55
        clip: true

        Row {
            objectName: "fmTicks"
            x: root.wheel.stripShift - root.wheel.tickWidth

            Repeater {
                model: root.wheel.tickCount

                AppImage {
                    width: root.wheel.tickWidth
                    height: strip.height
                    path: "assets/images/png/orvia_fm_tune_img1.png"
                    fit: Image.Stretch
                }
            }
        }

        AppImage {
            anchors.fill: parent
            path: "assets/images/png/orvia_fm_tune_img2.png"
            fit: Image.Stretch
            opacity: 0.35
        }
    }

    DragHandler {
        id: drag

        target: null
        enabled: root.interactive
        yAxis.enabled: false
        onActiveChanged: drag.active ? root.wheel.start() : root.wheel.release()
        onTranslationChanged: root.wheel.dragTo(drag.translation.x, drag.centroid.velocity.x)
    }
}
