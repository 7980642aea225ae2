# The QML files of the module Orvia.App in this folder (the rest are in ../app/qml_files.cmake),
# each named once: a file no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    Main.qml
    PlayerPage.qml
    ShellPage.qml)
