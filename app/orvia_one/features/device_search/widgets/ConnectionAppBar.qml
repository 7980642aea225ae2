pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The connection screen's title bar: a back button and the translated title.
Rectangle {
    id: root

    required property string title

    signal backClicked()

    readonly property connectionMetrics metrics: Theme.connection

    height: root.metrics.appBarHeight
    color: Theme.appBarBackground

    GlyphToolButton {
        id: back

        objectName: "backButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: root.metrics.appBarHeight
        height: root.metrics.appBarHeight
        text: "‹"
        font: TextStyles.regular(Theme.appBarTitleSize * 1.6)
        palette.buttonText: Theme.appBarForeground
        Accessible.name: qsTrId("back")
        onClicked: root.backClicked()
    }

    Text {
        objectName: "appBarTitle"
        anchors.left: back.right
        anchors.right: parent.right
        anchors.rightMargin: root.metrics.appBarHeight
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.appBarForeground
        font: TextStyles.bold(Theme.appBarTitleSize)
    }
}
