pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared

// The settings row of the panes that are also pages of their own: drawn as PcSettingsMenuItem,
// with the same fields.
PcSettingsMenuItem {
}
