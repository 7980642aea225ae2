# The QML files of the module Orvia.Features.MediaLibrary, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/MediaLibraryScreen.qml
    screens/MusicMetaInfoScreen.qml
    widgets/MediaLibraryOutlineButton.qml
    widgets/MediaLibraryRow.qml
    widgets/MediaLibrarySpinIcon.qml
    widgets/MediaLibraryTitleRow.qml
    widgets/MetaFieldRow.qml
    widgets/MetaGenreRow.qml)
