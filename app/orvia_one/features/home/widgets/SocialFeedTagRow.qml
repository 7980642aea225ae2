pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A post's tags as chips: on the desktop cards one row that scrolls sideways, at phone width
// a run that wraps.
Item {
    id: root

    required property list<string> tags
    required property real textSize
    property bool wraps: false

    signal tagTapped(string tag)

    implicitHeight: root.wraps ? flow.implicitHeight : Theme.socialFeed.tagRowHeight

    Flow {
        id: flow

        visible: root.wraps
        width: root.width
        spacing: Theme.socialFeed.chipGap

        Repeater {
            model: root.wraps ? root.tags : []

            delegate: SocialFeedTagChip {
                required property string modelData

                tag: modelData
                textSize: root.textSize
                onTagTapped: tag => root.tagTapped(tag)
            }
        }
    }

    ListView {
        visible: !root.wraps
        anchors.fill: parent
        orientation: ListView.Horizontal
        spacing: Theme.socialFeed.chipGap
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.wraps ? [] : root.tags

        delegate: SocialFeedTagChip {
            required property string modelData

            tag: modelData
            textSize: root.textSize
            onTagTapped: tag => root.tagTapped(tag)
        }
    }
}
