# The QML files of the module Orvia.Features.Kugou, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/KugouEditProfilePage.qml
    screens/KugouFreeListenPage.qml
    screens/KugouQualityPage.qml
    widgets/KugouEditProfileScreen.qml
    widgets/KugouFreeListenScreen.qml
    widgets/KugouMyView.qml
    widgets/KugouPerfectionFilterPopover.qml
    widgets/KugouQualityScreen.qml
    widgets/KugouRecommendView.qml
    widgets/KugouSettingSection.qml
    widgets/KugouSpecShot.qml
    widgets/KugouVipBanner.qml)
