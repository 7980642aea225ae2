pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// Tiles side by side, 16 apart: three fill the right column.
Row {
    spacing: Theme.remote.tileGap
}
