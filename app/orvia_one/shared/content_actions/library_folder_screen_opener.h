#pragma once

#include "orvia_one/router/player_aware_go_router.h"

#include <QCoroTask>
#include <QString>

namespace orvia {

// How a screen opens the pages of one of the member's library folders: the list of a folder
// offers "edit" and "add" through it.
class LibraryFolderScreenOpener
{
public:
    virtual ~LibraryFolderScreenOpener();

    // Opens the folder edit page on the shown branch for the folder `folderId` of `dataType`
    // (any case) named `title`. Answers true when the folder changed (saved, or items moved or
    // deleted), and then has told every folder list (LibraryFoldersChangedEvent).
    [[nodiscard]] virtual QCoro::Task<bool> showLibraryFolderEditScreen(
        NavigationContext context, QString dataType, qint64 folderId, QString title)
        = 0;
    // Opens the content-add page on the shown branch; true when items were added.
    [[nodiscard]] virtual QCoro::Task<bool> pushLibraryFolderContentAdd(
        NavigationContext context, QString dataType, qint64 folderId)
        = 0;

protected:
    LibraryFolderScreenOpener() = default;
    LibraryFolderScreenOpener(const LibraryFolderScreenOpener &) = default;
    LibraryFolderScreenOpener &operator=(const LibraryFolderScreenOpener &) = default;
};

} // namespace orvia
