pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Ui.Kit

// The pull-to-refresh indicator of a list: a disc that fades in and drops from the list's top
// edge to where it rests as the list is pulled down, its accent arc growing with the pull, and
// that turns there while the refresh runs. Lay it over the top of the list, as wide as the list. The gesture
// and its rules are `controller`'s: the owner starts its refresh on refreshRequested() and
// calls controller.finish() once the answer is in.
Item {
    id: root

    required property Flickable flickable
    // Off: pulling the list shows nothing and refreshes nothing.
    property bool pullEnabled: true

    readonly property PullRefreshController controller: PullRefreshController {
        flickable: root.flickable
        enabled: root.pullEnabled
        onRefreshRequested: root.refreshRequested()
    }

    signal refreshRequested()

    // Nothing is drawn above its top: a clip would not hold the arc on every renderer.
    height: ControlTheme.refreshIndicatorSize + ControlTheme.refreshIndicatorRest

    Rectangle {
        id: disc

        objectName: "pullRefreshDisc"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.controller.refreshing
            ? ControlTheme.refreshIndicatorRest
            : root.controller.progress * ControlTheme.refreshIndicatorRest
        opacity: root.controller.refreshing ? 1 : root.controller.progress
        width: ControlTheme.refreshIndicatorSize
        height: ControlTheme.refreshIndicatorSize
        radius: ControlTheme.refreshIndicatorSize / 2
        color: ControlTheme.refreshIndicatorFill
        visible: root.controller.shown

        Shape {
            id: arc

            objectName: "pullRefreshArc"
            anchors.fill: parent
            anchors.margins: ControlTheme.refreshIndicatorSize / 4

            ShapePath {
                strokeColor: Theme.brand
                strokeWidth: ControlTheme.refreshStrokeWidth
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap

                PathAngleArc {
                    centerX: arc.width / 2
                    centerY: arc.height / 2
                    radiusX: arc.width / 2
                    radiusY: arc.height / 2
                    startAngle: -90
                    sweepAngle: root.controller.refreshing
                        ? Theme.loadingSweepAngle
                        : root.controller.progress * Theme.loadingSweepAngle
                }
            }

            // As the app's loading indicator turns: paced to the display by this thread.
            RotationAnimation on rotation {
                from: 0
                to: 360
                duration: Theme.loadingTurnMs
                loops: Animation.Infinite
                running: root.controller.refreshing && arc.visible
            }
        }
    }
}
