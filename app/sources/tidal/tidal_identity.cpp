#include "sources/tidal/tidal_identity.h"

#include "core/lenient_json.h"
#include "usecases/playable_queue_helpers.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia::tidal_identity {

namespace {
namespace ORVIA_UNIT {

constexpr int MaxDepth = 6;

const Json *objectAt(const Json &object, std::string_view key)
{
    const Json *value = presentMember(object, key);
    return value && value->is_object() ? value : nullptr;
}

QString trimmedText(const Json *object, std::string_view key)
{
    return object ? memberText(*object, key).trimmed() : QString();
}

bool isNullWord(const QString &text)
{
    return text.compare(u"null"_s, Qt::CaseInsensitive) == 0;
}

bool isWholeNumber(const QString &text)
{
    static const QRegularExpression digits(u"^[+-]?[0-9]+$"_s);
    return digits.match(text).hasMatch();
}

bool usableShareCandidate(const QString &text)
{
    return !text.isEmpty() && !isNullWord(text) && !isWholeNumber(text);
}

bool usableCatalogId(const QString &text)
{
    return !text.isEmpty() && !isNullWord(text);
}

bool isVideoRecord(const Json &map)
{
    static const QStringList types{
        u"VIDEO"_s, u"MUSIC VIDEO"_s, u"INTERVIEW"_s, u"OTHER"_s, u"DOCUMENTARY"_s, u"LIVE"_s};
    return types.contains(memberText(map, "type").trimmed().toUpper());
}

bool hasNumericId(const Json &map)
{
    return isWholeNumber(memberText(map, "id").trimmed());
}

std::optional<Json> firstFound(const Json &map, std::initializer_list<std::string_view> keys,
    int depth, std::optional<Json> (*search)(const Json &, int))
{
    for (const std::string_view key : keys) {
        if (const Json *inner = presentMember(map, key)) {
            if (std::optional<Json> found = search(*inner, depth + 1))
                return found;
        }
    }
    return std::nullopt;
}

bool orviaFlag(const ContentItem &item)
{
    if (wordFlag(presentMember(item.raw, "isOrvia")))
        return true;
    const Json *playlist = objectAt(item.raw, "playlist");
    return playlist && wordFlag(presentMember(*playlist, "isOrvia"));
}

} // namespace ORVIA_UNIT
} // namespace

bool looksLikeTidalPlaylistUuid(const QString &text)
{
    static const QRegularExpression uuid(
        u"^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"_s);
    return uuid.match(text.trimmed()).hasMatch();
}

QString shareId(const ContentItem &item)
{
    using namespace ORVIA_UNIT;
    if (item.kind != ContentItemKind::playlist)
        return item.id.trimmed();
    const Json *raw = &item.raw;
    const Json *inner = objectAt(item.raw, "item");
    const Json *playlist = objectAt(item.raw, "playlist");
    const QStringList candidates{
        trimmedText(raw, "uuid"),
        trimmedText(inner, "uuid"),
        trimmedText(playlist, "uuid"),
        trimmedText(raw, "clientKey"),
        trimmedText(inner, "clientKey"),
        trimmedText(playlist, "clientKey"),
        trimmedText(playlist, "id"),
        item.id.trimmed(),
        trimmedText(raw, "id"),
        trimmedText(inner, "id"),
    };
    for (const QString &candidate : candidates) {
        if (usableShareCandidate(candidate))
            return candidate;
    }
    return {};
}

QString nativePlaylistId(const ContentItem &item)
{
    const QString clientKey = memberText(item.raw, "clientKey").trimmed();
    if (!clientKey.isEmpty())
        return clientKey;
    const QString uuid = memberText(item.raw, "uuid").trimmed();
    if (!uuid.isEmpty())
        return uuid;
    const QString shared = shareId(item);
    return shared.isEmpty() ? nativePlaylistRequestId(item) : shared;
}

QString realType(const ContentItem &item)
{
    using namespace ORVIA_UNIT;
    QString type = memberText(item.raw, "realType").trimmed();
    if (type.isEmpty())
        type = trimmedText(objectAt(item.raw, "data"), "realType");
    return type.toLower();
}

