pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The title of a section of the keyboard-help list; `section` is its text id.
Text {
    id: title

    required property string section

    width: ListView.view.width
    topPadding: Theme.shell.shortcutsSectionTop
    bottomPadding: Theme.shell.shortcutsSectionBottom
    text: qsTrId(title.section)
    font: TextStyles.semiBold(15)
    color: Theme.brand
}
