pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The classical catalogue's genres as gradient buttons flowing in rows (3 to a row, 6 on a
// tablet), each in the two colours its record names and labelled with its title as a
// translation key.
//
// Interface: `items` is the module's ContentItemListModel; `tablet` the form factor's tablet
// flag. itemTapped() carries the tapped genre's ContentItemFace.
Item {
    id: root

    required property ContentItemListModel items
    property bool tablet: false
    readonly property real buttonWidth: ContentCardRules.genreButtonWidth(root.width, root.tablet)

    signal itemTapped(contentItemFace face)

    implicitHeight: buttons.implicitHeight

    Flow {
        id: buttons

        x: Theme.contentCard.sectionInset
        width: root.width - 2 * Theme.contentCard.sectionInset
        spacing: Theme.contentCard.genreGap

        Repeater {
            model: root.items

            OrviaGestureDetector {
                id: genre

                required property contentItemFace face

                objectName: "classicGenre"
                width: root.buttonWidth
                height: label.implicitHeight + 2 * Theme.contentCard.genrePadding
                behavior: OrviaGestureDetector.Opaque
                mouseCursor: Qt.PointingHandCursor
                onTap: root.itemTapped(genre.face)

                GradientBox {
                    anchors.fill: parent
                    radius: Theme.contentCard.genreRadius
                    start: Qt.point(-1, -1)
                    end: Qt.point(1, 1)
                    startColor: genre.face.gradientStart
                    endColor: genre.face.gradientEnd
                }
                KitText {
                    id: label

                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.contentCard.genrePadding
                    text: qsTrId(genre.face.title)
                    font: TextStyles.bold(Theme.contentCard.genreFontSize)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 1
                    elide: Text.ElideNone
                }
            }
        }
    }
}
