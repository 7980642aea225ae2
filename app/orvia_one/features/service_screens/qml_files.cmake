# The QML files of the module Orvia.Features.ServiceScreens, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/ServiceScreenPage.qml)
