# The QML files of the module Orvia.Features.ContentActions, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/FileInfoScreen.qml
    screens/PlaylistEditScreen.qml
    screens/PlaylistPickerScreen.qml
    screens/QobuzTrackDetailsScreen.qml
    widgets/CreatePlaylistTile.qml
    widgets/FeedUploadCheckbox.qml
    widgets/PcPlaylistEditForm.qml
    widgets/PlaylistEditDeleteActionBar.qml
    widgets/PlaylistEditInlineTracks.qml
    widgets/PlaylistEditTrackHandle.qml
    widgets/TextActionButton.qml)
