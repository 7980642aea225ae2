pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.App.State
import Orvia.Shared
import Orvia.Features.Music

// The music home's cloud rows: one module section per row once loaded (each with its
// view-all), the skeleton of the usual rows while loading, nothing otherwise.
Column {
    id: root

    required property MusicHomeOrviaSection section
    property real gutter: 0

    Column {
        objectName: "orviaSectionSkeleton"
        width: parent.width
        visible: root.section.bloc.loading

        SectionHeader {
            width: parent.width
            leftPadding: root.gutter
            rightPadding: root.gutter
            title: qsTrId("sec_recent_album")
        }

        SkeletonCarousel {
            width: parent.width
            itemWidth: OrviaCardMetrics.cardWidth
            itemHeight: OrviaCardMetrics.cardWidth
            sideInset: root.gutter
        }

        SectionHeader {
            width: parent.width
            leftPadding: root.gutter
            rightPadding: root.gutter
            title: qsTrId("sec_recent_track")
        }

        SkeletonTrackList {
            width: parent.width
            sideInset: root.gutter
        }

        SectionHeader {
            width: parent.width
            leftPadding: root.gutter
            rightPadding: root.gutter
            title: qsTrId("sec_my_history")
        }

        SkeletonCarousel {
            width: parent.width
            itemWidth: Theme.historyCard.width
            itemHeight: Theme.historyCard.height
            sideInset: root.gutter
        }

        SectionHeader {
            width: parent.width
            leftPadding: root.gutter
            rightPadding: root.gutter
            title: qsTrId("tidal_sec_my_playlists")
        }

        SkeletonCarousel {
            width: parent.width
            itemWidth: Theme.playlistCard.width
            itemHeight: Theme.playlistCard.height
            sideInset: root.gutter
        }
    }

    Repeater {
        objectName: "orviaSectionRows"
        model: root.section.modules

        delegate: Column {
            id: entry

            required property var module
            required property string title

            width: root.width

            Item {
                width: 1
                height: root.section.gapAbove(entry.title)
            }

            ContentModuleSection {
                width: parent.width
                module: entry.module
                services: root.section.sectionServices
                gutter: root.gutter
                showHeader: true
                viewAllWithoutLink: true
                hasViewAll: true
                onItemTapped: item => root.section.blocToTap(item)
                onViewAllRequested: module => root.section.blocToOpenViewAll(module)
            }
        }
    }

    Item {
        width: 1
        height: Theme.music.homeEndGap
        visible: root.section.modules.count > 0
    }
}
