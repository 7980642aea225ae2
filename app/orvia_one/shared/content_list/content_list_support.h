#pragma once

// What a content list's deletes reach beyond its own source: the content source of a media
// type and the cloud playlists' bulk delete. The composition root implements both.

#include "models/content_item.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace orvia {

class ContentRepository;

// The content source of a media type ("TIDAL" …), whose own favourite goes with the star.
class ContentSourceLookup
{
public:
    virtual ~ContentSourceLookup() = default;

    // Null for a type no source keeps favourites of: only the star is removed.
    [[nodiscard]] virtual ContentRepository *repositoryFor(const QString &mediaType) const = 0;

protected:
    ContentSourceLookup() = default;
};

// Deletes the member's cloud playlists in one request.
class PlaylistBulkDeletion
{
public:
    virtual ~PlaylistBulkDeletion() = default;

    // Answers whether the cloud deleted them; may throw (read as not deleted).
    virtual QCoro::Task<bool> deletePlaylists(QList<ContentItem> playlists) = 0;

protected:
    PlaylistBulkDeletion() = default;
};

} // namespace orvia
