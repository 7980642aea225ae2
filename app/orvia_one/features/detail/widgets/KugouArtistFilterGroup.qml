pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail
import Ui.Kit

// One group of the Kugou artist filter: its title and its options as chips that wrap.
Column {
    id: root

    required property string title
    required property KugouArtistFilterOptions options

    signal picked(int value)

    spacing: Theme.detailView.stickyGap

    KitText {
        text: root.title
        font: TextStyles.semiBold(Theme.detailView.countSize)
    }
    Flow {
        width: root.width
        spacing: Theme.detailView.headerLineGap

        Repeater {
            model: root.options

            FilterSelectChip {
                required property string labelKey
                required property int value
                required property bool chosen

                objectName: "kugouFilterChip_" + labelKey
                label: qsTrId(labelKey)
                selected: chosen
                onTap: root.picked(value)
            }
        }
    }
}
