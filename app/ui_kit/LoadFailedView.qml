pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// What a list or a pane shows when its load failed: the words saying so and a Retry under
// them. It stays draggable with nothing to scroll, so a pull-to-refresh indicator around it
// reacts as it does over the list. The retry button is named "loadFailedRetry".
Flickable {
    id: root

    // Already translated.
    property string message: qsTrId("load_failed")

    signal retry()

    objectName: "loadFailed"
    contentWidth: width
    contentHeight: height
    boundsBehavior: Flickable.DragOverBounds
    flickableDirection: Flickable.VerticalFlick
    Accessible.role: Accessible.StaticText
    Accessible.name: root.message

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * ControlTheme.emptyPadding
        spacing: ControlTheme.emptyActionGap

        KitText {
            objectName: "loadFailedMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            text: root.message
            font: TextStyles.regular(14)
            color: Theme.textSecondary
        }

        OrviaActionButton {
            objectName: "loadFailedRetry"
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
