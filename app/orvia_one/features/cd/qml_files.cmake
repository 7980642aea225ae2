# The QML files of the module Orvia.Features.Cd, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/CdQueueTab.qml
    screens/CdRootPage.qml
    screens/CdScreen.qml
    widgets/CdDiscHeader.qml
    widgets/CdNoDiscView.qml
    widgets/CdTrackRow.qml)
