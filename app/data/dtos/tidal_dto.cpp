/*
 * Turns decoded JSON answers into ContentItems. An answer is first flattened into rows, or read as
 * a feed of modules when it has none. Each row is then unwrapped to the record it carries, and
 * that record gets a kind from a type hint or, failing that, from the fields it holds. The kind
 * comes first because it decides which fields supply the id, subtitle and image; a record left
 * without a kind or an id gives no item. Nothing is kept between calls, and the JSON passed in is
 * never altered: additions such as "source" go into copies.
 */
#include "data/dtos/tidal_dto.h"

#include "core/capped_text.h"
#include "core/lenient_json.h"
#include "data/dtos/classic_dto.h"
#include "data/dtos/tidal_dto_fields.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace tidal_fields {

// A member of another type reads as missing, so a caller can try one key in several shapes:
// mixImage reads "mixImages" as a list and then as a map.
const Json *mapMember(const Json &object, std::string_view key)
{
    const Json *value = presentMember(object, key);
    return value && value->is_object() ? value : nullptr;
}

const Json *listMember(const Json &object, std::string_view key)
{
    const Json *value = presentMember(object, key);
    return value && value->is_array() ? value : nullptr;
}

bool present(const Json &object, std::string_view key)
{
    return presentMember(object, key) != nullptr;
}

QString stringOf(const Json *value)
{
    return value && value->is_string() ? fromStd(value->get<std::string>()) : QString();
}

std::optional<QString> optionalText(const Json &object, std::string_view key)
{
    return presentMemberText(object, key);
}

// Accepts a text or a map holding one under "text", at any nesting: {"text":{"text":"Hits"}} gives
// "Hits". A text of only white space counts as none, which lets callers move on to their next
// candidate, but an accepted text keeps its outer spaces. Numbers, booleans and lists give
// nothing.
std::optional<QString> asText(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_string()) {
        const QString text = fromStd(value->get<std::string>());
        if (!text.trimmed().isEmpty())
            return text;
        return std::nullopt;
    }
    if (value->is_object())
        return asText(presentMember(*value, "text"));
    return std::nullopt;
}

QList<ContentItem> filterByType(
    const QList<ContentItem> &items, const std::optional<QString> &viewType)
{
    if (!viewType)
        return items;
    return forceContentItemsKind(items, contentKindFromViewAllType(*viewType));
}

} // namespace tidal_fields

