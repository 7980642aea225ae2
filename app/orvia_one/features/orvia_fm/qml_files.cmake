# The QML files of the module Orvia.Features.OrviaFm, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/OrviaFmPage.qml
    widgets/OrviaFmArrowBar.qml
    widgets/OrviaFmImageButton.qml
    widgets/OrviaFmLamp.qml
    widgets/OrviaFmPhoneBody.qml
    widgets/OrviaFmPresetButton.qml
    widgets/OrviaFmTabletBody.qml
    widgets/OrviaFmTabletDial.qml
    widgets/OrviaFmTabletHeader.qml
    widgets/OrviaFmTabletPresets.qml
    widgets/OrviaFmTabletTuneWheel.qml
    widgets/OrviaFmTickStrip.qml)
