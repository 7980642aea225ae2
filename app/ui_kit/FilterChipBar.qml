pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The filter chip bar of lists; the desktop draws it as PcFilterChipBar.
PcFilterChipBar {
}
