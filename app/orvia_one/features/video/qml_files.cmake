# The QML files of the module Orvia.Features.Video, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/VideoTabsScreen.qml
    widgets/VideoContentGridView.qml
    widgets/VideoGenreView.qml
    widgets/VideoGridCell.qml
    widgets/VideoMyGateContent.qml
    widgets/VideoMyView.qml
    widgets/VideoPageSlot.qml)
