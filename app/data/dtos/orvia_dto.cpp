#include "data/dtos/orvia_dto.h"

#include "core/capped_text.h"
#include "core/clamped_number.h"
#include "core/lenient_json.h"

#include <QSet>
#include <QStringList>

#include <cmath>
#include <initializer_list>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString OrviaSource = u"ORVIA"_s;

// Values of a source-like key that name a kind of item rather than where it comes from.
bool isKindWord(const QString &upper)
{
    static const QSet<QString> words{u"ALBUM"_s, u"ALBUMS"_s, u"PLAYLIST"_s, u"PLAYLISTS"_s,
        u"TRACK"_s, u"TRACKS"_s, u"ARTIST"_s, u"ARTISTS"_s, u"VIDEO"_s, u"VIDEOS"_s, u"MIX"_s,
        u"SONG"_s, u"SONGS"_s, u"MUSIC-VIDEOS"_s, u"STATION"_s, u"CATEGORY"_s, u"COMPOSER"_s};
    return words.contains(upper);
}

// The streaming services whose playlists the cloud mirrors.
bool isMirroringServiceTag(const QString &upper)
{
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
    if (auto url = firstUrl(member(record, "thumbnailUrl")))
        return url;
    return firstUrl(member(record, "thumbnail"));
}

std::optional<QString> sourceFromKeys(const Json &record)
{
    for (const auto key : {"source", "type", "mediaType", "EntityType"}) {
        const QString text = memberText(record, key).trimmed();
        if (text.isEmpty() || isKindWord(text.toUpper()))
            continue;
        return text;
    }
    return std::nullopt;
}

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

// The builder of tracks, albums, artists, folder entries and recent entries; nothing for an
// entry without an id.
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
        id = numericWins ? plainId : (!clientKey.isEmpty() ? clientKey : plainId);
    } else {
        id = !clientKey.isEmpty() ? clientKey : plainId;
    }
    if (id.isEmpty())
        return std::nullopt;

    const QString resolvedSource = resolveItemSource(record, source);
    std::optional<bool> isOrvia;
    if (isOrviaValue)
        isOrvia = playlistIsOrviaFlag(isOrviaValue);
    else if (kind == ContentItemKind::playlist)
        isOrvia = true;

    Json raw = record;
    if (!clientKey.isEmpty())
        raw["clientKey"] = clientKey;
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

bool playlistIsOrvia(const Json &record, const QString &clientKey, const QString &source)
{
    if (const Json *own = member(record, "isOrvia"))
        return playlistIsOrviaFlag(own);
    const Json *nested = member(record, "playlist");
    if (nested && nested->is_object()) {
        if (const Json *flag = member(*nested, "isOrvia"))
            return playlistIsOrviaFlag(flag);
    }
    return clientKey.isEmpty() || !isMirroringServiceTag(source.toUpper());
}

