# The QML files of the module Orvia.Features.OrviaRadio, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/VuruzIridoAllScreen.qml
    screens/VuruzIridoCategoryScreen.qml
    screens/VuruzIridoChannelEditScreen.qml
    screens/VuruzIridoCountryDetailScreen.qml
    screens/VuruzIridoEditView.qml
    screens/VuruzIridoScreen.qml
    widgets/VuruzIridoChannelGrid.qml
    widgets/VuruzIridoExploreTab.qml
    widgets/VuruzIridoHomeTab.qml
    widgets/VuruzIridoHoverPlayButton.qml
    widgets/VuruzIridoMyTab.qml
    widgets/VuruzIridoSection.qml
    widgets/VuruzIridoSectionHeader.qml
    widgets/VuruzIridoSquareCard.qml
    widgets/VuruzIridoTitledPage.qml)
