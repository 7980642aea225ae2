# The QML files of the module Orvia.Features.ServiceSettings, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/QobuzDownloadScreen.qml
    widgets/QobuzDownloadRow.qml
    widgets/QobuzSettingRow.qml
    widgets/ServiceMyView.qml
    widgets/ServiceSettingSection.qml)