namespace {
namespace ORVIA_UNIT {

using namespace tidal_fields;

// The result is always trimmed, and empty means no usable name. For an object, a blank name or
// title leads on to the name inside "attributes"; without either the result is empty, so that a
// whole object is never shown as a name.
QString artistDisplayName(const Json *value)
{
    if (!value)
        return {};
    if (value->is_string())
        return fromStd(value->get<std::string>()).trimmed();
    if (value->is_object()) {
        const Json *named = firstPresentMember(*value, {"name", "title"});
        const QString name = named ? lenientTextForm(*named).trimmed() : QString();
        if (!name.isEmpty())
            return name;
        if (const Json *attributes = mapMember(*value, "attributes")) {
            const QString attributed = memberText(*attributes, "name").trimmed();
            if (!attributed.isEmpty())
                return attributed;
        }
        return {};
    }
    return lenientTextForm(*value).trimmed();
}

QString joinArtists(const Json *value)
{
    if (!value)
        return {};
    if (value->is_string())
        return fromStd(value->get<std::string>()).trimmed();
    if (value->is_object())
        return artistDisplayName(value);
    // Blank names are left out before joining, so no stray separators appear: [{"name":"A"}, " ",
    // "B"] gives "A, B".
    if (value->is_array()) {
        QStringList names;
        for (const Json &element : *value) {
            const QString name = artistDisplayName(&element);
            if (!name.isEmpty())
                names.append(name);
        }
        return names.join(u", "_s);
    }
    return {};
}

QString artistsOf(const Json &object)
{
    return joinArtists(firstPresentMember(object, {"artists", "artist"}));
}

// Expects upper-case text. The tests are mostly substring matches, so their order decides tokens
// that match several: one with both VIDEO and PLAYLIST that passes the first check becomes a
// video. SINGLE and EP are compared whole, since letters as short as EP also occur inside
// unrelated words.
std::optional<ContentItemKind> kindFromHint(const QString &upper)
{
    if (isNonEntityViewAllType(upper))
        return std::nullopt;
    if (upper.contains(u"VIDEO"_s))
        return ContentItemKind::video;
    if (upper.contains(u"ARTIST"_s))
        return ContentItemKind::artist;
    if (upper.contains(u"ALBUM"_s) || upper == u"SINGLE"_s || upper == u"EP"_s)
        return ContentItemKind::album;
    if (isMixEntityToken(upper))
        return ContentItemKind::mix;
    if (upper.contains(u"PLAYLIST"_s))
        return ContentItemKind::playlist;
    if (upper.contains(u"TRACK"_s))
        return ContentItemKind::track;
    return std::nullopt;
}

// Guesses the kind from which fields exist, for records whose type says nothing useful. The rules
// overlap and the first match wins, so reordering them changes results: a record with "name",
// "picture" and "cover" is an album only because the cover rule stands before the artist rule.
std::optional<ContentItemKind> kindFromFields(const Json &entity)
{
    const bool artifact = present(entity, "artifactId");
    const Json *featured = presentMember(entity, "featured");
    // An artifactId alone does not prove a video; it needs an imageId or a "featured" that is
    // literally true. The is_boolean() test must come before the value is used as a condition,
    // because converting another JSON type to bool throws.
    if (artifact
        && (present(entity, "imageId") || (featured && featured->is_boolean() && *featured)))
        return ContentItemKind::video;
    if (present(entity, "mixType") || present(entity, "mixImages")
        || present(entity, "titleTextInfo"))
        return ContentItemKind::mix;
    // Having no "album" is what separates this from a track: an imageId with a duration counts as
    // a video only without one.
    if (present(entity, "imageId") && present(entity, "duration") && !present(entity, "album"))
        return ContentItemKind::video;
    if (mapMember(entity, "album") && present(entity, "artists"))
        return ContentItemKind::track;
    if (present(entity, "cover") || present(entity, "imageCover"))
        return ContentItemKind::album;
    if (present(entity, "name") && (present(entity, "picture") || present(entity, "image"))
        && !present(entity, "album"))
        return ContentItemKind::artist;
    const Json *attributes = mapMember(entity, "attributes");
    if (present(entity, "uuid") || (attributes && present(*attributes, "playlistType")))
        return ContentItemKind::playlist;
    return std::nullopt;
}

// A given hint replaces the record's own "type" entirely. If the hint names no kind, the fields
// decide, and the record's "type" is not consulted.
std::optional<ContentItemKind> kindOf(const std::optional<QString> &hint, const Json &entity)
{
    const QString upper = (hint ? *hint : memberText(entity, "type")).toUpper();
    if (const std::optional<ContentItemKind> hinted = kindFromHint(upper))
        return hinted;
    return kindFromFields(entity);
}

// A playlist is identified by its uuid even when it also has an "id"; other kinds look at "id"
// first.
QString idOf(ContentItemKind kind, const Json &entity)
{
    if (kind == ContentItemKind::playlist && present(entity, "uuid"))
        return memberText(entity, "uuid");
    return firstPresentMemberText(entity, {"id", "uuid", "artifactId"});
}

QString titleOf(const Json &entity)
{
    const Json *attributes = mapMember(entity, "attributes");
    // Ordered from the preferred title to the last resort. Blank or non-text candidates are passed
    // over by asText, so a "title" of spaces with a "name" of "Focus" gives "Focus".
    const QList<const Json *> candidates{
        presentMember(entity, "titleTextInfo"),
        presentMember(entity, "title"),
        attributes ? presentMember(*attributes, "name") : nullptr,
        presentMember(entity, "name"),
        presentMember(entity, "shortHeader"),
        presentMember(entity, "header"),
        presentMember(entity, "preTitle"),
        presentMember(entity, "subTitle"),
    };
    for (const Json *candidate : candidates) {
        if (const std::optional<QString> text = asText(candidate))
            return *text;
    }
    return {};
}

// Empty for artists. Playlists show promoted artists or nothing, so their other artist and
// subtitle fields are never used. Other kinds go on to their own artists, then the album's artists
// (not for a mix), then the subtitle texts.
QString subtitleOf(ContentItemKind kind, const Json &entity)
{
    if (kind == ContentItemKind::artist)
        return {};
    const QString promoted = joinArtists(presentMember(entity, "promotedArtists"));
    if (!promoted.isEmpty())
        return promoted;
    if (kind == ContentItemKind::playlist)
        return {};
    const QString artists = artistsOf(entity);
    if (!artists.isEmpty())
        return artists;
    if (kind != ContentItemKind::mix) {
        if (const Json *album = mapMember(entity, "album")) {
            const QString albumArtists = artistsOf(*album);
            if (!albumArtists.isEmpty())
                return albumArtists;
        }
    }
    for (const auto key :
        {"subtitleTextInfo", "shortSubtitleTextInfo", "shortSubHeader", "subHeader"}) {
        if (const std::optional<QString> text = asText(presentMember(entity, key)))
            return *text;
    }
    return {};
}

std::optional<QString> mixImage(const Json &mix)
{
    if (const Json *list = listMember(mix, "mixImages")) {
        for (const Json &element : *list) {
            const QString url
                = element.is_object() ? stringOf(presentMember(element, "url")) : QString();
            if (!url.isEmpty())
                return url;
        }
    }
    // "mixImages" appears again because it may be a map of sizes instead of the list handled
    // above; mapMember skips it when it is a list. Sizes are tried from small to large, so a set
    // with usable M and L entries gives M.
    for (const auto setKey : {"mixImages", "images", "detailMixImages"}) {
        const Json *sizes = mapMember(mix, setKey);
        if (!sizes)
            continue;
        for (const auto size : {"S", "SMALL", "M", "MEDIUM", "L", "LARGE"}) {
            const Json *value = presentMember(*sizes, size);
            if (!value)
                continue;
            // A size may be the address itself or a map with "url". A plain text that does not
            // begin with "http" is not taken as an address, and the next size is tried.
            const QString text = stringOf(value);
            if (text.startsWith(u"http"_s))
                return text;
            const QString url
                = value->is_object() ? stringOf(presentMember(*value, "url")) : QString();
            if (!url.isEmpty())
                return url;
        }
    }
    return std::nullopt;
}

std::optional<QString> squareImageOf(const Json &entity)
{
    return TidalDto::tidalImage(firstPresentMember(entity, {"squareImage", "image", "imageId"}));
}

std::optional<QString> imageOf(ContentItemKind kind, const Json &entity)
{
    const TidalImageProfile &profile = TidalDto::imageProfile;
    const auto albumCover = [&entity]() -> std::optional<QString> {
        const Json *album = mapMember(entity, "album");
        return album ? TidalDto::tidalImage(presentMember(*album, "cover")) : std::nullopt;
    };
    switch (kind) {
    case ContentItemKind::album:
        if (auto cover = TidalDto::tidalImage(presentMember(entity, "cover")))
            return cover;
        return TidalDto::v2CoverArt(entity);
    case ContentItemKind::playlist: {
        if (auto art = TidalDto::v2CoverArt(entity))
            return art;
        // Once the playlist has an image field of its own, that field settles the answer, even if
        // no address can be made from it. The "attributes" image is read only when there is no
        // such field.
        const Json *own = firstPresentMember(entity, {"squareImage", "image", "imageId"});
        if (own)
            return TidalDto::tidalImage(own);
        const Json *attributes = mapMember(entity, "attributes");
        return attributes ? TidalDto::tidalImage(presentMember(*attributes, "image"))
                          : std::nullopt;
    }
    case ContentItemKind::mix:
        if (auto image = mixImage(entity))
            return image;
        return squareImageOf(entity);
    case ContentItemKind::artist:
    case ContentItemKind::composer:
        return TidalDto::artistImageUrl(entity);
    case ContentItemKind::track: {
        // With an album map only the album's cover is read; the track's own "cover" counts only
        // when there is no such map.
        const Json *album = mapMember(entity, "album");
        return TidalDto::tidalImage(presentMember(album ? *album : entity, "cover"));
    }
    case ContentItemKind::video: {
        const Json *still = firstPresentMember(entity, {"imageId", "image"});
        // Records with an artifactId ask for the profile's video width and height, others take
        // tidalImage's default size. The album cover is used only when the still gives no address.
        const std::optional<QString> image = present(entity, "artifactId")
            ? TidalDto::tidalImage(still, profile.videoWidth, profile.videoHeight)
            : TidalDto::tidalImage(still);
        return image ? image : albumCover();
    }
    case ContentItemKind::category:
        return TidalDto::tidalImage(presentMember(entity, "image"));
    case ContentItemKind::unknown:
        break;
    }
    return std::nullopt;
}

// Works on its own copy, so the caller's record stays as it was. The record must be an object,
// since setting a named member on a text, number or list throws; the callers check this first.
Json withSource(Json record)
{
    record["source"] = "TIDAL";
    return record;
}

Json marked(Json raw, const char *mark)
{
    raw[mark] = true;
    return raw;
}

// The entry's own picture fields laid over the record it wraps.
Json withArtistImageFields(Json entity, const Json &entry)
{
    // The entry's value replaces the record's, and imageOf later reads the merged result:
    // {"item":{"cover":"a"},"cover":"b"} is pictured with "b".
    for (const auto key : {"picture", "image", "selectedAlbumCoverFallback", "imageId", "cover"}) {
        if (const Json *value = presentMember(entry, key))
            entity[std::string(key)] = *value;
    }
    return entity;
}

// Gives nullptr when the entry wraps no object, which tells callers to read the entry itself as
// the record. The entry must already be known to be an object.
const Json *wrapped(const Json &entry)
{
    const Json *inner = firstPresentMember(entry, {"item", "data", "mix"});
    return inner && inner->is_object() ? inner : nullptr;
}

// Removes one level of wrapping and keeps the order. An entry wrapping a list contributes each
// object in it, without the entry's type; an entry with neither shape is kept whole, so one
// wrapped in "mix" is still opened later by wrapped().
QList<Json> unwrapRows(const Json &list)
{
    QList<Json> rows;
    for (const Json &entry : list) {
        if (!entry.is_object())
            continue;
        const Json *inner = firstPresentMember(entry, {"data", "item"});
        if (inner && inner->is_object()) {
            Json copy = *inner;
            // The outer type overrides the inner one, because the wrapper is dropped here and its
            // type would be lost: {"type":"ALBUM","data":{"id":1}} becomes
            // {"id":1,"type":"ALBUM"}.
            if (const Json *type = presentMember(entry, "type"))
                copy["type"] = *type;
            rows.append(std::move(copy));
        } else if (inner && inner->is_array()) {
            for (const Json &element : *inner) {
                if (element.is_object())
                    rows.append(element);
            }
        } else {
            rows.append(entry);
        }
    }
    return rows;
}

QList<Json> flatRows(const Json &answer)
{
    if (answer.is_array())
        return unwrapRows(answer);
    if (!answer.is_object())
        return {};
    // An "items" member settles the matter: if it is not a list the answer has no rows, and the
    // groups below are not searched.
    if (hasMember(answer, "items")) {
        const Json *items = listMember(answer, "items");
        return items ? unwrapRows(*items) : QList<Json>{};
    }
    // Only the first group with entries is used; groups are not merged. With "tracks" empty and
    // two entries under "albums", the result is the two albums.
    for (const auto group : {"tracks", "albums", "playlists", "videos", "artists"}) {
        const Json *map = mapMember(answer, group);
        const Json *items = map ? listMember(*map, "items") : nullptr;
        if (items && !items->empty())
            return unwrapRows(*items);
    }
    return {};
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<ContentItem> TidalDto::itemFromEntity(
    const Json &entity, const std::optional<QString> &typeHint)
{
    using namespace ORVIA_UNIT;
    if (!entity.is_object())
        return std::nullopt;
    std::optional<ContentItemKind> kind = kindOf(typeHint, entity);
    const Json *record = &entity;
    // An album record may only be a shell around the real one in "album". From here on the id,
    // texts, image and raw all come from the inner map, and the kind is worked out again from its
    // type, with ALBUM assumed when it states none. Tracks are not affected, as their kind is not
    // album.
    if (kind == ContentItemKind::album) {
        if (const Json *album = mapMember(entity, "album")) {
            record = album;
            const QString albumType = memberText(*album, "type");
            kind = kindOf(albumType.isEmpty() ? u"ALBUM"_s : albumType, *album);
        }
    }
    if (!kind)
        return std::nullopt;
    const QString id = idOf(*kind, *record);
    if (id.isEmpty())
        return std::nullopt;
    return ContentItem{
        .kind = *kind,
        .id = id,
        .title = cappedText(titleOf(*record)),
        .subtitle = cappedText(subtitleOf(*kind, *record)),
        .imageUrl = imageOf(*kind, *record),
        .raw = withSource(*record),
    };
}

std::optional<ContentItem> TidalDto::itemFromAny(const Json &entry)
{
    using namespace ORVIA_UNIT;
    if (!entry.is_object())
        return std::nullopt;
    // The wrapper's type is preferred to the inner record's, and is read first because only the
    // inner record, with the picture fields laid over it, is passed on.
    std::optional<QString> type = optionalText(entry, "type");
    if (const Json *inner = wrapped(entry)) {
        if (!type)
            type = optionalText(*inner, "type");
        return itemFromEntity(withArtistImageFields(*inner, entry), type);
    }
    return itemFromEntity(entry, type);
}

QList<ContentItem> TidalDto::items(
    const QList<Json> &entries, const std::optional<QString> &typeHint)
{
    using namespace ORVIA_UNIT;
    QList<ContentItem> found;
    for (const Json &entry : entries) {
        std::optional<ContentItem> item;
        // A view type that names no entity kind cannot serve as a kind hint, so such rows are read
        // as home module cards. This test must precede the others, which would pass the token on
        // as a hint.
        if (typeHint && isNonEntityViewAllType(*typeHint)) {
            item = itemFromHomeModuleCard(entry, *typeHint);
        } else if (!typeHint) {
            item = itemFromAny(entry);
        } else if (const Json *inner = entry.is_object() ? wrapped(entry) : nullptr) {
            item = itemFromEntity(withArtistImageFields(*inner, entry), typeHint);
        } else {
            item = itemFromEntity(entry, typeHint);
        }
        // Rows that give no item are dropped silently, so the result can be shorter than the input
        // and positions in the two need not match.
        if (item && !item->id.isEmpty())
            found.append(std::move(*item));
    }
    return found;
}

QList<ContentItem> TidalDto::fromResponse(
    const Json &answer, const std::optional<QString> &viewType)
{
    using namespace ORVIA_UNIT;
    // A view type that names no entity is withheld, so that each row is read by its own type
    // instead of as a home card. The original viewType still reaches filterByType below.
    const std::optional<QString> hint
        = viewType && !isNonEntityViewAllType(*viewType) ? viewType : std::nullopt;
    const QList<Json> rows = flatRows(answer);
    if (!rows.isEmpty())
        return filterByType(items(rows, hint), viewType);
    // Reached only when the answer has no flat rows. Rows that exist but give no items do not lead
    // here.
    if (answer.is_object() && (listMember(answer, "rows") || listMember(answer, "modules"))) {
        QList<ContentItem> all;
        for (const ContentModule &module : modulesFromFeed(answer)) {
            for (const ContentItem &item : module.items) {
                if (!item.id.isEmpty())
                    all.append(item);
            }
        }
        return filterByType(all, viewType);
    }
    return {};
}

QList<ContentItem> TidalDto::favorites(const QList<Json> &entries, const QString &kind)
{
    using namespace ORVIA_UNIT;
    QList<ContentItem> found = items(entries, kind);
    for (ContentItem &item : found)
        item.raw = marked(std::move(item.raw), "_tidalFavorite");
    return found;
}

QList<ContentItem> TidalDto::myCollectionPlaylists(const Json &answer)
{
    using namespace ORVIA_UNIT;
    const Json *entries
        = answer.is_object() ? firstPresentMember(answer, {"items", "data"}) : nullptr;
    if (!entries || !entries->is_array())
        return {};
    QList<ContentItem> found;
    for (const Json &entry : *entries) {
        if (!entry.is_object())
            continue;
        // Folders are listed among the playlists and must be skipped before the forced PLAYLIST
        // hint below, which would otherwise read them as playlists.
        if (firstPresentMemberText(entry, {"itemType", "type"}).toUpper().contains(u"FOLDER"_s))
            continue;
        // The entry stands in for the record only when neither member is there; a member that is
        // present but not an object drops the entry.
        const Json *record = firstPresentMember(entry, {"data", "playlist"});
        if (!record)
            record = &entry;
        if (!record->is_object())
            continue;
        std::optional<ContentItem> item = itemFromEntity(*record, u"PLAYLIST"_s);
        if (!item || item->id.isEmpty())
            continue;
        item->raw = marked(std::move(item->raw), "_tidalFavorite");
        found.append(std::move(*item));
    }
    return found;
}

QList<ContentItem> TidalDto::categoryItems(const QList<Json> &entries, const QString &basePath)
{
    using namespace ORVIA_UNIT;
    QList<ContentItem> found;
    for (const Json &entry : entries) {
        if (!entry.is_object())
            continue;
        const QString name = memberText(entry, "name");
        if (name.isEmpty())
            continue;
        // The name doubles as the path when none is given: with a basePath of "genres",
        // {"name":"Jazz"} gets the id "genres/Jazz".
        const QString path = optionalText(entry, "path").value_or(name);
        found.append(ContentItem{
            .kind = ContentItemKind::category,
            .id = basePath + u"/"_s + path,
            .title = cappedText(name),
            .subtitle = QString(),
            .imageUrl = tidalImage(presentMember(entry, "image")),
            .raw = withSource(entry),
        });
    }
    return found;
}

} // namespace orvia