// The builder of cloud playlists; it never drops an entry.
ContentItem playlistItem(
    const Json &record, qsizetype index, OrviaDto::PlaylistOptions options, const QString &source)
{
    const QString plainId = OrviaDto::idString(member(record, "id"));
    const QString clientKey = OrviaDto::idString(member(record, "clientKey"));
    QString id = plainId;
    if (id.isEmpty())
        id = !clientKey.isEmpty() ? clientKey : u"playlist_"_s + QString::number(index);

    QString subtitle;
    if (options.ownerSubtitle)
        subtitle = memberText(record, "ownerName");
    else if (const Json *count = presentMember(record, "trackCount"))
        subtitle = lenientTextForm(*count) + u" Songs"_s;

    QString resolvedSource = resolveItemSource(record, source);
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

// The object elements of a list; nothing for anything else.
QList<const Json *> objectElements(const Json *list)
{
    QList<const Json *> elements;
    if (!list || !list->is_array())
        return elements;
    for (const auto &element : *list) {
        if (element.is_object())
            elements.append(&element);
    }
    return elements;
}

QList<ContentItem> commonItems(const Json *list, ContentItemKind kind, const QString &source)
{
    QList<ContentItem> items;
    for (const Json *entry : objectElements(list)) {
        if (auto item = commonItem(*entry, kind, source))
            items.append(std::move(*item));
    }
    return items;
}

QList<ContentItem> playlistItems(
    const QList<const Json *> &entries, OrviaDto::PlaylistOptions options, const QString &source)
{
    QList<ContentItem> items;
    items.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        items.append(playlistItem(*entries.at(i), i, options, source));
    return items;
}

const Json &objectOr(const Json &reply, std::string_view key)
{
    const Json *inner = member(reply, key);
    return inner && inner->is_object() ? *inner : reply;
}

// The root holding the playlist list: the reply itself or its "data" object.
const Json &playlistRootOf(const Json &reply)
{
    const Json *playlists = member(reply, "playlists");
    const Json *recommends = member(reply, "recommends");
    if ((playlists && playlists->is_array()) || (recommends && recommends->is_array()))
        return reply;
    return objectOr(reply, "data");
}

std::optional<qint64> countOf(const Json &object)
{
    const Json *value = firstPresentMember(object, {"totalCount", "total"});
    if (!value)
        return std::nullopt;
    if (value->is_number_float()) {
        return fittingInteger(value->get<double>());
    }
    return integerOrIntegerText(value);
}

// A track list that may be wrapped as {"items": […]}.
const Json *trackList(const Json &container, std::string_view key)
{
    const Json *tracks = member(container, key);
    if (tracks && tracks->is_object()) {
        const Json *items = member(*tracks, "items");
        if (items && items->is_array())
            return items;
    }
    return tracks;
}

// A record carried inside an entry, as an object or as the JSON text of one.
std::optional<Json> nestedObject(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_object())
        return *value;
    if (!value->is_string())
        return std::nullopt;
    const QString text = lenientTextForm(*value).trimmed();
    if (!text.startsWith(u'{'))
        return std::nullopt;
    auto decoded = parseJson(text);
    if (!decoded || !decoded->is_object())
        return std::nullopt;
    return decoded;
}

QString firstId(const Json &object, std::initializer_list<std::string_view> keys)
{
    for (const auto key : keys) {
        const QString id = OrviaDto::idString(member(object, key));
        if (!id.isEmpty())
            return id;
    }
    return {};
}

// A member album track with what it lacks taken from the record it carries.
Json albumTrackEntry(const Json &element)
{
    std::optional<Json> nested = nestedObject(member(element, "data"));
    if (!nested)
        nested = nestedObject(member(element, "track"));
    if (!nested)
        return element;

    Json flat = *nested;
    for (const auto &[key, value] : element.items())
        flat[key] = value;

    if (firstPresentMemberText(flat, {"title", "name"}).trimmed().isEmpty()) {
        const QString title = firstPresentMemberText(*nested, {"#tit", "title", "name"}).trimmed();
        if (!title.isEmpty())
            flat["title"] = title;
    }
    if (OrviaDto::idString(member(flat, "clientKey")).isEmpty()) {
        const QString clientKey = firstId(*nested, {"clientKey", "#fii", "#trk"});
        if (!clientKey.isEmpty())
            flat["clientKey"] = clientKey;
    }
    if (OrviaDto::idString(member(flat, "id")).isEmpty()) {
        const QString id = firstId(*nested, {"id", "#idx"});
        if (!id.isEmpty())
            flat["id"] = id;
    }
    return flat;
}

Json withParentServiceType(const Json &child, const Json &parent)
{
    if (!memberText(child, "type").trimmed().isEmpty())
        return child;
    const QString parentType = firstPresentMemberText(parent, {"type", "mediaType"}).trimmed();
    if (parentType.isEmpty())
        return child;
    Json typed = child;
    typed["type"] = parentType;
    return typed;
}

