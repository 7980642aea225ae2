pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The page of the selected tab. Each page is built when first shown and then kept alive, so
// its scroll position and loaded data survive while other tabs are shown. Pages never change
// by dragging.
StackLayout {
    id: root

    required property list<Component> pages

    Repeater {
        model: root.pages.length

        Loader {
            id: page

            required property int index
            property bool shownOnce: false

            active: page.shownOnce || root.currentIndex === page.index
            sourceComponent: root.pages[page.index]
            onLoaded: page.shownOnce = true
        }
    }
}
