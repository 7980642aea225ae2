# The QML files of the module Orvia.Features.Dudovorade, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/DudovOradeScreen.qml
    widgets/DudovOradeActionButton.qml
    widgets/DudovOradeDetailContent.qml
    widgets/DudovOradeUpdateAllContent.qml
    widgets/DudovOradeUpdateOverlay.qml
    widgets/DudovOradeWaitingOverlay.qml
    widgets/PcDudovOradeAllUpdateButton.qml
    widgets/PcDudovOradeAppRow.qml)
