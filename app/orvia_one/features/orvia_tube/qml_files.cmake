# The QML files of the module Orvia.Features.OrviaTube, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/ZiruzIruzChannelDetailPage.qml
    screens/ZiruzIruzGenreSelectScreen.qml
    screens/ZiruzIruzScreenPage.qml
    screens/ZiruzIruzWebScreenPage.qml
    widgets/ZiruzIruzChannelDetailView.qml
    widgets/ZiruzIruzChannelGrid.qml
    widgets/ZiruzIruzChannelGridFooter.qml
    widgets/ZiruzIruzChannelGridHeader.qml
    widgets/ZiruzIruzChannelGridParts.qml
    widgets/ZiruzIruzChannelHeader.qml
    widgets/ZiruzIruzClassicView.qml
    widgets/ZiruzIruzExploreView.qml
    widgets/ZiruzIruzGenreGrid.qml
    widgets/ZiruzIruzGenreOnboarding.qml
    widgets/ZiruzIruzGenreTile.qml
    widgets/ZiruzIruzHomeView.qml
    widgets/ZiruzIruzMyView.qml
    widgets/ZiruzIruzShellView.qml
    widgets/ZiruzIruzSubscribeView.qml
    widgets/ZiruzIruzVideoGridItem.qml
    widgets/ZiruzIruzWebEngineView.qml
    widgets/ZiruzIruzWebView.qml
    widgets/ZiruzIruzWebViewFailed.qml
    widgets/ZiruzIruzYoutubeView.qml)
