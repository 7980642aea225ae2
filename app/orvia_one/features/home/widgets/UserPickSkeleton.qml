pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The user picks while the first page loads: three member rows of placeholders.
Column {
    id: root

    property real gutter: 0

    spacing: Theme.home.groupGap
    clip: true

    Repeater {
        model: Theme.home.skeletonGroupCount

        Column {
            spacing: Theme.home.groupGap

            Row {
                x: root.gutter
                height: Theme.home.groupHeaderHeight
                spacing: Theme.home.rowGap

                SkeletonBox {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.home.groupAvatarSize
                    height: Theme.home.groupAvatarSize
                    circle: true
                }

                SkeletonBox {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.home.skeletonNameWidth
                    height: Theme.home.skeletonNameHeight
                }
            }

            Row {
                x: root.gutter
                height: Theme.home.cardRowHeight
                spacing: Theme.home.cardGap

                Repeater {
                    model: Theme.home.skeletonCardCount

                    Column {
                        spacing: Theme.home.groupGap

                        SkeletonBox {
                            width: Theme.home.cardWidth
                            height: Theme.home.cardWidth
                        }

                        SkeletonBox {
                            width: Theme.home.cardWidth
                            height: Theme.home.skeletonTitleHeight
                        }

                        SkeletonBox {
                            width: Theme.home.skeletonSubtitleWidth
                            height: Theme.home.skeletonSubtitleHeight
                        }
                    }
                }
            }
        }
    }
}
