#pragma once

#include "models/content_item.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class AppleMusicSource;
class BugsSource;
class QobuzSource;
class TidalSource;

// How one streaming service is asked for albums: by a search text with a title filter (the
// albums whose title holds the filter, any case; an empty filter keeps all) and by a track's
// ISRC. Either may be empty: that service is never asked that way.
struct AlbumVersionLookups
{
    std::function<QCoro::Task<QList<ContentItem>>(QString query, QString titleFilter)> byTitle;
    std::function<QCoro::Task<QList<ContentItem>>(QString isrc)> byIsrc;
};

// What the album page knows beyond the album itself: the ISRC of its first track and a title
// filter of its own. Absent, the finder decides.
struct AlbumFinderHints
{
    std::optional<QString> isrc = {};
    std::optional<QString> titleFilter = {};
};

// Finds the album a page shows (an album of one service, a video, a library track) on Tidal,
// Bugs, Qobuz and Apple Music at once, so the page can offer its other versions.
//
// The four services are asked side by side and the answer waits for the slowest. Tidal, Qobuz
// and Apple Music are asked by ISRC when one is known, else by title and artist; Bugs always by
// title and artist. A service that fails counts as one that found nothing. The results come in
// the order Tidal, Bugs, Qobuz, Apple Music, each in its service's order, without the album the
// page shows; the same album found on two services stays twice.
class CrossServiceAlbumFinder
{
public:
    struct Services
    {
        AlbumVersionLookups tidal;
        AlbumVersionLookups bugs;
        AlbumVersionLookups qobuz;
        AlbumVersionLookups appleMusic;
    };

    explicit CrossServiceAlbumFinder(Services services);
    // Over the four content sources, which must outlive the finder.
    CrossServiceAlbumFinder(
        TidalSource &tidal, BugsSource &bugs, QobuzSource &qobuz, AppleMusicSource &appleMusic);

    CrossServiceAlbumFinder(const CrossServiceAlbumFinder &) = delete;
    CrossServiceAlbumFinder &operator=(const CrossServiceAlbumFinder &) = delete;

    // `service` is the page's source tag ("TIDAL", "QOBUZ", "BUGS", "APPLE_MUSIC", "MUSIC",
    // "VIDEO", "ZIRUZIRUZ"; any case). Never fails. Empty without a title, an artist and an
    // ISRC, and nothing is asked then.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> otherVersions(QString artist,
        QString currentAlbumId, QString service, QString title, AlbumFinderHints hints = {});

    // `title` trimmed, without its last parenthesised group when one ends it after white space
    // ("Blue (2019 Remaster)" → "Blue"); a title that is only such a group, or has none, stays
    // whole (trimmed).
    [[nodiscard]] static QString stripAlbumVersionSuffix(const QString &title);
    // Whether `item` is the album the page shows: never with an empty `currentId`; otherwise
    // an item of `service` (its raw "source", upper-cased) whose id, or whose album id (the
    // "id" of its raw "album" map, else "album_id", else "albumId"), is `currentId`.
    [[nodiscard]] static bool isCurrentAlbum(
        const ContentItem &item, const QString &service, const QString &currentId);

private:
    Services m_services;
};

} // namespace orvia
