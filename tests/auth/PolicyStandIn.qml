import QtQuick

// Stands in for the web view feature's page in the privacy dialog: the address it would show.
Rectangle {
    property var params: ({})
    objectName: "policyStandIn"
    color: "#212121"
    Text {
        anchors.fill: parent
        anchors.margins: 10
        color: "#dddddd"
        font.pixelSize: 12
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Privacy policy\n\n" + params.url
    }
}
