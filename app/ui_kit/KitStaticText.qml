pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The kit's text that a screen reader reads out on its own (a track's title, its artist, a
// time): static text named by what it shows, out of the tree while hidden. A text that only
// labels a control stays a KitText, as the control carries the name.
KitText {
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: !visible
}
