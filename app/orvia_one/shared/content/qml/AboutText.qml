pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The body of an about section: the service's text as plain text with the app's own link
// runs (artists, albums, playlists, mixes), collapsed to five lines with a toggle under it
// when it is longer; a change of height takes 150 ms, anchored at the top.
//
// Interface: `text` the module's about text (may hold link markers and simple HTML); `source`
// the page's service code (it tags the items the links open). linkTapped() carries the
// ContentItem of the tapped link.
Column {
    id: root

    required property string text
    property string source: ""
    readonly property bool collapsed: block.collapsed

    signal linkTapped(var item)

    spacing: Theme.section.aboutToggleGap
    bottomPadding: Theme.section.aboutBottomGap

    Item {
        width: root.width
        height: block.implicitHeight
        clip: true

        Behavior on height {
            NumberAnimation {
                duration: Theme.section.aboutResizeMs
            }
        }

        AboutTextBlock {
            id: block

            objectName: "aboutTextBlock"
            width: parent.width
            height: implicitHeight
            text: root.text
            source: root.source
            font: TextStyles.regular(Theme.section.aboutFontSize)
            linkFont: TextStyles.semiBold(Theme.section.aboutFontSize)
            color: CardTheme.trackSubtitle
            linkColor: Theme.brand
            lineHeight: Theme.section.aboutLineHeight
            collapsedLineCount: Theme.section.aboutCollapsedLines
            onLinkTapped: item => root.linkTapped(item)
        }
    }

    OrviaGestureDetector {
        objectName: "aboutToggle"
        visible: block.overflows
        anchors.horizontalCenter: parent.horizontalCenter
        implicitWidth: toggleLabel.implicitWidth
        implicitHeight: toggleLabel.implicitHeight
        behavior: OrviaGestureDetector.Opaque
        mouseCursor: Qt.PointingHandCursor
        onTap: block.toggleExpanded()

        KitText {
            id: toggleLabel

            text: block.expanded ? qsTrId("tidal_about_less") : qsTrId("tidal_about_more")
            font: TextStyles.medium(Theme.section.aboutFontSize)
            color: Theme.brand
        }
    }
}
