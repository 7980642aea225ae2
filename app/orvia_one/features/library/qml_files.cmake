# The QML files of the module Orvia.Features.Library, from this folder, each named once: a file
# no list names is not built, and scripts/check-sources fails on it.
set(qml_files
    screens/LibraryFolderOrderScreen.qml
    screens/LibraryGateContent.qml
    screens/LibraryPage.qml
    screens/PcLibraryFolderContentAddScreen.qml
    screens/PcLibraryFolderEditScreen.qml
    screens/PcLibraryScreen.qml
    widgets/AddLibraryFolderDialogContent.qml
    widgets/LibraryFolderEditForm.qml
    widgets/LibraryFolderEditItems.qml
    widgets/LibraryFolderOrderRow.qml
    widgets/LibraryHeaderAction.qml
    widgets/LibraryItemDragHandle.qml
    widgets/LibraryItemRowView.qml
    widgets/LibrarySegmentButton.qml
    widgets/LibraryThumbnailChoice.qml
    widgets/LibraryTile.qml)
