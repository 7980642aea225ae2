pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The page of the selected tab. The pages are its children and stay alive while hidden, so
// each keeps its scroll position and loaded data across tab switches. Pages never change by
// dragging.
StackLayout {
}
