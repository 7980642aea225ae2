#pragma once

#include "core/json.h"
#include "models/content_item.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// One library folder of the member in the maker's cloud: a named folder of one data type
// ("TRACK", "ALBUM", "ARTIST" or "PLAYLIST") with one of the 20 built-in pictures.
struct LibraryFolder
{
    qint64 id = 0; // 0 when the record has none
    QString name = {};
    int thumbnailIndex = 1;
    QString type = QStringLiteral("TRACK");

    // From a cloud folder record ("id", "name", "thumbnailIndex", "type"). "id" and
    // "thumbnailIndex" must be numbers when present (a real number is cut to its integer part):
    // any other kind throws, failing the whole read that holds the record. A name that is not
    // text is taken in its text form; a missing type is "TRACK".
    [[nodiscard]] static LibraryFolder fromJson(const Json &record);

    friend bool operator==(const LibraryFolder &, const LibraryFolder &) = default;
};

// One page of the member's folders. `failed`: the read failed (the page is then empty and
// last), as opposed to a member who has no (more) folders.
struct LibraryFolderPage
{
    QList<LibraryFolder> folders = {};
    bool isLast = true;
    bool failed = false;

    friend bool operator==(const LibraryFolderPage &, const LibraryFolderPage &) = default;
};

// One page of a folder's items with the cloud's total, when it gave one. `failed` as above.
struct LibraryFolderContentPage
{
    QList<ContentItem> items = {};
    std::optional<int> total = {};
    bool failed = false;

    friend bool operator==(const LibraryFolderContentPage &, const LibraryFolderContentPage &)
        = default;
};

// One page of a list the member picks folder items from (favourites, own playlists).
struct LibraryPickPage
{
    QList<ContentItem> items = {};
    bool isLast = true;

    friend bool operator==(const LibraryPickPage &, const LibraryPickPage &) = default;
};

// The cloud id that the folder calls take for `item`: its raw record's "id" cut to an integer
// when it is a number, else that value's text read as a decimal integer; none otherwise.
[[nodiscard]] std::optional<qint64> libraryFolderItemId(const ContentItem &item);

// The kind of the items of a folder of `type` (trimmed, in any case): "ALBUM" albums, "ARTIST"
// artists, "PLAYLIST" playlists, anything else tracks.
[[nodiscard]] ContentItemKind libraryFolderItemKind(const QString &type);

} // namespace orvia
