pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The bold label over a section of the playlist edit form and the feed compose form: the
// translation of `key`.
KitText {
    id: root

    required property string key

    text: qsTrId(root.key)
    font: TextStyles.semiBold(Theme.playlistEdit.labelTextSize)
    color: Theme.textPrimary
}