QString itemsCollection(const ContentItem &item)
{
    const QString real = realType(item);
    if (item.kind == ContentItemKind::mix || real == u"mix"_s || real == u"video_mix"_s)
        return u"mixes"_s;
    return u"playlists"_s;
}

bool isVideoAlbum(const ContentItem &item)
{
    const qint64 videos
        = integerPartOrDecimalText(presentMember(item.raw, "numberOfVideos")).value_or(0);
    const qint64 tracks
        = integerPartOrDecimalText(presentMember(item.raw, "numberOfTracks")).value_or(0);
    return videos > 0 && tracks == 0;
}

std::optional<Json> videoEntity(const Json &value, int depth)
{
    using namespace ORVIA_UNIT;
    if (!value.is_object() || depth >= MaxDepth)
        return std::nullopt;
    if (isVideoRecord(value) && hasNumericId(value))
        return value;
    return firstFound(value, {"data", "item", "track", "video"}, depth, &videoEntity);
}

std::optional<Json> trackEntity(const Json &value, int depth)
{
    using namespace ORVIA_UNIT;
    if (!value.is_object() || depth >= MaxDepth)
        return std::nullopt;
    if (isVideoRecord(value))
        return firstFound(value, {"data", "item", "track"}, depth, &trackEntity);
    if (objectAt(value, "album") && presentMember(value, "title")
        && firstPresentMember(value, {"artists", "artist"}) && hasNumericId(value))
        return value;
    return firstFound(value, {"data", "item", "track"}, depth, &trackEntity);
}

std::optional<QString> favoriteApiType(const ContentItem &item)
{
    using namespace ORVIA_UNIT;
    if (realType(item).contains(u"mix"_s)
        || memberText(item.raw, "type").toUpper().contains(u"MIX"_s))
        return u"mix"_s;
    if (videoEntity(item.raw))
        return u"video"_s;
    static const QList<ContentItemKind> favourable{ContentItemKind::album,
        ContentItemKind::playlist, ContentItemKind::mix, ContentItemKind::artist,
        ContentItemKind::track, ContentItemKind::video};
    if (!favourable.contains(item.kind))
        return std::nullopt;
    return contentItemKindName(item.kind);
}

QString favoriteItemId(const ContentItem &item)
{
    using namespace ORVIA_UNIT;
    if (item.kind == ContentItemKind::playlist || item.kind == ContentItemKind::mix)
        return nativePlaylistId(item);
    for (const std::optional<Json> &entity : {videoEntity(item.raw), trackEntity(item.raw)}) {
        const QString id = entity ? memberText(*entity, "id").trimmed() : QString();
        if (usableCatalogId(id))
            return id;
    }
    const Json *raw = &item.raw;
    const Json *data = objectAt(item.raw, "data");
    const Json *inner = objectAt(item.raw, "item");
    const QString rawId = memberText(item.raw, "id").trimmed();
    const QStringList candidates{
        trimmedText(raw, "clientKey"),
        trimmedText(data, "clientKey"),
        trimmedText(inner, "clientKey"),
        trimmedText(raw, "tidal_id"),
        trimmedText(data, "tidal_id"),
        trimmedText(raw, "uuid"),
        trimmedText(raw, "track_id"),
    };
    for (const QString &candidate : candidates) {
        if (!usableCatalogId(candidate))
            continue;
        // With a "data" record, the raw id is the wrapper's own.
        if (data && !rawId.isEmpty() && candidate == rawId)
            continue;
        return candidate;
    }
    return item.id.trimmed();
}

bool isOrviaMemberPlaylist(const ContentItem &item)
{
    using namespace ORVIA_UNIT;
    if (item.kind != ContentItemKind::playlist)
        return false;
    static const QStringList imported{
        u"TIDAL"_s, u"QOBUZ"_s, u"BUGS"_s, u"APPLE_MUSIC"_s, u"KUGOU"_s};
    if (imported.contains(memberText(item.raw, "type").trimmed().toUpper()))
        return false;
    static const QStringList cloudSources{
        u"UNITED"_s, u"ORVIA"_s, u"ORVIA_HOME"_s, u"ORVIA_TOTAL"_s};
    return orviaFlag(item)
        || cloudSources.contains(memberText(item.raw, "source").trimmed().toUpper());
}

} // namespace orvia::tidal_identity
