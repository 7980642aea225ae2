pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.OrviaRadio

// The home tab: the visible sections in their order ("list_empty" when none is, "load_failed"
// with a retry when the load failed before any came), pulled to reload. A card plays its whole section from its position.
Item {
    id: root

    required property VuruzIridoViewController controller

    objectName: "vuruzIridoHomeTab"

    ScrollableEmptyView {
        id: emptyView

        objectName: "vuruzIridoHomeEmpty"
        anchors.fill: parent
        visible: !root.controller.failed && root.controller.sections.count === 0
        message: qsTrId("list_empty")
    }

    LoadFailedView {
        id: failedView

        anchors.fill: parent
        visible: root.controller.failed
        onRetry: root.controller.blocToFetch(true)
    }

    FastScrollable {
        anchors.fill: parent
        visible: root.controller.sections.count > 0
        flickable: list

        ListView {
            id: list

            objectName: "vuruzIridoSectionList"
            anchors.fill: parent
            clip: true
            spacing: Theme.vuruzIrido.sectionSpacing
            topMargin: Theme.vuruzIrido.gap
            model: root.controller.sections
            cacheBuffer: 1100
            boundsBehavior: Flickable.DragOverBounds
            // Room under the last row (a footer component of a bound file does not make here).
            bottomMargin: Theme.radio.bottomSpace
            delegate: VuruzIridoSection {
                required property string titleKey

                width: ListView.view.width
                title: qsTrId(titleKey)
                onPlayed: position => root.controller.blocToPlay(sectionKey, position)
                onFavoriteToggled: position => root.controller.blocToToggleFavorite(sectionKey, position)
                onViewAllTapped: root.controller.openViewAll(sectionKey, title)
            }
        }
    }

    PullRefreshIndicator {
        id: pull

        anchors.top: parent.top
        width: parent.width
        flickable: root.controller.failed ? failedView
                                          : root.controller.sections.count === 0 ? emptyView : list
        onRefreshRequested: root.controller.blocToFetch(true).then(pull, () => pull.controller.finish())
    }
}
