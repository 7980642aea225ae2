/*
 * Maps Bugs records to content items. The requested kind decides which keys supply the id, title,
 * artist and picture; the values then meet in one builder that refuses a record without an id.
 * Every item carries a copy of its record marked with its source, and tracks, playlists and
 * categories add fields of their own to that copy. Tags and themes take a separate path, as they
 * become categories that open a list. Nothing is kept between calls.
 */
#include "data/dtos/bugs_dto.h"

#include "core/capped_text.h"
#include "core/lenient_json.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int ImageSize = 500;
constexpr int MyAlbumImageSize = 350;

// The text of the first present key, or nothing when none is present.
std::optional<QString> firstPresentText(
    const Json &map, std::initializer_list<std::string_view> keys)
{
    // Presence decides, not content: when the first present key holds an empty text, the later
    // keys are not tried.
    const Json *value = firstPresentMember(map, keys);
    return value ? std::optional<QString>(lenientTextForm(*value)) : std::nullopt;
}

Json markedRaw(const Json &map)
{
    Json raw = map;
    raw["source"] = "BUGS";
    return raw;
}

std::optional<ContentItem> built(ContentItemKind kind, const std::optional<QString> &id,
    QString title, QString subtitle, std::optional<QString> image, Json raw)
{
    // A missing id and an empty one are refused alike, so callers can pass on whatever they found
    // without checking it.
    if (!id || id->isEmpty())
        return std::nullopt;
    return ContentItem{.kind = kind,
        .id = *id,
        .title = cappedText(std::move(title)),
        .subtitle = cappedText(std::move(subtitle)),
        .imageUrl = std::move(image),
        .raw = std::move(raw)};
}

// "es_album_id" is asked first and outranks the rest. A map with just "playlist_id" gets 350; the
// same map with "musicpd", or one with only "album_id", gets 500.
int playlistImageSize(const Json &map)
{
    if (presentMember(map, "es_album_id"))
        return ImageSize;
    if (!hasMember(map, "musicpd") && presentMember(map, "playlist_id"))
        return MyAlbumImageSize;
    return ImageSize;
}

std::optional<ContentItem> track(const Json &map)
{
    Json raw = markedRaw(map);
    // The length is added in seconds beside the original "len", so "3:45" gives a "duration" of
    // 225. An unreadable length adds no field.
    if (const std::optional<int> seconds = BugsDto::lenToSeconds(member(map, "len")))
        raw["duration"] = *seconds;
    const Json *album = member(map, "album");
    std::optional<QString> image = album && album->is_object()
        ? BugsDto::imageUrl(member(*album, "image"), ImageSize)
        : std::nullopt;
    // The track's own picture is used when there is no album object and also when the album's
    // image lacks one of its two URL parts.
    if (!image)
        image = BugsDto::imageUrl(member(map, "image"), ImageSize);
    return built(ContentItemKind::track, firstPresentText(map, {"track_id"}),
        memberText(map, "track_title"), BugsDto::artistText(member(map, "artists")),
        std::move(image), std::move(raw));
}

std::optional<ContentItem> playlist(const Json &map)
{
    Json raw = markedRaw(map);
    // This condition matches the key order below: the mark is set just when the item's id comes
    // from "playlist_id". Unlike the picture size, it does not depend on "musicpd".
    if (presentMember(map, "playlist_id") && !presentMember(map, "es_album_id"))
        raw["_bugsMyAlbum"] = true;
    return built(ContentItemKind::playlist,
        firstPresentText(map, {"es_album_id", "playlist_id", "album_id"}), memberText(map, "title"),
        BugsDto::artistText(member(map, "artists")),
        BugsDto::imageUrl(member(map, "image"), playlistImageSize(map)), std::move(raw));
}

// What a kind of category item is read from and which list it opens.
struct CategoryKind
{
    // The null defaults are not usable values: categories reads all of these fields for each map,
    // so whoever fills this in has to set the three pointers.
    const char *idKey = nullptr;
    const char *nameKey = nullptr;
    QString idPrefix = {};
    QString pathPrefix = {};
    const char *viewAllType = nullptr;
};

// The category items of `maps` that have an id, each opening the view-all list of its id.
QList<ContentItem> categories(const QList<Json> &maps, const CategoryKind &kind)
{
    QList<ContentItem> found;
    for (const Json &map : maps) {
        const QString key = memberText(map, kind.idKey);
        if (key.isEmpty())
            continue;
        Json raw = markedRaw(map);
        // The same key goes into both the item's id and its path: tag 12 becomes "bugstag:12" and
        // "bugs|tag|12". The id prefix keeps a tag and a theme with equal keys apart.
        raw["_viewAllPath"] = toStd(kind.pathPrefix + key);
        raw["_viewAllType"] = kind.viewAllType;
        found.append(ContentItem{.kind = ContentItemKind::category,
            .id = kind.idPrefix + key,
            .title = cappedText(memberText(map, kind.nameKey)),
            .subtitle = {},
            .imageUrl = std::nullopt,
            .raw = std::move(raw)});
    }
    return found;
}

} // namespace ORVIA_UNIT
} // namespace

