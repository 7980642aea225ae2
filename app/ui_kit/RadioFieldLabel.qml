pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The bold label above a field of the radio channel forms (the streamer's add-channel dialog,
// the VuruzIrido channel editor). `label` is already translated.
KitText {
    id: root

    required property string label

    text: root.label
    font: TextStyles.bold(Theme.radio.fieldLabelSize)
    bottomPadding: Theme.radio.fieldLabelGap
}
