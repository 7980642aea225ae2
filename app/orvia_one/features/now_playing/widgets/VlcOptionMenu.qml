pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.NowPlaying

// The rows of the VLC option menu, shown as the body of its dialog; a row closes the menu
// with its choice.
ColumnLayout {
    id: root

    required property PlayingVideoSettingsDialogs dialogs
    property OrviaDialogRequest request

    spacing: 0

    VlcOptionMenuRow {
        key: "subtext_track_select"
        dialogs: root.dialogs
    }

    VlcOptionMenuRow {
        key: "subtitles_delay"
        dialogs: root.dialogs
    }

    VlcOptionMenuRow {
        key: "audio_track_select"
        dialogs: root.dialogs
    }

    VlcOptionMenuRow {
        key: "audio_delay"
        dialogs: root.dialogs
    }

    VlcOptionMenuRow {
        key: "vlc_subtitle_encoding"
        dialogs: root.dialogs
    }
}
