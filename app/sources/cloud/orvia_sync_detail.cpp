/*
 * Answers questions about a playlist card from its raw JSON and holds fetched playlist records
 * until the detail header takes them. The predicates return false for a card that is not a
 * playlist, then read flags on the record and on its nested "playlist" map, through the small
 * readers in the unnamed namespace. OrviaPlaylistDetailMemory trims the id when storing and when
 * taking, so both sides meet on the same key.
 */
#include "sources/cloud/orvia_sync_detail.h"

#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"
#include "usecases/playable_queue_helpers.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia::orvia_sync_detail {

namespace {
namespace ORVIA_UNIT {

// Gives null unless "playlist" is a JSON object, so callers can look up members in the result
// without checking its type. The pointer is borrowed from the item's raw record and must not
// outlive it.
const Json *playlistMap(const ContentItem &item)
{
    const Json *playlist = presentMember(item.raw, "playlist");
    return playlist && playlist->is_object() ? playlist : nullptr;
}

// Checks the text without converting it, so a very long id cannot overflow: "42" and "-7" pass, ""
// and "4.2" do not.
bool isWholeNumber(const QString &text)
{
    static const QRegularExpression digits(u"^[+-]?[0-9]+$"_s);
    return digits.match(text).hasMatch();
}

// The strict reading: the boolean `wanted` on the record or its "playlist" map.
bool strictFlagIs(const ContentItem &item, bool wanted)
{
    // A missing flag, or the text "true", matches neither `wanted` value, so a false answer for
    // true does not mean the flag is false.
    const auto is = [wanted](const Json *value) {
        return value && value->is_boolean() && value->get<bool>() == wanted;
    };
    const Json *playlist = playlistMap(item);
    return is(presentMember(item.raw, "isOrvia"))
        || (playlist && is(presentMember(*playlist, "isOrvia")));
}

QString typeOrSource(const ContentItem &item)
{
    const QString type = memberText(item.raw, "type").trimmed();
    // "source" counts only when "type" is blank after trimming. Upper-casing comes last, so "
    // music " is compared as "MUSIC".
    return (type.isEmpty() ? memberText(item.raw, "source").trimmed() : type).toUpper();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool orviaSyncPlaylistItem(const ContentItem &item)
{
    if (item.kind != ContentItemKind::playlist)
        return false;
    if (playlistIsOrviaFlag(presentMember(item.raw, "isOrvia")))
        return true;
    const Json *playlist = playlistMap(item);
    return playlist && playlistIsOrviaFlag(presentMember(*playlist, "isOrvia"));
}

bool useOrviaMemberPlaylistTracks(const ContentItem &item)
{
    if (item.kind != ContentItemKind::playlist)
        return false;
    if (orviaSyncPlaylistItem(item))
        return true;
    const QString type = typeOrSource(item);
    static const QStringList cloud{u"MUSIC"_s, u"YOUTUBE"_s, u"ZIRUZIRUZ"_s, u"UNITED"_s};
    static const QStringList services{
        u"QOBUZ"_s, u"TIDAL"_s, u"BUGS"_s, u"APPLE_MUSIC"_s, u"APPLEMUSIC"_s, u"APPLE"_s};
    if (cloud.contains(type))
        return true;
    // Must come before the id test below: a "BUGS" playlist with id "123" and no client key would
    // otherwise pass as a cloud playlist.
    if (services.contains(type))
        return false;
    return memberText(item.raw, "clientKey").trimmed().isEmpty()
        && isWholeNumber(orviaMemberEntityId(item));
}

bool isServiceImportedPlaylist(const ContentItem &item)
{
    return item.kind == ContentItemKind::playlist && strictFlagIs(item, false);
}

bool isOrviaMemberPlaylist(const ContentItem &item)
{
    // The imported check goes first because a boolean false outranks the rest: "isOrvia" false
    // with source "UNITED" is not a member playlist.
    if (item.kind != ContentItemKind::playlist || isServiceImportedPlaylist(item))
        return false;
    static const QStringList cloudSources{
        u"UNITED"_s, u"ORVIA"_s, u"ORVIA_HOME"_s, u"ORVIA_TOTAL"_s};
    return strictFlagIs(item, true)
        || cloudSources.contains(memberText(item.raw, "source").trimmed().toUpper());
}

QString nativePlaylistRequestId(const ContentItem &item)
{
    const QString clientKey = memberText(item.raw, "clientKey").trimmed();
    if (!clientKey.isEmpty())
        return clientKey;
    const QString uuid = memberText(item.raw, "uuid").trimmed();
    return uuid.isEmpty() ? item.id : uuid;
}

QString orviaPlaylistTrackSortType(const ContentItem &item)
{
    const Json *ascending = presentMember(item.raw, "_trackSortAscending");
    return ascending && ascending->is_boolean() && ascending->get<bool>() ? u"ASC"_s : u"DESC"_s;
}

QString orviaPlaylistTracksMediaTypes(const ContentItem &item)
{
    const QString type = typeOrSource(item);
    if (type.isEmpty() || type == u"ORVIA"_s || type == u"ORVIA_HOME"_s || type == u"UNITED"_s)
        return u"UNITED"_s;
    return type;
}

Json orviaPlaylistHeaderRaw(const Json &raw, const Json &fetched)
{
    // A `raw` that is not an object starts an empty header, and a `fetched` that is not an object
    // leaves the header as it was.
    Json header = raw.is_object() ? raw : Json::object();
    if (fetched.is_object()) {
        for (const auto &[key, value] : fetched.items())
            header[key] = value;
    }
    // Wraps `raw` as an item so the flag and map readers can be reused on it. It is built from
    // `raw`, not from the merged header, so fetched values cannot affect what is restored; `owner`
    // below points into it.
    const ContentItem original{.kind = ContentItemKind::playlist,
        .id = {},
        .title = {},
        .subtitle = {},
        .imageUrl = {},
        .raw = raw.is_object() ? raw : Json::object()};
    // Lifts the flag to the top level even when it sat in the "playlist" map. A false in `raw` is
    // not restored, so a fetched value replaces it.
    if (strictFlagIs(original, true))
        header["isOrvia"] = true;
    const Json *owner = presentMember(original.raw, "ownerId");
    if (!owner) {
        if (const Json *playlist = playlistMap(original))
            owner = presentMember(*playlist, "ownerId");
    }
    // With owner 7 in `raw` and 9 in `fetched`, the header ends up with 7.
    if (owner)
        header["ownerId"] = *owner;
    return header;
}

} // namespace orvia::orvia_sync_detail

namespace orvia {

void OrviaPlaylistDetailMemory::rememberOrviaPlaylistDetail(const QString &id, Json record)
{
    const QString key = id.trimmed();
    if (!key.isEmpty())
        m_records.insert(key, std::move(record));
}

std::optional<Json> OrviaPlaylistDetailMemory::takeOrviaPlaylistDetail(const ContentItem &item)
{
    // The lookup uses the item's cloud entity id, so a record has to be remembered under that id
    // to be found here.
    const QString key = orviaMemberEntityId(item).trimmed();
    if (key.isEmpty())
        return std::nullopt;
    const auto found = m_records.constFind(key);
    if (found == m_records.constEnd())
        return std::nullopt;
    // Copied out before the erase, which invalidates `found`. A second take for the same id gives
    // nothing until a record is remembered again.
    Json record = found.value();
    m_records.erase(found);
    return record;
}

} // namespace orvia
