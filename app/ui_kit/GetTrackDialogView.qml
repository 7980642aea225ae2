pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The track-collecting progress of a DialogService request.
GetTrackDialog {
    id: root

    required property OrviaDialogRequest request

    total: root.request.total
    loaded: root.request.done
}
