pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.OrviaRadio

// "/vuruzirido/category": a paged list of regions or languages; a row opens its channels or,
// for a country, the country screen.
Item {
    id: root

    required property VuruzIridoScreens vuruzIridoScreens
    required property var extra

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property VuruzIridoCategoryViewController controller: root.vuruzIridoScreens.createCategoryView(root, root.extra)

    objectName: "VuruzIridoCategoryScreen"

    VuruzIridoTitledPage {
        anchors.fill: parent
        title: root.controller.title
        loading: root.controller.initialLoading
        empty: root.controller.empty
        failed: root.controller.failed
        emptyName: "vuruzIridoCategoryEmpty"
        onRetry: root.controller.retry()

        FastScrollable {
            anchors.fill: parent
            visible: !root.controller.initialLoading && !root.controller.empty
                && !root.controller.failed
            flickable: list

            ListView {
                id: list

                objectName: "vuruzIridoCategoryList"
                anchors.fill: parent
                clip: true
                model: root.controller.rows
                boundsBehavior: Flickable.StopAtBounds
                // Room under the last row (a footer component of a bound file does not make here).
                bottomMargin: Theme.radio.bottomSpace
                delegate: OrviaTapArea {
                    id: row

                    required property int index
                    required property string name

                    width: ListView.view.width
                    height: Theme.vuruzIrido.categoryRowHeight
                    accessibleName: row.name
                    onTap: root.controller.open(row.index)

                    KitText {
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.vuruzIrido.sortSideInset
                        anchors.right: arrow.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.name
                        textFormat: Text.PlainText
                        font: TextStyles.regular(16)
                        elide: Text.ElideRight
                    }

                    AppImage {
                        id: arrow

                        anchors.right: parent.right
                        anchors.rightMargin: Theme.vuruzIrido.sortSideInset
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.vuruzIrido.categoryArrowSize
                        height: Theme.vuruzIrido.categoryArrowSize
                        path: "assets/images/png/arrow_ico3.png"
                        rotation: -90
                    }
                }
            }
        }

        PaginationEndFill {
            list: list
            hasMore: root.controller.hasMore
            isLoadingMore: root.controller.loadingMore
            isLoading: root.controller.initialLoading
            itemCount: list.count
            onEndReached: root.controller.loadMore()
        }
    }
}
