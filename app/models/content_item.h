#pragma once

#include "core/json.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace orvia {

// What an item is; it decides how the item is opened and played. Service adapters use the
// index of a value, so the order is fixed.
enum class ContentItemKind {
    album,
    playlist,
    mix,
    artist,
    composer,
    track,
    video,
    category,
    unknown,
};

// The value name ("album", …), the stored form of a kind.
[[nodiscard]] QString contentItemKindName(ContentItemKind kind);
// The kind a stored name stands for; a name that matches no value reads as unknown.
[[nodiscard]] ContentItemKind contentItemKindFromName(const QString &name);

// One item of any source, as every list, grid, feed row and detail page shows it.
struct ContentItem
{
    ContentItemKind kind = ContentItemKind::unknown;
    QString id = {}; // the source's identifier; may be empty
    QString title = {};
    QString subtitle = {};
    std::optional<QString> imageUrl = {};
    // The source's own record of the item, kept whole, with the adapter's upper-case "source"
    // tag ("TIDAL", "MUSIC", …). Playback, queueing, favourites and edits read it.
    Json raw = Json::object();

    struct Patch
    {
        std::optional<ContentItemKind> kind = {};
        std::optional<QString> id = {};
        std::optional<QString> title = {};
        std::optional<QString> subtitle = {};
        std::optional<QString> imageUrl = {};
        std::optional<Json> raw = {};
    };

    [[nodiscard]] ContentItem copyWith(const Patch &p) const;

    friend bool operator==(const ContentItem &, const ContentItem &) = default;
};

// The view type of a view-all list names a layout rather than an entity: empty, "MIXED", or
// one of the list-layout words. Compared upper-cased, not trimmed.
[[nodiscard]] bool isNonEntityViewAllType(const QString &type);

// The view type names mixes: "MIX", anything with "MIXES", or MIX as a whole
// underscore-separated token. Never for a layout type, so "MIXED" and "…TRACK_LIST…" are not.
[[nodiscard]] bool isMixEntityToken(const QString &type);

// The kind a view type names, by the first word it contains: TRACK or SONG (track), VIDEO,
// ARTIST, ALBUM, PLAYLIST, then mix. Absent for layout types and anything else.
[[nodiscard]] std::optional<ContentItemKind> contentKindFromViewAllType(const QString &type);

// The kind the type names; failing that, for a recents path ("orvia|recent|<type>|…"), the
// kind its third part names.
[[nodiscard]] std::optional<ContentItemKind> forcedContentItemKind(
    const QString &path, const QString &type);

// `items` of one kind: those already of `kind` when there are any (the others are dropped),
// else every item relabelled as `kind`. Unchanged when `kind` is absent.
[[nodiscard]] QList<ContentItem> forceContentItemsKind(
    const QList<ContentItem> &items, std::optional<ContentItemKind> kind);

// The first item of each exact title, in order, at most `limit` of them.
[[nodiscard]] QList<ContentItem> firstOfEachTitle(const QList<ContentItem> &items, int limit);

// The content detail route's argument: the item and the source that lists it.
struct ContentDetailRouteArgs
{
    ContentItem item = {};
    QString source = {};

    friend bool operator==(const ContentDetailRouteArgs &, const ContentDetailRouteArgs &)
        = default;
};

} // namespace orvia

// Carried by value in QVariant and in test tables.
Q_DECLARE_METATYPE(orvia::ContentItem)
