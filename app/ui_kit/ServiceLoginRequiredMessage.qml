pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A grey one-line notice that the page needs a sign-in.
KitText {
    required property string messageKey

    text: qsTrId(messageKey)
    font: TextStyles.regular(14)
    color: Theme.textSecondary
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
