#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// Finds the cover image of a folder on the streamer's storage ("folder.jpg" and the like
// beside the files), for library items without artwork of their own. StreamerStorage is the
// real one.
class FolderCoverProbe
{
public:
    virtual ~FolderCoverProbe();

    // The absolute URL of the folder's cover, or none (no cover, no streamer, empty folder).
    // Never fails for a missing cover.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> probeFolderCover(QString folder) = 0;

protected:
    FolderCoverProbe() = default;
    FolderCoverProbe(const FolderCoverProbe &) = default;
    FolderCoverProbe &operator=(const FolderCoverProbe &) = default;
};

} // namespace orvia
