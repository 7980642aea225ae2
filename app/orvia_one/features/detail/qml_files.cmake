# The QML files of the module Orvia.Features.Detail, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/DetailPage.qml
    screens/DetailScreenView.qml
    screens/KugouArtistFilterScreen.qml
    screens/PcDetailView.qml
    widgets/DetailArtistBody.qml
    widgets/DetailArtistHeader.qml
    widgets/DetailBodyFooter.qml
    widgets/DetailBodyHeader.qml
    widgets/DetailBodyPage.qml
    widgets/DetailContainerHeader.qml
    widgets/DetailCoverPager.qml
    widgets/DetailGrid.qml
    widgets/DetailGridParts.qml
    widgets/DetailHeartButton.qml
    widgets/DetailItemRow.qml
    widgets/DetailList.qml
    widgets/DetailListParts.qml
    widgets/DetailRoundCorners.qml
    widgets/DetailSections.qml
    widgets/DetailStickyBar.qml
    widgets/DetailTrackCountRow.qml
    widgets/KugouArtistFilterGroup.qml
    widgets/MultiAlbumDiscHeader.qml)
