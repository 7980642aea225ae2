import QtQuick
import Ui.Kit
import Orvia.Features.Bugs

// Unbound: Qt 6.4 cannot build a bound file's inline components from a Loader.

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

    Loader {
        anchors.fill: parent
        active: root.bloc !== null
        sourceComponent: BugsThemeScreen {
            bloc: root.bloc
        }
    }
}
