pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaTube

// The explore tab of the video screen: the web app's explore page, shown while tab 3 of the
// screen's tab bar (`currentTab`) is selected in the video branch, and kept while hidden.
ZiruzIruzWebView {
    id: root

    required property OrviaTubeScreens orviaTubeScreens

    surface: root.orviaTubeScreens.createWebTab(root, 3)
}
