/*
 * Builds a single ContentItem from a single cloud record. commonItem() serves any kind and gives
 * nothing when the record has no id, while playlistItem() falls back to the entry's position and
 * so gives an item in every case. Both work out the source, subtitle and picture with the small
 * readers above them, which leave the record unchanged. The record is then copied into raw and the
 * resolved values are written over the copy, so raw keeps its other fields as they came.
 */
#include "data/dtos/orvia_dto_items.h"

#include "core/capped_text.h"
#include "core/lenient_json.h"

#include <QSet>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Values of a source-like key that name a kind of item rather than where it comes from.
bool isKindWord(const QString &upper)
{
    // The lookup is exact, so new words must be added in upper case, the form the caller passes.
    static const QSet<QString> words{u"ALBUM"_s, u"ALBUMS"_s, u"PLAYLIST"_s, u"PLAYLISTS"_s,
        u"TRACK"_s, u"TRACKS"_s, u"ARTIST"_s, u"ARTISTS"_s, u"VIDEO"_s, u"VIDEOS"_s, u"MIX"_s,
        u"SONG"_s, u"SONGS"_s, u"MUSIC-VIDEOS"_s, u"STATION"_s, u"CATEGORY"_s, u"COMPOSER"_s};
    return words.contains(upper);
}

// The streaming services whose playlists the cloud mirrors.
bool isMirroringServiceTag(const QString &upper)
{
    // Consulted only when a playlist carries no flag of its own; these tags too must be in upper
    // case.
    static const QSet<QString> tags{u"TIDAL"_s, u"TIDAL_VIDEO"_s, u"QOBUZ"_s, u"BUGS"_s,
        u"BUGS_VIDEO"_s, u"BUGS_MV"_s, u"APPLE_MUSIC"_s, u"KUGOU"_s, u"AMAZON_MUSIC"_s};
    return tags.contains(upper);
}

// A text that says something: not empty and not "null". Anything that is not a text says
// nothing.
QString clean(const Json *value)
{
    if (!value || !value->is_string())
        return {};
    const QString text = lenientTextForm(*value);
    return text.isEmpty() || text == u"null"_s ? QString() : text;
}

std::optional<QString> usableImageUrl(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QString lower = trimmed.toLower();
    if (lower.isEmpty() || lower == u"null"_s || lower == u"undefined"_s)
        return std::nullopt;
    // Only what is fetched over the network: a record's picture never names a file here.
    static const QStringList schemes{u"http://"_s, u"https://"_s};
    for (const auto &scheme : schemes) {
        // The scheme is compared in lower case, but the address is returned with its own letters,
        // since paths can be case-sensitive.
        if (lower.startsWith(scheme))
            return trimmed;
    }
    return std::nullopt;
}

std::optional<QString> firstUrl(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return usableImageUrl(lenientTextForm(*value));
    if (value->is_array()) {
        for (const auto &element : *value) {
            if (!element.is_string())
                continue;
            if (auto url = usableImageUrl(lenientTextForm(element)))
                return url;
        }
    }
    return std::nullopt;
}

std::optional<QString> itemImageUrl(const Json &record)
{
    // "thumbnail" is tried even when "thumbnailUrl" is there but holds no usable address.
    if (auto url = firstUrl(member(record, "thumbnailUrl")))
        return url;
    return firstUrl(member(record, "thumbnail"));
}

std::optional<QString> sourceFromKeys(const Json &record)
{
    for (const auto key : {"source", "type", "mediaType", "EntityType"}) {
        const QString text = memberText(record, key).trimmed();
        // A kind word is passed over and does not end the search: {"type": "TRACK", "mediaType":
        // "QOBUZ"} gives "QOBUZ". The text comes back in the record's own letter case.
        if (text.isEmpty() || isKindWord(text.toUpper()))
            continue;
        return text;
    }
    return std::nullopt;
}

// The record's own keys come first, then those of a "data" object, then the caller's tag; a "data"
// member holding text is not opened.
QString resolveItemSource(const Json &record, const QString &fallback)
{
    if (auto source = sourceFromKeys(record))
        return *source;
    const Json *data = member(record, "data");
    if (data && data->is_object()) {
        if (auto source = sourceFromKeys(*data))
            return *source;
    }
    return fallback;
}

// Object artists by "name", else "artist_nm"; those that say nothing are left out.
QString joinedArtistObjects(const Json &artists)
{
    QStringList names;
    for (const auto &artist : artists) {
        if (!artist.is_object())
            continue;
        QString name = clean(member(artist, "name"));
        if (name.isEmpty())
            name = clean(member(artist, "artist_nm"));
        if (!name.isEmpty())
            names.append(name);
    }
    return names.join(u", "_s);
}

// Tries the places a performer can be named, in a fixed order, and stops at the first that yields
// a name: the performer in "data", the record's "artists", the artists in "data", then
// "artistsString".
QString artistLine(const Json &record)
{
    const Json *data = member(record, "data");
    const bool hasData = data && data->is_object();
    if (hasData) {
        const Json *performer = member(*data, "performer");
        const QString name = performer && performer->is_object() ? clean(member(*performer, "name"))
                                                                 : clean(performer);
        if (!name.isEmpty())
            return name;
    }
    const Json *artists = member(record, "artists");
    if (artists && artists->is_array()) {
        // Text names are collected first and objects count only when there are none, so a mixed
        // list ["A", {"name": "B"}] gives "A".
        QStringList names;
        for (const auto &artist : *artists) {
            const QString name = clean(&artist);
            if (!name.isEmpty())
                names.append(name);
        }
        if (!names.isEmpty())
            return names.join(u", "_s);
        const QString joined = joinedArtistObjects(*artists);
        if (!joined.isEmpty())
            return joined;
    }
    if (hasData) {
        const Json *dataArtists = member(*data, "artists");
        if (dataArtists && dataArtists->is_array()) {
            const QString joined = joinedArtistObjects(*dataArtists);
            if (!joined.isEmpty())
                return joined;
        }
    }
    return clean(member(record, "artistsString"));
}

