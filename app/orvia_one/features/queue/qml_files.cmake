# The QML files of the module Orvia.Features.Queue, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/QueueTab.qml
    screens/VideoQueueTab.qml
    widgets/MoveToCurrentButton.qml
    widgets/QueueBottomActionBar.qml
    widgets/QueueEditHeaderButton.qml
    widgets/QueueList.qml
    widgets/QueueListParts.qml
    widgets/QueueRecommendFooter.qml
    widgets/QueueSortHandle.qml
    widgets/QueueTypeTabBar.qml
    widgets/RecommendHeaderTile.qml
    widgets/VideoQueueTextButton.qml)
