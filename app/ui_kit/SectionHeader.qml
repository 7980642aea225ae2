pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The title row of a content section: an optional image (round with imageCircle), a small
// subtitle above the title, an optional count before the title (or in brackets after it with
// countAsSuffix), and an action text at the right. The action lets one tap through per 600 ms, so a double click
// opens one page; the title tap is not held back.
Item {
    id: root

    required property string title
    property string actionText: ""
    property bool hasAction: false
    property string imageSource: ""
    property real imageSize: ControlTheme.sectionImageSize
    property bool imageCircle: false
    property string subtitle: ""
    // Empty: no count.
    property string count: ""
    property bool countAsSuffix: false
    property bool titleTappable: false
    property real leftPadding: ControlTheme.sectionPaddingH
    property real topPadding: ControlTheme.sectionPaddingTop
    property real rightPadding: ControlTheme.sectionPaddingH
    property real bottomPadding: ControlTheme.sectionPaddingBottom

    signal action()
    signal titleTapped()

    implicitHeight: row.implicitHeight + root.topPadding + root.bottomPadding
    // A group of its own, named by its title: a reader tells the sections' actions apart by it.
    Accessible.role: Accessible.Grouping
    Accessible.ignored: !visible
    Accessible.name: root.title

    ActionTapDebounce {
        id: debounce

        onAccepted: root.action()
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: root.leftPadding
        anchors.topMargin: root.topPadding
        anchors.rightMargin: root.rightPadding
        anchors.bottomMargin: root.bottomPadding
        spacing: 0

        OrviaGestureDetector {
            objectName: "sectionTitleArea"
            Layout.fillWidth: true
            implicitHeight: titleRow.implicitHeight
            behavior: OrviaGestureDetector.Opaque
            // A heading, and a button where its title opens the section.
            Accessible.role: root.titleTappable ? Accessible.Button : Accessible.Heading
            Accessible.ignored: !visible
            Accessible.name: root.title
            Accessible.description: root.subtitle
            mouseCursor: root.titleTappable ? Qt.PointingHandCursor : Qt.ArrowCursor
            onTap: root.titleTappable ? root.titleTapped() : undefined

            RowLayout {
                id: titleRow

                width: parent.width
                spacing: ControlTheme.sectionImageGap

                // The section's picture comes from a service, by URL.
                OrviaNetworkImage {
                    objectName: "sectionImage"
                    visible: root.imageSource !== ""
                    Layout.preferredWidth: root.imageSize
                    Layout.preferredHeight: root.imageSize
                    url: root.imageSource
                    size: root.imageSize
                    circle: root.imageCircle
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    KitText {
                        Layout.fillWidth: true
                        visible: root.subtitle !== ""
                        text: root.subtitle
                        font: TextStyles.bold(12)
                        color: Theme.textSecondary
                    }

                    // A layout, not a positioner: the title's width follows the room left,
                    // and a positioner would measure the row by that width.
                    RowLayout {
                        Layout.fillWidth: true
                        // A Row passes over a child of no width, and the title's width follows
                        // the Row's: without a count the Row would stay empty and the header
                        // as high as its action alone.
                        Layout.preferredHeight: titleText.implicitHeight
                        spacing: ControlTheme.sectionCountGap

                        KitText {
                            id: countText

                            objectName: "sectionCount"
                            visible: root.count !== "" && !root.countAsSuffix
                            Layout.alignment: Qt.AlignBaseline
                            text: root.count
                            font: TextStyles.medium(18)
                        }

                        KitText {
                            id: titleText

                            objectName: "sectionTitle"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignBaseline
                            text: root.count !== "" && root.countAsSuffix
                                  ? root.title + "(" + root.count + ")" : root.title
                            font: TextStyles.bold(18)
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }

        OrviaGestureDetector {
            objectName: "sectionAction"
            visible: root.actionText !== ""
            implicitWidth: actionLabel.implicitWidth + 2 * ControlTheme.sectionActionPadding
            implicitHeight: actionLabel.implicitHeight + 2 * ControlTheme.sectionActionPadding
            behavior: OrviaGestureDetector.Opaque
            Accessible.role: Accessible.Button
            Accessible.ignored: !visible
            // With its section's title: a reader's list of a page's buttons shows names alone,
            // and every section's action reads the same.
            Accessible.name: root.title === "" ? root.actionText
                : qsTrId("section_action_named").arg(root.actionText).arg(root.title)
            mouseCursor: root.hasAction ? Qt.PointingHandCursor : Qt.ArrowCursor
            onTap: root.hasAction ? debounce.tap() : undefined

            KitText {
                id: actionLabel

                anchors.centerIn: parent
                text: root.actionText
                font: TextStyles.medium(14)
                color: Theme.textSecondary
            }
        }
    }
}
