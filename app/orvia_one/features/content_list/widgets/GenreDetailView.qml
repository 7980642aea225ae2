pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// The page of one genre (Tidal's or the library's): the app bar with its title over the loading indicator, the
// empty message, or after a failed load its words and a retry, or the genre's sections, each with its
// view-all link when it has a list of its own.
Rectangle {
    id: root

    required property GenreDetailScreenHost host
    readonly property GenreDetailBloc bloc: root.host.bloc

    color: Theme.background

    OrviaAppBar {
        id: bar

        width: parent.width
        height: Theme.contentList.appBarHeight
        title: KitText {
            objectName: "genreTitle"
            leftPadding: Theme.grid.sideInset
            text: root.host.title
            font: TextStyles.semiBold(Theme.appBarTitleSize)
            color: Theme.appBarForeground
            elide: Text.ElideRight
        }
    }

    Item {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        ContentLoadingCenter {
            objectName: "genreLoading"
            anchors.centerIn: parent
            visible: root.bloc.loading
            size: Theme.contentList.genreLoadingSize
        }

        EmptyStateMessage {
            objectName: "genreEmpty"
            anchors.fill: parent
            visible: root.bloc.failed || root.bloc.empty
            message: root.bloc.failed ? qsTrId("load_failed") : qsTrId("list_empty")
            hasAction: root.bloc.failed
            actionLabel: root.bloc.failed ? qsTrId("retry") : ""
            onAction: root.bloc.blocToFetch()
        }

        FastScrollable {
            anchors.fill: parent
            visible: !root.bloc.loading && !root.bloc.failed && !root.bloc.empty
            flickable: list

            ListView {
                id: list

                objectName: "genreSections"
                anchors.fill: parent
                clip: true
                model: root.host.sections
                spacing: Theme.contentList.sectionGap
                bottomMargin: Theme.contentList.genreBottomPadding
                delegate: ContentAllSection {
                    width: ListView.view.width
                    marks: root.host.marks
                    cardHoverActions: root.host.cardHoverActions
                    onItemTapped: face => root.host.blocToTap(face)
                    onViewAllRequested: module => root.host.blocToOpenViewAll(module)
                }
            }
        }
    }
}