// The recent entry's own fields, which win over the nested record's.
void overlayRecentEntryFields(Json &record, const Json &entry)
{
    if (const Json *id = presentMember(entry, "id"))
        record["recentId"] = *id;
    for (const auto key : {"recentId", "playCount", "playDate"}) {
        if (const Json *value = presentMember(entry, key))
            record[std::string(key)] = *value;
    }
}

QList<ContentItem> recentNested(
    const Json &reply, std::string_view nestedKey, ContentItemKind kind, const QString &source)
{
    QList<ContentItem> items;
    for (const Json *entry : objectElements(member(reply, "recentList"))) {
        const Json *nested = member(*entry, nestedKey);
        if (!nested || !nested->is_object())
            continue;
        Json child = *nested;
        if (kind == ContentItemKind::playlist && !hasMember(child, "isOrvia")) {
            if (const Json *flag = member(*entry, "isOrvia"))
                child["isOrvia"] = *flag;
        }
        Json record = withParentServiceType(child, *entry);
        overlayRecentEntryFields(record, *entry);
        if (auto item = commonItem(record, kind, source))
            items.append(std::move(*item));
    }
    return items;
}

// The digits of a whole number held as a real.
QString wholeRealText(double whole)
{
    if (const std::optional<qint64> exact = fittingInteger(whole))
        return QString::number(*exact);
    return QString::number(whole, 'f', 0);
}

