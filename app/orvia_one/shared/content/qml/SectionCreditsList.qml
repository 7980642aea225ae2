pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The credits of an album or track, role by role: the role, then its contributors flowing and
// wrapping, ", " between them; a contributor with an id is drawn in the brand colour and opens
// as an artist.
//
// Interface: `credits` is the section's ContentCreditsModel (which carries the section's
// source into the artist items). itemTapped() carries the tapped artist's ContentItemFace.
Column {
    id: root

    required property ContentCreditsModel credits

    signal itemTapped(contentItemFace face)

    Repeater {
        model: root.credits

        Column {
            id: block

            required property string role
            required property ContentCreditNamesModel names

            width: root.width
            bottomPadding: Theme.contentCard.creditGap

            KitText {
                objectName: "creditRole"
                width: parent.width
                text: block.role
                font: TextStyles.regular(Theme.contentCard.creditRoleSize)
                color: CardTheme.subtitle
            }
            Flow {
                width: parent.width

                Repeater {
                    model: block.names

                    Row {
                        id: person

                        required property string name
                        required property bool linkable
                        required property bool separated
                        required property contentItemFace face

                        OrviaGestureDetector {
                            objectName: person.linkable ? "creditLink" : "creditName"
                            width: nameText.implicitWidth
                            height: nameText.implicitHeight
                            enabled: person.linkable
                            behavior: OrviaGestureDetector.Opaque
                            mouseCursor: person.linkable ? Qt.PointingHandCursor : Qt.ArrowCursor
                            onTap: root.itemTapped(person.face)

                            KitText {
                                id: nameText

                                text: person.name
                                font: TextStyles.semiBold(Theme.contentCard.creditNameSize)
                                color: person.linkable ? CardTheme.gold : Theme.textPrimary
                            }
                        }
                        KitText {
                            visible: person.separated
                            text: ", "
                            font: TextStyles.semiBold(Theme.contentCard.creditNameSize)
                        }
                    }
                }
            }
        }
    }
}