QString commonSubtitle(const Json &record, ContentItemKind kind)
{
    // There is no default case, so a compiler that checks switches over enums can point out a kind
    // added later.
    switch (kind) {
    case ContentItemKind::album:
    case ContentItemKind::track:
    case ContentItemKind::video:
        return artistLine(record);
    case ContentItemKind::playlist:
        return clean(member(record, "ownerName"));
    case ContentItemKind::mix:
    case ContentItemKind::artist:
    case ContentItemKind::composer:
    case ContentItemKind::category:
    case ContentItemKind::unknown:
        break;
    }
    return {};
}

bool playlistIsOrvia(const Json &record, const QString &clientKey, const QString &source)
{
    if (const Json *own = member(record, "isOrvia"))
        return playlistIsOrviaFlag(own);
    const Json *nested = member(record, "playlist");
    if (nested && nested->is_object()) {
        if (const Json *flag = member(*nested, "isOrvia"))
            return playlistIsOrviaFlag(flag);
    }
    // With no flag to go by, only a client key together with a mirroring service's tag marks a
    // foreign playlist. Key "k" with source "tidal" gives false; the same key with "ORVIA", or
    // "tidal" without a key, gives true.
    return clientKey.isEmpty() || !isMirroringServiceTag(source.toUpper());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

namespace orvia_items {

std::optional<ContentItem> commonItem(
    const Json &record, ContentItemKind kind, const QString &source)
{
    const QString clientKey = OrviaDto::idString(member(record, "clientKey"));
    const QString plainId = OrviaDto::idString(member(record, "id"));
    const Json *isOrviaValue = member(record, "isOrvia");

    QString id;
    if (kind == ContentItemKind::playlist) {
        // A numeric id is the cloud's own playlist; a mirrored one is known by its client key.
        const bool numericWins = parseIntegerText(plainId).has_value()
            && !(isOrviaValue && !playlistIsOrviaFlag(isOrviaValue));
        // With id 42 and client key "k", a record without the flag gets "42", and one flagged
        // false gets "k". An id such as "abc" gives way to the key in both cases.
        id = numericWins ? plainId : (!clientKey.isEmpty() ? clientKey : plainId);
    } else {
        id = !clientKey.isEmpty() ? clientKey : plainId;
    }
    if (id.isEmpty())
        return std::nullopt;

    const QString resolvedSource = resolveItemSource(record, source);
    // Stays unset for other kinds without the flag, so that raw does not claim an answer the
    // record did not give.
    std::optional<bool> isOrvia;
    if (isOrviaValue)
        isOrvia = playlistIsOrviaFlag(isOrviaValue);
    else if (kind == ContentItemKind::playlist)
        isOrvia = true;

    Json raw = record;
    if (!clientKey.isEmpty())
        raw["clientKey"] = clientKey;
    // Written for every item, so a source found in "data" or taken from the caller can be read
    // from the top of raw.
    raw["source"] = resolvedSource;
    if (isOrvia)
        raw["isOrvia"] = *isOrvia;

    return ContentItem{
        .kind = kind,
        .id = id,
        .title = cappedText(firstPresentMemberText(record, {"title", "name"})),
        .subtitle = cappedText(commonSubtitle(record, kind)),
        .imageUrl = itemImageUrl(record),
        .raw = std::move(raw),
    };
}

ContentItem playlistItem(
    const Json &record, qsizetype index, OrviaPlaylistOptions options, const QString &source)
{
    const QString plainId = OrviaDto::idString(member(record, "id"));
    const QString clientKey = OrviaDto::idString(member(record, "clientKey"));
    // The plain id goes ahead of the client key here whatever its form, unlike in commonItem().
    // With neither, index 3 gives "playlist_3"; that made-up id is not written into raw.
    QString id = plainId;
    if (id.isEmpty())
        id = !clientKey.isEmpty() ? clientKey : u"playlist_"_s + QString::number(index);

    QString subtitle;
    // The two labels do not stand in for each other: a missing owner name leaves the subtitle
    // without a song count.
    if (options.ownerSubtitle)
        subtitle = memberText(record, "ownerName");
    else if (const Json *count = presentMember(record, "trackCount"))
        subtitle = lenientTextForm(*count) + u" Songs"_s;

    QString resolvedSource = resolveItemSource(record, source);
    // This must come before the isOrvia decision, which depends on the final source. A record's
    // "tidal" becomes "TIDAL", while "orvia" becomes the caller's tag.
    if (options.forceSource) {
        const QString upper = resolvedSource.toUpper();
        resolvedSource = upper.isEmpty() || upper == OrviaSource ? source : upper;
    }
    const bool isOrvia = playlistIsOrvia(record, clientKey, resolvedSource);

    Json raw = record;
    if (!plainId.isEmpty())
        raw["id"] = plainId;
    if (!clientKey.isEmpty())
        raw["clientKey"] = clientKey;
    // Replaces whatever form the record used, such as the text "1", so readers of raw find a
    // boolean.
    raw["isOrvia"] = isOrvia;
    raw["source"] = resolvedSource;

    return ContentItem{
        .kind = ContentItemKind::playlist,
        .id = id,
        .title = cappedText(memberText(record, "title")),
        .subtitle = cappedText(std::move(subtitle)),
        .imageUrl = itemImageUrl(record),
        .raw = std::move(raw),
    };
}

} // namespace orvia_items

} // namespace orvia
