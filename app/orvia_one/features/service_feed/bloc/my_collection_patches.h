#pragma once

#include "models/content_item.h"
#include "models/content_module.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

struct ContentFavoriteChangedEvent;
struct PlaylistEditedEvent;

// The favourite rows of a my-collection tab whose favourites show before the service lists
// them (Tidal and Bugs): the row of each item kind, and the raw ids an item may stand under.
struct FavoriteRows
{
    QString track = {};
    QString album = {};
    QString artist = {};
    QString playlist = {};
    QString mix = {};
    QString video = {};
    // The raw keys tried, in order, when the item's own id does not match.
    QStringList idKeys = {};
    // Whether an item counts as a video favourite whatever its kind (Tidal's video entities).
    bool (*isVideoFavorite)(const ContentItem &) = nullptr;

    [[nodiscard]] static FavoriteRows tidal();
    [[nodiscard]] static FavoriteRows bugs();

    // The row title of `item`; empty when its kind has no row.
    [[nodiscard]] QString titleFor(const ContentItem &item) const;
    [[nodiscard]] bool isTracksRow(const QString &title) const { return title == track; }
};

// The favourite change shown locally and not yet seen (or still seen) in a reloaded list. At
// most one of the two is set.
struct PendingFavorites
{
    std::optional<ContentItem> addition = {};
    std::optional<QString> removalId = {};
    std::optional<QString> removalTitle = {};
};

// An item is `id` itself, or holds it under one of the rows' raw id keys (trimmed).
[[nodiscard]] bool itemMatchesId(
    const FavoriteRows &rows, const ContentItem &item, const QString &id);
[[nodiscard]] bool sameNativeId(
    const FavoriteRows &rows, const ContentItem &a, const ContentItem &b);

// `item` first in the row titled `title` (a new row at the end when there is none), without
// its other copies; the tracks row keeps at most five.
[[nodiscard]] QList<ContentModule> ensureFavoriteItem(const FavoriteRows &rows,
    QList<ContentModule> modules, const QString &title, const ContentItem &item);
// Every row titled `title` without the event's item; an emptied row stays.
[[nodiscard]] QList<ContentModule> withoutFavoriteItem(const FavoriteRows &rows,
    QList<ContentModule> modules, const QString &title, const ContentFavoriteChangedEvent &event);

// A favourite change applied locally: the new rows, with `pending` updated. None when the
// item's kind has no row.
[[nodiscard]] std::optional<QList<ContentModule>> applyLocalFavoriteChange(const FavoriteRows &rows,
    const QList<ContentModule> &modules, const ContentFavoriteChangedEvent &event,
    PendingFavorites &pending);
// The pending change re-applied after `patch` (the reloaded rows) replaced rows by title; a
// change the patch already shows ends.
[[nodiscard]] QList<ContentModule> applyPendingFavorites(const FavoriteRows &rows,
    QList<ContentModule> modules, const QList<ContentModule> &patch, PendingFavorites &pending);

// The rows with the edited playlist merged into every item of the member's own Tidal playlists
// row that stands for it (the edit must carry the playlist).
[[nodiscard]] QList<ContentModule> withEditedMyPlaylist(
    QList<ContentModule> modules, const PlaylistEditedEvent &edit);

} // namespace orvia
