pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Ui.Kit
import Orvia.Shared
import Orvia.Features.OrviaRadio

// "/vuruzirido/all": every channel of a home section or of a genre, region or language as a
// paged grid of desktop cards, with the sort row above sortable lists.
Item {
    id: root

    required property VuruzIridoScreens vuruzIridoScreens
    required property var extra

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property VuruzIridoAllViewController controller: root.vuruzIridoScreens.createAllView(root, root.extra)

    objectName: "VuruzIridoAllScreen"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            title: KitText {
                // A title of its own brings its own spacing: the bar's, as the other pages'.
                leftPadding: ControlTheme.appBarTitleSpacing
                text: root.controller.title
                textFormat: Text.PlainText
                font: TextStyles.bold(20)
                elide: Text.ElideRight
            }
        }

        OrviaTapArea {
            objectName: "vuruzIridoSortRow"
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.vuruzIrido.sortRowHeight
            visible: root.controller.supportsSort
            accessibleName: qsTrId(root.controller.sortLabelKey)
            onTap: root.controller.pickSort()

            Row {
                anchors.right: parent.right
                anchors.rightMargin: Theme.vuruzIrido.sortSideInset
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.vuruzIrido.lineGap

                AppImage {
                    anchors.verticalCenter: parent.verticalCenter
                    path: "assets/images/png/MusicSort.png"
                    width: Theme.vuruzIrido.sortIconSize
                    height: Theme.vuruzIrido.sortIconSize
                    tint: "white"
                }

                KitText {
                    objectName: "vuruzIridoSortLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId(root.controller.sortLabelKey)
                    color: "white"
                    font: TextStyles.regular(12)
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ContentLoadingCenter {
                objectName: "vuruzIridoAllLoading"
                anchors.centerIn: parent
                size: Theme.vuruzIrido.loadingSize
                visible: root.controller.initialLoading
            }

            EmptyStateMessage {
                objectName: "vuruzIridoAllEmpty"
                anchors.fill: parent
                visible: root.controller.empty
                message: qsTrId("list_empty")
            }

            LoadFailedView {
                id: failedView

                anchors.fill: parent
                visible: root.controller.failed
                onRetry: root.controller.refresh()
            }

            VuruzIridoChannelGrid {
                id: grid

                objectName: "vuruzIridoAllGrid"
                anchors.fill: parent
                visible: !root.controller.initialLoading && !root.controller.empty
                    && !root.controller.failed
                model: root.controller.channels
                columns: Math.max(1, root.controller.columns(root.Window.width))
                itemWidth: root.controller.itemWidth(root.Window.width)
                hasMore: root.controller.hasMore
                loadingMore: root.controller.loadingMore
                suppressed: root.controller.initialLoading
                onPlayed: index => root.controller.play(index)
                onFavoriteTapped: index => root.controller.toggleFavorite(index)
                onEndReached: root.controller.loadMore()
            }

            PullRefreshIndicator {
                id: pull

                anchors.top: parent.top
                width: parent.width
                flickable: root.controller.failed ? failedView : grid.view
                onRefreshRequested: root.controller.refresh().then(pull, () => pull.controller.finish())
            }
        }
    }
}
