# The QML files of the module Orvia.App.State, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    display/qml/SkeletonCarousel.qml
    display/qml/SkeletonTrackList.qml
    overlay/qml/ForceUpdateOverlay.qml
    overlay/qml/NewStorageOverlay.qml
    update/qml/AppUpdateOverlay.qml
    update/qml/AppUpdateReleaseNotes.qml)
