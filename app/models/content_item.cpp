/*
 * Works out which kind a stored name or view type stands for and brings item lists to one kind.
 * View types are upper-cased, then layout words rule a type out before entity words may pick a
 * kind. forcedContentItemKind gives its answer as the optional that forceContentItemsKind takes,
 * where absent leaves the list alone.
 */
#include "models/content_item.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The names stand in the order of the enum, since both lookups use the position as the value:
// "mix" is at 2, as is ContentItemKind::mix. A new kind needs its name at the same place.
const std::array<QString, 9> &contentItemKindNames()
{
    static const std::array<QString, 9> names{u"album"_s, u"playlist"_s, u"mix"_s, u"artist"_s,
        u"composer"_s, u"track"_s, u"video"_s, u"category"_s, u"unknown"_s};
    return names;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString contentItemKindName(ContentItemKind kind)
{
    return contentItemKindNames().at(std::size_t(kind));
}

ContentItemKind contentItemKindFromName(const QString &name)
{
    const auto &names = contentItemKindNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return ContentItemKind(i);
    }
    return ContentItemKind::unknown;
}

// An absent patch field keeps the current value, so a patch can replace imageUrl but not clear it.
ContentItem ContentItem::copyWith(const Patch &p) const
{
    ContentItem next = *this;
    if (p.kind)
        next.kind = *p.kind;
    if (p.id)
        next.id = *p.id;
    if (p.title)
        next.title = *p.title;
    if (p.subtitle)
        next.subtitle = *p.subtitle;
    if (p.imageUrl)
        next.imageUrl = *p.imageUrl;
    if (p.raw)
        next.raw = *p.raw;
    return next;
}

bool isNonEntityViewAllType(const QString &type)
{
    const QString upper = type.toUpper();
    if (upper.isEmpty() || upper == u"MIXED"_s)
        return true;
    static const QStringList layoutWords{u"HORIZONTAL"_s, u"COMPACT_GRID"_s, u"ALBUM_LIST"_s,
        u"PLAYLIST_LIST"_s, u"TRACK_LIST"_s, u"CONTINUE"_s};
    // A layout word counts anywhere in the type: "TOP_TRACK_LIST" is a layout, "TOP_TRACKS" is
    // not.
    for (const auto &word : layoutWords) {
        if (upper.contains(word))
            return true;
    }
    return false;
}

bool isMixEntityToken(const QString &type)
{
    const QString upper = type.toUpper();
    if (upper.isEmpty() || isNonEntityViewAllType(upper))
        return false;
    // "DAILY_MIX" matches because MIX follows an underscore and ends the text; "REMIX" does not.
    static const QRegularExpression mixToken(u"(^|_)MIX($|_)"_s);
    return upper == u"MIX"_s || upper.contains(u"MIXES"_s) || mixToken.match(upper).hasMatch();
}

std::optional<ContentItemKind> contentKindFromViewAllType(const QString &type)
{
    const QString upper = type.toUpper();
    if (upper.isEmpty() || isNonEntityViewAllType(upper))
        return std::nullopt;
    // The order decides types that hold several words: ALBUM with TRACK is a track list.
    if (upper.contains(u"TRACK"_s) || upper.contains(u"SONG"_s))
        return ContentItemKind::track;
    if (upper.contains(u"VIDEO"_s))
        return ContentItemKind::video;
    if (upper.contains(u"ARTIST"_s))
        return ContentItemKind::artist;
    if (upper.contains(u"ALBUM"_s))
        return ContentItemKind::album;
    if (upper.contains(u"PLAYLIST"_s))
        return ContentItemKind::playlist;
    // Tested last, so "ARTIST_MIX" has already become artist, while "DAILY_MIX" gets here.
    if (isMixEntityToken(upper))
        return ContentItemKind::mix;
    return std::nullopt;
}

std::optional<ContentItemKind> forcedContentItemKind(const QString &path, const QString &type)
{
    if (const auto kind = contentKindFromViewAllType(type))
        return kind;
    // "orvia|recent|ALBUM|x" splits into four parts, and the third, "ALBUM", gives album. An empty
    // third part gives no kind.
    if (path.startsWith(u"orvia|recent|"_s)) {
        const QStringList parts = path.split(u'|');
        if (parts.size() > 2)
            return contentKindFromViewAllType(parts.at(2));
    }
    return std::nullopt;
}

QList<ContentItem> forceContentItemsKind(
    const QList<ContentItem> &items, std::optional<ContentItemKind> kind)
{
    if (!kind)
        return items;
    // A page of one kind, the usual case, is handed back as it is, not copied item by item.
    if (std::all_of(items.cbegin(), items.cend(),
            [&kind](const ContentItem &item) { return item.kind == *kind; }))
        return items;
    QList<ContentItem> matching;
    for (const auto &item : items) {
        if (item.kind == *kind)
            matching.append(item);
    }
    if (!matching.isEmpty())
        return matching;
    // Reached when no item has the wanted kind. Relabelling changes the kind alone; id and raw
    // stay as the source gave them.
    QList<ContentItem> relabelled;
    relabelled.reserve(items.size());
    for (const auto &item : items)
        relabelled.append(item.copyWith({.kind = *kind}));
    return relabelled;
}

// Titles A, B, A, C with limit 3 give A, B, C. Untitled items share the empty title, so one of
// them is kept, and a limit of zero or less gives an empty list.
QList<ContentItem> firstOfEachTitle(const QList<ContentItem> &items, int limit)
{
    QList<ContentItem> kept;
    QSet<QString> titles;
    for (const ContentItem &item : items) {
        if (kept.size() >= limit)
            break;
        if (titles.contains(item.title))
            continue;
        titles.insert(item.title);
        kept.append(item);
    }
    return kept;
}

} // namespace orvia
