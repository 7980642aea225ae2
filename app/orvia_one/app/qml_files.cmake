# The QML files of the module Orvia.App in this folder (the rest are in ../qml/qml_files.cmake),
# each named once: a file no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    qml/AppleMusicMyTab.qml
    qml/KugouMyTab.qml
    qml/LaunchSplash.qml
    qml/ServiceMyTab.qml)
