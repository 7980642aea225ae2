# The QML files of the module Orvia.Features.Search, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/GlobalSearchScreen.qml
    screens/QobuzSearchFilterScreen.qml
    widgets/GlobalSearchServiceTab.qml
    widgets/OrviaHomeSearchTab.qml
    widgets/SearchHistoryList.qml
    widgets/SearchResultRow.qml
    widgets/SearchScrollList.qml
    widgets/SearchSuggestionList.qml
    widgets/SearchTabStrip.qml
    widgets/VuruzIridoSearchTab.qml)
