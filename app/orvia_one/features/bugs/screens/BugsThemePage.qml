pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Bugs

// The page of "/bugs/theme": the theme screen over the state holder made from the page's
// route. A route without themes shows an empty page.
Rectangle {
    id: root

    required property BugsThemeScreens bugsThemeScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property QtObject bloc: root.bugsThemeScreens.createBloc(root, root.pageKey)

    color: Theme.background

    // Made once there is something to show (a Repeater where a Loader would refuse this file's
    // bound component in Qt 6.4).
    Repeater {
        model: root.bloc !== null ? 1 : 0

        BugsThemeScreen {
            anchors.fill: parent
            bloc: root.bloc
        }
    }
}
