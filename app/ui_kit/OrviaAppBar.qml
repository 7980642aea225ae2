pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The app bar of a page, 56 high. Pages of the desktop shell go back through the shell's
// header, so the leading area (`leading`) shows only with `showLeading`. The title is the
// translation of `titleKey`, or the caller's `title` item in its place. `actions` sit at
// the right; a bar without them has none. `gutter` pads the bar left and right. A page of the
// shell's content area already sits within the window's side gap, and its rows keep their own
// side inset, which the title's spacing matches: so no gutter unless the page says otherwise (a
// page drawn on the whole window, or one whose rows keep a side gap of their own).
Rectangle {
    id: root

    property string titleKey: ""
    property Item title: null
    property Item leading: null
    property bool showLeading: false
    property list<Item> actions
    property bool centerTitle: false
    property real gutter: 0
    readonly property bool hasLeading: root.showLeading && root.leading !== null

    implicitHeight: ControlTheme.appBarHeight
    color: Theme.appBarBackground

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: root.gutter
        anchors.rightMargin: root.gutter
        spacing: 0

        Item {
            id: leadingArea

            objectName: "appBarLeading"
            Layout.preferredWidth: ControlTheme.appBarLeadingWidth
            Layout.fillHeight: true
            visible: root.hasLeading
            data: root.hasLeading ? [root.leading] : []
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                objectName: "appBarTitle"
                anchors.verticalCenter: parent.verticalCenter
                anchors.horizontalCenter: root.centerTitle ? parent.horizontalCenter : undefined
                width: Math.min(childrenRect.width, parent.width)
                height: childrenRect.height
                // A custom title or a leading control brings its own spacing.
                anchors.leftMargin: root.title !== null || root.hasLeading
                                    ? 0 : ControlTheme.appBarTitleSpacing
                anchors.left: root.centerTitle ? undefined : parent.left
                data: root.title !== null ? [root.title] : [keyTitle]
            }
        }

        Row {
            Layout.fillHeight: true
            children: root.actions
        }
    }

    Binding {
        target: root.leading
        property: "anchors.centerIn"
        value: leadingArea
        when: root.hasLeading
    }

    KitText {
        id: keyTitle

        visible: root.title === null
        text: root.titleKey !== "" ? qsTrId(root.titleKey) : ""
        font: TextStyles.semiBold(16)
        color: Theme.appBarForeground
    }
}