bool isDecimalIntegerLiteral(const QString &text)
{
    qsizetype at = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    if (at >= text.size())
        return false;
    for (; at < text.size(); ++at) {
        if (!text.at(at).isDigit() || text.at(at).unicode() > 0x7f)
            return false;
    }
    return true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool playlistIsOrviaFlag(const Json *value)
{
    if (value && value->is_boolean())
        return value->get<bool>();
    const QString word
        = value && !value->is_null() ? lenientTextForm(*value).trimmed().toLower() : QString();
    return word == u"true"_s || word == u"1"_s;
}

QString OrviaDto::idString(const Json *value)
{
    if (!value || value->is_null())
        return {};
    if (value->is_number_integer())
        return lenientTextForm(*value);
    if (value->is_number_float()) {
        const double number = value->get<double>();
        if (!std::isfinite(number))
            return {};
        return number == std::round(number) ? wholeRealText(std::round(number))
                                            : lenientTextForm(*value);
    }
    const QString text = lenientTextForm(*value).trimmed();
    if (text.isEmpty() || text.compare(u"null"_s, Qt::CaseInsensitive) == 0)
        return {};
    if (const auto whole = parseIntegerText(text)) {
        // Leading zeros are part of the id ("007").
        if (text.startsWith(u'0') && text.size() > 1)
            return text;
        return QString::number(*whole);
    }
    // Digits beyond 64 bits would come back as another number: they stay as written.
    if (isDecimalIntegerLiteral(text))
        return text;
    bool isReal = false;
    const double number = text.toDouble(&isReal);
    if (isReal && std::isfinite(number) && number == std::round(number))
        return wholeRealText(std::round(number));
    return text;
}

QString OrviaDto::idString(const Json &value)
{
    return idString(&value);
}

std::optional<Json> OrviaDto::nestedRecord(const Json *value)
{
    return nestedObject(value);
}

QList<ContentItem> OrviaDto::playlists(
    const Json &reply, const QString &source, PlaylistOptions options)
{
    const Json &root = playlistRootOf(reply);
    const Json *list = presentMember(root, "playlists");
    if (!list)
        list = presentMember(root, "recommends");
    return playlistItems(objectElements(list), options, source);
}

QList<ContentItem> OrviaDto::playlistTracks(const Json &reply, const QString &source)
{
    QList<ContentItem> items;
    // The cloud sends a page of tracks beside the playlist's own fields; a playlist that
    // carries its tracks itself is read first.
    const Json &playlist = objectOr(reply, "playlist");
    const Json &holder = &playlist != &reply && member(playlist, "tracks") ? playlist : reply;
    for (const Json *entry : objectElements(trackList(holder, "tracks"))) {
        const QString type = memberText(*entry, "type").toUpper();
        const ContentItemKind kind = type == u"YOUTUBE"_s || type == u"ZIRUZIRUZ"_s
            ? ContentItemKind::video
            : ContentItemKind::track;
        if (auto item = commonItem(*entry, kind, source))
            items.append(std::move(*item));
    }
    return items;
}

QList<ContentItem> OrviaDto::memberAlbumTracks(const Json &reply, const QString &source)
{
    QList<ContentItem> items;
    QSet<QString> used;
    const QList<const Json *> entries
        = objectElements(trackList(objectOr(reply, "album"), "tracks"));
    for (qsizetype n = 0; n < entries.size(); ++n) {
        Json record = albumTrackEntry(*entries.at(n));
        std::optional<ContentItem> item = commonItem(record, ContentItemKind::track, source);
        if (!item) {
            record["id"] = u"orvia-album-track-"_s + QString::number(n);
            item = commonItem(record, ContentItemKind::track, source);
        }
        if (!item)
            continue;
        if (used.contains(item->id)) {
            const QString ownId = idString(member(record, "id"));
            QString replacement = !ownId.isEmpty() && !used.contains(ownId)
                ? ownId
                : item->id + u'#' + QString::number(n);
            // An id of an earlier entry may itself look like "<id>#<n>".
            while (used.contains(replacement))
                replacement += u'#' + QString::number(n);
            item = item->copyWith({.id = replacement});
        }
        used.insert(item->id);
        items.append(std::move(*item));
    }
    return items;
}

QList<ContentItem> OrviaDto::recentItems(
    const Json &reply, const QString &type, const QString &source)
{
    const QString lower = type.toLower();
    if (lower == u"album"_s)
        return recentNested(reply, "album", ContentItemKind::album, source);
    if (lower == u"playlist"_s)
        return recentNested(reply, "playlist", ContentItemKind::playlist, source);
    if (lower == u"track"_s)
        return commonItems(member(reply, "tracks"), ContentItemKind::track, source);
    if (lower == u"artist"_s)
        return commonItems(member(reply, "artistDtos"), ContentItemKind::artist, source);
    return {};
}

QList<ContentItem> OrviaDto::favorites(
    const Json &reply, const QString &type, const QString &source)
{
    const QString lower = type.toLower();
    if (lower == u"album"_s)
        return commonItems(member(reply, "albums"), ContentItemKind::album, source);
    if (lower == u"artist"_s) {
        const Json *artists = member(reply, "artistDtos");
        if (objectElements(artists).isEmpty())
            artists = member(reply, "artists");
        return commonItems(artists, ContentItemKind::artist, source);
    }
    if (lower == u"track"_s)
        return commonItems(member(reply, "tracks"), ContentItemKind::track, source);
    if (lower == u"playlist"_s) {
        return playlistItems(objectElements(member(reply, "playlists")),
            {.forceSource = false, .ownerSubtitle = true}, source);
    }
    return {};
}

QList<ContentItem> OrviaDto::folderContents(const Json &reply, ContentItemKind kind)
{
    return commonItems(member(reply, "contents"), kind, OrviaSource);
}

std::optional<qint64> OrviaDto::totalCountOf(const Json &reply)
{
    const std::optional<qint64> own = countOf(reply);
    if (own && *own >= 1)
        return own;
    const Json &root = playlistRootOf(reply);
    if (&root != &reply) {
        const std::optional<qint64> inner = countOf(root);
        if (inner && *inner > 0)
            return inner;
    }
    return own;
}

Json OrviaDto::playlistRoot(const Json &reply)
{
    return playlistRootOf(reply);
}

} // namespace orvia
