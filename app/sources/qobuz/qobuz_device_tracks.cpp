/*
 * Builds cleaned copies of Qobuz track maps; inputs are read through const references, so the
 * caller's records stay as they were, and no state is shared. deviceTrack unwraps a record,
 * sanitizes it, then lays the item's title and image over it. withThumbnail starts from a bare map
 * and takes the image from its album. streamable works on whole lists and drops maps without
 * altering those it keeps.
 */
#include "sources/qobuz/qobuz_device_tracks.h"

#include "core/lenient_json.h"

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia::qobuz_device_tracks {

namespace {
namespace ORVIA_UNIT {

constexpr std::array<const char *, 6> DroppedKeys{
    "source", "tracks", "albums_same_artist", "albumsFromSameArtist", "description", "articles"};

Json withoutDropped(Json map)
{
    // Erasing an absent key does nothing, but erasing by key from a value that is no object
    // throws, so sanitized tests is_object() before both of its calls.
    for (const char *key : DroppedKeys)
        map.erase(key);
    return map;
}

// Where a map keeps its "streamable": itself, else its "data" map; nothing when neither has it.
const Json *streamableHolder(const Json &map)
{
    if (hasMember(map, "streamable"))
        return &map;
    const Json *data = member(map, "data");
    if (data && data->is_object() && hasMember(*data, "streamable"))
        return data;
    return nullptr;
}

bool isFalse(const Json *value)
{
    // Only a real boolean counts: a "streamable" of 0 or the text "false" does not drop a track.
    return value && value->is_boolean() && !value->get<bool>();
}

} // namespace ORVIA_UNIT
} // namespace

bool looksLikeQobuzTrack(const Json &map)
{
    if (!map.is_object())
        return false;
    for (const char *key : {"streamable", "hires", "isrc", "maximum_sampling_rate"}) {
        if (hasMember(map, key))
            return true;
    }
    const Json *album = member(map, "album");
    return album && album->is_object();
}

Json sanitized(const Json &map)
{
    if (!map.is_object())
        return map;
    Json clean = ORVIA_UNIT::withoutDropped(map);
    // contains() goes first because operator[] would add a null "album" to a record that has none.
    if (Json *album = clean.contains("album") ? &clean["album"] : nullptr;
        album && album->is_object())
        *album = ORVIA_UNIT::withoutDropped(*album);
    return clean;
}

Json withAlbumImage(const Json &map, const QString &image)
{
    Json result = map.is_object() ? map : Json::object();
    const std::string address = toStd(image);
    result["thumbnailUrl"] = address;
    const Json *old = member(map, "album");
    // The album's other keys survive; an album that is no object is replaced by a new one.
    Json album = old && old->is_object() ? *old : Json::object();
    album["image"] = Json{{"large", address}, {"small", address}, {"thumbnail", address}};
    result["album"] = std::move(album);
    return result;
}

Json withThumbnail(const Json &map, const std::optional<QString> &fallback)
{
    QString image;
    const Json *album = member(map, "album");
    if (album && album->is_object()) {
        const Json *value = member(*album, "image");
        // An image map holding only "small" still ends up under all three sizes, as withAlbumImage
        // writes one address to each.
        if (value && value->is_object())
            image = firstPresentMemberText(*value, {"large", "medium", "small", "thumbnail"});
        else if (value && value->is_string())
            image = fromStd(value->get_ref<const std::string &>());
    }
    if (image.isEmpty())
        image = fallback.value_or(QString());
    return sanitized(image.isEmpty() ? map : withAlbumImage(map, image));
}

Json deviceTrack(const ContentItem &item)
{
    Json track = item.raw.is_object() ? item.raw : Json::object();
    const Json *wrapped = member(track, "data");
    if (!wrapped)
        wrapped = member(track, "item");
    // A record that already looks like a track keeps its own top level. The wrapped one is copied
    // first because the pointer leads into track itself.
    if (wrapped && wrapped->is_object() && !looksLikeQobuzTrack(track))
        track = Json(*wrapped);
    track = sanitized(track);
    if (!item.title.isEmpty())
        track["title"] = toStd(item.title);
    if (item.imageUrl && !item.imageUrl->isEmpty())
        track = sanitized(withAlbumImage(track, *item.imageUrl));
    return track;
}

QList<Json> streamable(const QList<Json> &maps)
{
    using namespace ORVIA_UNIT;
    // With no "streamable" anywhere there is nothing to judge by, so the list goes back whole.
    if (std::none_of(maps.begin(), maps.end(),
            [](const Json &map) { return streamableHolder(map) != nullptr; }))
        return maps;
    QList<Json> kept;
    for (const Json &map : maps) {
        const Json *holder = streamableHolder(map);
        // In a mixed list a map without the key is kept: {streamable: true}, {streamable: false},
        // {title} loses only the second.
        if (holder && isFalse(member(*holder, "streamable"))
            && !isTrue(member(*holder, "sampleable")))
            continue;
        kept.append(map);
    }
    return kept;
}

} // namespace orvia::qobuz_device_tracks
