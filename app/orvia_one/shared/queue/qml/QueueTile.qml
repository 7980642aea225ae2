pragma ComponentBehavior: Bound

import QtQuick

// The row every queue list builds (play queue, video queue, CD): the desktop tile.
PcQueueTile {
}
