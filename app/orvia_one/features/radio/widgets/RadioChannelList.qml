pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The channels as rows in list order. Row i raises played(i) when tapped and
// favoriteToggled(i) from its favourite mark. It always scrolls, even when short, so that
// pull-to-refresh works.
FastScrollable {
    id: root

    required property var model
    readonly property alias list: list

    signal played(int position)
    signal favoriteToggled(int position)

    flickable: list

    ListView {
        id: list

        objectName: "radioChannelList"
        anchors.fill: parent
        clip: true
        model: root.model
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        // Room under the last row (a footer component of a bound file does not make here).
        bottomMargin: Theme.radio.bottomSpace
        delegate: RadioChannelTile {
            required property int index

            width: ListView.view.width
            onTapped: root.played(index)
            onFavoriteTapped: root.favoriteToggled(index)
        }
    }
}
