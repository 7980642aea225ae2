pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Dudovorade

// The title bar's "all_update": updates every installed app the store has a newer version of.
OrviaActionButton {
    id: root

    implicitHeight: DudovOradeStyle.allUpdateHeight
    radius: DudovOradeStyle.allUpdateHeight / 2
    backgroundColor: Theme.brand
    label: qsTrId("all_update")
}
