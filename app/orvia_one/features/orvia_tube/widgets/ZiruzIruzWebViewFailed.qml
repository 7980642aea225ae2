pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.OrviaTube

// The panel of a web view that could not start: "load_failed" and a "retry" button.
Rectangle {
    id: root

    signal retry()

    color: "black"

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * OrviaTubeStyle.failedPadding
        spacing: OrviaTubeStyle.failedGap

        KitText {
            objectName: "webFailedText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTrId("load_failed")
            font: TextStyles.regular(12)
        }

        OrviaActionButton {
            objectName: "webFailedRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.screens.retryButtonWidth
            height: Theme.screens.retryButtonHeight
            radius: Theme.screens.retryButtonRadius
            label: qsTrId("retry")
            backgroundColor: Theme.brand
            onTap: root.retry()
        }
    }
}
