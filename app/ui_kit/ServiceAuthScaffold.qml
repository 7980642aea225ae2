pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The page frame of a streaming-service screen: the signed-in tabbed page, or the signed-out
// page with its title and, inside the window's side gap, the signed-out body.
Rectangle {
    id: root

    required property bool signedIn
    required property Component signedInAppBar
    required property Component signedInBody
    required property string titleKey
    required property Component signedOutBody

    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Loader {
            Layout.fillWidth: true
            sourceComponent: root.signedIn ? root.signedInAppBar : signedOutBar
        }

        Loader {
            objectName: "serviceBody"
            readonly property real gutter: root.signedIn
                                           ? 0 : OrviaCardMetrics.contentGapOf(root.Window.width)

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: gutter
            Layout.rightMargin: gutter
            sourceComponent: root.signedIn ? root.signedInBody : root.signedOutBody
        }
    }

    Component {
        id: signedOutBar

        OrviaAppBar {
            titleKey: root.titleKey
        }
    }
}
