pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A service's badge picture, 50 by 50.
AppImage {
    required property string badge

    width: Theme.services.badgeSize
    height: Theme.services.badgeSize
    path: badge
}