// The size goes between the two parts: "img/" and "/a.jpg" at size 500 give "img/500/a.jpg". With
// either part missing there is no usable URL, hence none.
std::optional<QString> BugsDto::imageUrl(const Json *image, int size)
{
    if (!image || !image->is_object())
        return std::nullopt;
    const QString url = memberText(*image, "url");
    const QString path = memberText(*image, "path");
    if (url.isEmpty() || path.isEmpty())
        return std::nullopt;
    return url + QString::number(size) + path;
}

QString BugsDto::artistText(const Json *artists)
{
    if (!artists)
        return {};
    // Of a list only the first artist is named, and a first entry that is not an object gives an
    // empty text without trying the next. A single object is read directly.
    if (artists->is_array())
        return !artists->empty() && artists->front().is_object()
            ? memberText(artists->front(), "artist_nm")
            : QString();
    return artists->is_object() ? memberText(*artists, "artist_nm") : QString();
}

std::optional<int> BugsDto::lenToSeconds(const Json *len)
{
    if (!len || !len->is_string())
        return std::nullopt;
    const QStringList parts = fromStd(len->get<std::string>()).split(u':');
    // Only minutes and seconds are accepted: "3:45" gives 225, while "1:02:03" and a text without
    // a colon give none.
    if (parts.size() != 2)
        return std::nullopt;
    bool minutesRead = false;
    bool secondsRead = false;
    const int minutes = parts[0].toInt(&minutesRead, 10);
    const int seconds = parts[1].toInt(&secondsRead, 10);
    // toInt returns 0 on failure, so without the flags "x:10" would pass as 10 seconds.
    if (!minutesRead || !secondsRead)
        return std::nullopt;
    return minutes * 60 + seconds;
}

std::optional<ContentItem> BugsDto::item(const Json &map, ContentItemKind kind)
{
    using namespace ORVIA_UNIT;
    if (!map.is_object())
        return std::nullopt;
    switch (kind) {
    case ContentItemKind::album:
        return built(kind, firstPresentText(map, {"album_id"}), memberText(map, "title"),
            artistText(member(map, "artists")), imageUrl(member(map, "image"), ImageSize),
            markedRaw(map));
    case ContentItemKind::playlist:
        return playlist(map);
    case ContentItemKind::artist:
        return built(kind, firstPresentText(map, {"artist_id"}), memberText(map, "artist_nm"), {},
            imageUrl(member(map, "image"), ImageSize), markedRaw(map));
    case ContentItemKind::track:
        return track(map);
    case ContentItemKind::video:
        return built(kind, firstPresentText(map, {"mv_id"}), memberText(map, "mv_title"),
            artistText(member(map, "artists")), imageUrl(member(map, "image"), ImageSize),
            markedRaw(map));
    // These kinds have no mapping from a single map; categories are built by tagItems and
    // themeItems instead.
    case ContentItemKind::mix:
    case ContentItemKind::composer:
    case ContentItemKind::category:
    case ContentItemKind::unknown:
        break;
    }
    return std::nullopt;
}

// All maps are read as the one given kind. Those without an id are left out and the others keep
// their order.
QList<ContentItem> BugsDto::items(const QList<Json> &maps, ContentItemKind kind)
{
    QList<ContentItem> found;
    for (const Json &map : maps) {
        if (std::optional<ContentItem> built = item(map, kind))
            found.append(std::move(*built));
    }
    return found;
}

QList<ContentItem> BugsDto::tagItems(const QList<Json> &maps)
{
    return ORVIA_UNIT::categories(maps,
        {.idKey = "tag_id",
            .nameKey = "tag_nm",
            .idPrefix = u"bugstag:"_s,
            .pathPrefix = u"bugs|tag|"_s,
            .viewAllType = "PLAYLIST"});
}

// Themes are keyed by a code and open a "CATEGORY" list, where tags open a "PLAYLIST" one.
QList<ContentItem> BugsDto::themeItems(const QList<Json> &maps)
{
    return ORVIA_UNIT::categories(maps,
        {.idKey = "theme_code",
            .nameKey = "theme_nm",
            .idPrefix = u"bugstheme:"_s,
            .pathPrefix = u"bugs|theme|"_s,
            .viewAllType = "CATEGORY"});
}

} // namespace orvia
