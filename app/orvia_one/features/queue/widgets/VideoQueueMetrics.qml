pragma ComponentBehavior: Bound

import QtQuick

// The design values of the video-queue tab and its rows.
QtObject {
    readonly property int checkboxSize: 22
    readonly property int gutter: 20
    readonly property int gap: 12
    readonly property int titleSize: 14
    readonly property int toolbarHeight: 44
    readonly property int fadeMs: 200
}
