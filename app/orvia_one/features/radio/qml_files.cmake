# The QML files of the module Orvia.Features.Radio, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/RadioEditView.qml
    screens/RadioScreen.qml
    widgets/RadioAddChannelDialogContent.qml
    widgets/RadioCardFace.qml
    widgets/RadioCardGrid.qml
    widgets/RadioChannelGrid.qml
    widgets/RadioChannelList.qml
    widgets/RadioChannelTile.qml
    widgets/RadioCountryPopover.qml
    widgets/RadioEditGridCard.qml
    widgets/RadioFavoriteButton.qml
    widgets/RadioFooterButton.qml
    widgets/RadioGridCard.qml
    widgets/RadioTabPage.qml)
