/*
 * Derives the keys, ids, levels and lengths that star ratings need from an item and its raw
 * record, without keeping state between calls. A key is looked for in a fixed order of raw members
 * that depends on the item's kind, with the item's own id as the last resort, and the cache key is
 * built on top of that result. The playlist predicates decide which route a playlist's level
 * takes, and the record ids are handed back as raw JSON for use in requests. Unusable input gives
 * an empty text, nothing or 0, so callers test the result.
 */
#include "usecases/orvia_rating_rules.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "data/dtos/apple_music_dto.h"
#include "data/dtos/orvia_dto.h"
#include "data/dtos/qobuz_dto.h"
#include "data/dtos/ziruz_iruz_dto.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace orvia::rating_rules {

namespace {
namespace ORVIA_UNIT {

// The member `key` when it is an object, else an empty object.
const Json &objectOr(const Json &record, std::string_view key)
{
    // The shared empty object lets the function return a reference in both cases, so callers can
    // look up members without a null check. Otherwise the reference points into the record and is
    // valid only as long as that is.
    static const Json empty = Json::object();
    const Json *value = member(record, key);
    return value && value->is_object() ? *value : empty;
}

// The first of `keys` whose id is not empty.
QString firstId(const Json &record, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys) {
        QString id = OrviaDto::idString(member(record, key));
        if (!id.isEmpty())
            return id;
    }
    return {};
}

// The order of the names decides the key when a record carries several ids, so reordering them
// would give the same item another key on the cloud and in the star cache. An empty result means
// the record names none, and ratingClientKey then falls back to the item's id.
QString kindClientKey(const ContentItem &item)
{
    const Json &raw = item.raw;
    switch (item.kind) {
    case ContentItemKind::album: {
        QString key = firstId(raw,
            {"applemusic_id", "tidal_id", "qobuz_id", "clientKey", "album_id", "#abi",
                "resource_id"});
        if (key.isEmpty())
            key = OrviaDto::idString(member(objectOr(raw, "album"), "clientKey"));
        return key;
    }
    case ContentItemKind::playlist:
    case ContentItemKind::mix: {
        // Here the client key, even the one nested in "playlist", goes before the provider ids;
        // for albums it is the other way round.
        QString key = OrviaDto::idString(member(raw, "clientKey"));
        if (key.isEmpty())
            key = OrviaDto::idString(member(objectOr(raw, "playlist"), "clientKey"));
        if (key.isEmpty())
            key = firstId(raw,
                {"applemusic_id", "tidal_id", "qobuz_id", "uuid", "es_album_id", "playlist_id"});
        return key;
    }
    case ContentItemKind::artist:
        return firstId(raw, {"artist_id", "clientKey", "#ari", "resource_id", "singer_id"});
    case ContentItemKind::track:
    case ContentItemKind::video:
        return firstId(raw, {"#fii", "clientKey", "track_id", "song_id", "resource_id"});
    // These kinds have no rating key of their own. They are listed instead of left to a default,
    // so a compiler that checks enum switches can point out a new kind.
    case ContentItemKind::composer:
    case ContentItemKind::category:
    case ContentItemKind::unknown:
        break;
    }
    return {};
}

// A length from one candidate value; nothing when it gives none.
std::optional<int> lengthOf(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    // Fractions are cut off first, then anything above 10000 is taken as milliseconds: 205000
    // gives 205, 245.9 gives 245, and exactly 10000 stays 10000 seconds. Zero and negative numbers
    // go on to the text steps, which give nothing for them either.
    if (value->is_number()) {
        const double whole = std::trunc(value->get<double>());
        if (std::isfinite(whole) && whole > 10'000)
            return clampedInt(std::min(std::round(whole / 1000), 1.0e9));
        if (whole > 0)
            return clampedInt(whole);
    }
    const QString text = lenientTextForm(*value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (text.contains(u':')) {
        double sum = 0;
        bool all = true;
        // Each part shifts the sum by a factor of 60: "1:02:03" goes 1, 62, 3723. One part that is
        // not a number, such as the empty one in "3:", spoils the whole clock; the integer step
        // below then refuses the text too, because of its colon.
        for (const QString &part : text.split(u':')) {
            bool ok = false;
            const double number = part.toDouble(&ok);
            if (!ok || !std::isfinite(number)) {
                all = false;
                break;
            }
            sum = sum * 60 + number;
        }
        if (all && std::isfinite(sum) && std::round(sum) > 0)
            return int(std::min(std::round(sum), 1.0e9));
    }
    bool ok = false;
    // Only whole numbers pass here, so the text "205000" gives 205 but "245.9" gives nothing,
    // unlike the same value sent as a number. The cap of 1.0e9 keeps the conversion within the
    // range of int.
    const qint64 whole = text.toLongLong(&ok);
    if (ok && whole > 10'000)
        return int(std::min(std::round(double(whole) / 1000), 1.0e9));
    if (ok && whole > 0)
        return int(std::min(whole, qint64(1'000'000'000)));
    return std::nullopt;
}

const QStringList &mixedPlaylistSources()
{
    // Upper case, since the lookup is case-sensitive; callers must raise their text first.
    static const QStringList sources{
        u"MUSIC"_s, u"YOUTUBE"_s, u"ZIRUZIRUZ"_s, u"UNITED"_s, u"ALL"_s};
    return sources;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::optional<QString> ratingType(ContentItemKind kind)
{
    switch (kind) {
    case ContentItemKind::album:
        return u"album"_s;
    case ContentItemKind::artist:
        return u"artist"_s;
    case ContentItemKind::playlist:
    case ContentItemKind::mix:
        return u"playlist"_s;
    case ContentItemKind::track:
    case ContentItemKind::video:
        return u"track"_s;
    case ContentItemKind::composer:
    case ContentItemKind::category:
    case ContentItemKind::unknown:
        break;
    }
    return std::nullopt;
}

bool isMediaType(const QString &mediaType, QStringView tag)
{
    // Only the media type is raised, so the tag must already be in upper case or it can never
    // match.
    return mediaType.toUpper() == tag;
}

int clampedRatingStar(qint64 level)
{
    return int(std::clamp<qint64>(level, 0, 3));
}

int ratingStarOf(const Json *value)
{
    if (!value || !value->is_number())
        return 0;
    // The finite check comes before the clamp because NaN would pass through a clamp unchanged.
    // Examples: 2.9 gives 2, 7 gives 3 and -1 gives 0.
    const double whole = std::trunc(value->get<double>());
    if (!std::isfinite(whole))
        return 0;
    return clampedInt(std::clamp(whole, 0.0, 3.0));
}

QString ratingClientKey(const ContentItem &item, const QString &mediaType)
{
    // A Qobuz album without a catalogue key goes on to the general lookup, so its raw ids still
    // count.
    if (isMediaType(mediaType, u"QOBUZ") && item.kind == ContentItemKind::album) {
        QString key = OrviaDto::idString(Json(qobuzCatalogClientKey(item)));
        if (!key.isEmpty())
            return key;
    }
    if (QString key = kindClientKey(item); !key.isEmpty())
        return key;
    return OrviaDto::idString(Json(item.id));
}

QString trackClientKey(const QString &mediaType, const ContentItem &item)
{
    if (isMediaType(mediaType, u"YOUTUBE")) {
        if (QString id = ZiruzIruzDto::videoId(item.raw); !id.isEmpty())
            return id;
        if (ZiruzIruzDto::isYoutubeVideoId(item.id))
            return item.id.trimmed();
    }
    // A YouTube track without a usable video id also ends up here, so it still gets a key.
    if (const Json *fileId = presentMember(item.raw, "#fii"))
        return lenientTextForm(*fileId);
    return item.id;
}

QString starCacheKey(const ContentItem &item, const QString &mediaType)
{
    // Raising the media type makes "music" and "MUSIC" share one entry, as the comparisons
    // elsewhere ignore case too.
    return mediaType.toUpper() + u'|' + contentItemKindName(item.kind) + u'|'
        + ratingClientKey(item, mediaType);
}

bool isOwnOrviaPlaylist(const ContentItem &item, const QString &memberId)
{
    // An empty member id is refused up front; otherwise a signed-out user would own a playlist
    // whose owner id is blank. Mixes are refused as well, although they are rated as playlists.
    if (item.kind != ContentItemKind::playlist || memberId.isEmpty())
        return false;
    if (!playlistIsOrviaFlag(member(item.raw, "isOrvia")))
        return false;
    const Json *owner = presentMember(item.raw, "ownerId");
    return owner && lenientTextForm(*owner) == memberId;
}

bool usesMemberPlaylistStar(const ContentItem &item, const QString &memberId)
{
    if (isOwnOrviaPlaylist(item, memberId) || playlistIsOrviaFlag(member(item.raw, "isOrvia")))
        return true;
    const QString source = firstPresentMemberText(item.raw, {"type", "source"}).trimmed().toUpper();
    return mixedPlaylistSources().contains(source);
}

QString playlistOrviaPathId(const ContentItem &item)
{
    if (const Json *id = presentMember(item.raw, "id"))
        return lenientTextForm(*id);
    return item.id;
}

std::optional<Json> orviaMemberRatingId(const ContentItem &item, const QString &key)
{
    const Json *id = presentMember(item.raw, "id");
    if (!id)
        return std::nullopt;
    // An id equal to the key adds nothing to it and is not taken for a record id. The comparison
    // is made on text, but the raw value is returned, so a numeric id remains a number in the
    // request.
    const QString text = lenientTextForm(*id).trimmed();
    if (text.isEmpty() || text == key)
        return std::nullopt;
    return *id;
}

std::optional<Json> favoriteRecordId(const ContentItem &item)
{
    const Json *id = presentMember(item.raw, "id");
    if (!id || lenientTextForm(*id).trimmed().isEmpty())
        return std::nullopt;
    return *id;
}

bool sameArtistThumbnail(const Json *stored, const std::optional<QString> &image)
{
    // No image and a blank image are treated alike from here on.
    const QString wanted = image.value_or(QString()).trimmed();
    if (!stored || stored->is_null())
        return wanted.isEmpty();
    // An empty list holds no picture: it matches an item without one, as an absent value does.
    if (stored->is_array())
        return stored->empty() ? wanted.isEmpty() : valueText(&stored->front()).trimmed() == wanted;
    return lenientTextForm(*stored).trimmed() == wanted;
}

std::optional<QString> musicPlayUrl(const Json &raw)
{
    const std::initializer_list<std::string_view> keys{"#pat", "playUrl", "path", "playPath"};
    QString url = firstNonBlankMemberText(raw, keys);
    if (url.isEmpty())
        url = firstNonBlankMemberText(objectOr(raw, "data"), keys);
    return url.isEmpty() ? std::nullopt : std::optional<QString>(url);
}

int trackDurationSec(const Json &raw)
{
    const QString tag = firstPresentMemberText(raw, {"source", "type", "EntityType"}).toUpper();
    const Json &data = objectOr(raw, "data");
    // A length of 0 from the reader does not end the search; the general candidates below are
    // still tried.
    if (tag == u"APPLE_MUSIC"_s) {
        if (const int seconds = AppleMusicDto::durationSecondsOf(raw); seconds > 0)
            return seconds;
    }
    if (tag == u"KUGOU"_s) {
        // For this source the nested duration goes before the record's own "durationSec", which is
        // the reverse of the general order below.
        const Json *value = presentMember(raw, "duration");
        if (!value)
            value = presentMember(data, "duration");
        if (!value)
            value = presentMember(raw, "durationSec");
        if (const int seconds = AppleMusicDto::durationSecondsFrom(value); seconds > 0)
            return seconds;
    }
    for (const Json *candidate : {presentMember(raw, "#len"), presentMember(raw, "duration"),
             presentMember(raw, "durationSec"), presentMember(data, "#len"),
             presentMember(data, "duration"), presentMember(data, "len")}) {
        // A candidate that is absent or gives no length just passes the turn on: with "#len" 0 and
        // "duration" "3:25" the result is 205.
        if (const std::optional<int> seconds = lengthOf(candidate))
            return *seconds;
    }
    return 0;
}

} // namespace orvia::rating_rules
