/*
 * Turns decoded cloud replies into lists of ContentItem and reads ids and totals from them. A list
 * reader locates its list in the reply, keeps the object entries through objectElements() and has
 * commonItem() or playlistItem() build the items; the first may refuse an entry, the second gives
 * an item for each. Recent plays and album tracks are merged into a new record beforehand, since
 * the builder sees only the record it is given. The helpers hand around pointers and references
 * into the reply, so it must stay alive and unchanged while they are in use.
 */
#include "data/dtos/orvia_dto.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "data/dtos/orvia_dto_items.h"

#include <QSet>

#include <cmath>
#include <initializer_list>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

// The readers of the cloud's replies and of the ids in its records; each entry they keep is
// built into an item by orvia_dto_items.cpp.
namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace orvia_items;

// The object elements of a list; nothing for anything else.
QList<const Json *> objectElements(const Json *list)
{
    // The pointers refer into the caller's JSON; they dangle once that is destroyed or its list is
    // modified.
    QList<const Json *> elements;
    if (!list || !list->is_array())
        return elements;
    for (const auto &element : *list) {
        if (element.is_object())
            elements.append(&element);
    }
    return elements;
}

// An entry for which commonItem() finds no id is dropped, so the result can be shorter than the
// list.
QList<ContentItem> commonItems(const Json *list, ContentItemKind kind, const QString &source)
{
    QList<ContentItem> items;
    for (const Json *entry : objectElements(list)) {
        if (auto item = commonItem(*entry, kind, source))
            items.append(std::move(*item));
    }
    return items;
}

// The position handed to playlistItem() counts object entries only. In [5, {}, {}] the two objects
// are 0 and 1 and, having no ids, become "playlist_0" and "playlist_1".
QList<ContentItem> playlistItems(
    const QList<const Json *> &entries, OrviaDto::PlaylistOptions options, const QString &source)
{
    QList<ContentItem> items;
    items.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        items.append(playlistItem(*entries.at(i), i, options, source));
    return items;
}

// Returns a reference to the inner object or to the reply itself, not a copy. playlistTracks()
// compares addresses to learn which of the two it got, so returning by value would break it.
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
    // An empty list is enough to stay with the reply; "data" is looked at only when neither member
    // is a list.
    if ((playlists && playlists->is_array()) || (recommends && recommends->is_array()))
        return reply;
    return objectOr(reply, "data");
}

// std::nullopt means that no count could be read, which totalCountOf() keeps apart from a count of
// 0.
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
    // An object without an "items" list is returned as it is; objectElements() then finds no
    // entries in it.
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
    // A plain title or number held in this member is ruled out by its first character, without a
    // parse.
    if (!text.startsWith(u'{'))
        return std::nullopt;
    auto decoded = parseJson(text);
    if (!decoded || !decoded->is_object())
        return std::nullopt;
    return decoded;
}

// The keys are tried in order, and idString() decides what counts as an id: a blank or "null" text
// under the first key does not hide a usable one under the next.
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
    // "data" is tried before "track"; an entry with neither is used as it stands.
    std::optional<Json> nested = nestedObject(member(element, "data"));
    if (!nested)
        nested = nestedObject(member(element, "track"));
    if (!nested)
        return element;

    // The carried record is the base and the entry's fields are written over it, so the entry wins
    // a clash: {"title": "A", "id": 1} under {"title": "B"} gives title "B" and id 1. A blank
    // field of the entry overwrites too, which is why the three steps below go back to the carried
    // record.
    Json flat = *nested;
    for (const auto &[key, value] : element.items())
        flat[key] = value;

    if (firstPresentMemberText(flat, {"title", "name"}).trimmed().isEmpty()) {
        // "#tit" goes ahead of the plain names here, whereas for the client key and the id below
        // the plain name comes first.
        const QString title = firstPresentMemberText(*nested, {"#tit", "title", "name"}).trimmed();
        if (!title.isEmpty())
            flat["title"] = title;
    }
    // commonItem() prefers the client key as a track's id, so a key filled in here also decides
    // the id of the item.
    if (OrviaDto::idString(member(flat, "clientKey")).isEmpty()) {
        const QString clientKey = firstId(*nested, {"clientKey", "#fii", "#trk"});
        if (!clientKey.isEmpty())
            flat["clientKey"] = clientKey;
    }
    if (OrviaDto::idString(member(flat, "id")).isEmpty()) {
        const QString id = firstId(*nested, {"id", "#idx"});
        // Written only when something was found, so that an entry with no id anywhere is still
        // recognised as such by commonItem().
        if (!id.isEmpty())
            flat["id"] = id;
    }
    return flat;
}

// The type is copied down because commonItem() looks for the source in the record it is given and
// would not see the parent. A parent type such as "ALBUM" does no harm: the source lookup passes
// over words that name a kind.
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
    // The entry's "id" belongs to the play, while the record's "id" is that of the album or
    // playlist, so it is stored under another key. The loop runs afterwards so that an explicit
    // "recentId" replaces it: {"id": 9, "recentId": 4} gives 4.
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
        // commonItem() takes a playlist without the flag for the cloud's own and lets a numeric id
        // win over the client key. A flag set on the surrounding entry must therefore be copied in
        // before the item is built, or a false one would be lost.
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
    // Reached for values outside the 64-bit range. The 'f' format with no decimals writes all
    // digits instead of an exponent: 1e20 gives "100000000000000000000".
    return QString::number(whole, 'f', 0);
}

bool isDecimalIntegerLiteral(const QString &text)
{
    qsizetype at = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    if (at >= text.size())
        return false;
    for (; at < text.size(); ++at) {
        // isDigit() also accepts the digits of other scripts, so the second test limits the text
        // to ASCII.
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
    // This also holds for unsigned integers, so large ids do not reach the branch for reals, where
    // a double could lose digits.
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
    // The fallback goes by presence, not by content: an empty "playlists" list is used as it is,
    // even with entries in "recommends".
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
    // Equal addresses mean that the reply has no "playlist" object. When there is one without
    // "tracks", the list beside it is used.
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
    // The ids given out so far; the uniqueness of the result rests on it.
    QSet<QString> used;
    const QList<const Json *> entries
        = objectElements(trackList(objectOr(reply, "album"), "tracks"));
    for (qsizetype n = 0; n < entries.size(); ++n) {
        Json record = albumTrackEntry(*entries.at(n));
        std::optional<ContentItem> item = commonItem(record, ContentItemKind::track, source);
        if (!item) {
            // With neither client key nor id in the record, the position supplies one and the
            // build is tried again: the third entry becomes "orvia-album-track-2".
            record["id"] = u"orvia-album-track-"_s + QString::number(n);
            item = commonItem(record, ContentItemKind::track, source);
        }
        if (!item)
            continue;
        // A repeated client key gives way to the record's own id when that is still free. Two
        // entries with key "k" and ids 1 and 2 become "k" and "2"; if the second has no id of its
        // own, it becomes "k#1", 1 being its position.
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
        // The id is recorded after any replacement and before the item is moved from, which would
        // leave its id unspecified.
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
        // The fallback applies when "artistDtos" has no object entries, so an empty list there
        // does not hide the artists in "artists".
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
    // A count of 0 or less is not final, because the wrapped object may know better: {"total": 0,
    // "data": {"total": 12}} gives 12. Without a positive inner count the reply's own value is
    // returned, be it 0 or none.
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

// Returns a copy, so unlike the internal playlistRootOf() the result does not depend on the reply
// staying alive.
Json OrviaDto::playlistRoot(const Json &reply)
{
    return playlistRootOf(reply);
}

} // namespace orvia
