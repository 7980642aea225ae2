pragma ComponentBehavior: Bound

import QtQuick
import Qt5Compat.GraphicalEffects
import Ui.Kit

// An image asset of the resources ("assets/images/png/…") at a size, fit and optional tint.
// It has no fallback of its own: a missing asset draws nothing.
Item {
    id: root

    required property string path
    property color tint: "transparent"
    property int fit: Image.PreserveAspectFit

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    Image {
        id: image

        anchors.fill: parent
        source: AppImages.assetUrl(root.path)
        fillMode: root.fit
        smooth: true
        mipmap: true
        visible: root.tint.a === 0
    }

    ColorOverlay {
        anchors.fill: image
        source: image
        color: root.tint
        visible: root.tint.a > 0
    }
}
