/*
 * Turns the music home's counts, albums and artists into one JSON section per streamer and back.
 * write() builds the section with albumToJson() and artistToJson() and hands it to the store.
 * read() fetches it, falls back to the whole stored entry when the section is missing, and passes
 * what it finds to decode(). The readers throw on a value of the wrong type; the coroutines catch
 * that together with store failures and log it, so a damaged snapshot looks to the caller like
 * none.
 */
#include "data/stores/music_home_cache.h"

#include "core/clamped_number.h"
#include "core/error_value.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/stores/home_feed_cache_store.h"

#include <cmath>
#include <exception>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString NoDevice = u"_"_s;

// A missing id and an empty one share the section "_", so write() without a streamer and clear("")
// reach the same snapshot.
QString sectionKey(const std::optional<QString> &deviceId)
{
    return deviceId && !deviceId->isEmpty() ? *deviceId : NoDevice;
}

QString errorText(const std::exception_ptr &failure)
{
    return ErrorValue::fromException(failure).message;
}

// A text or nothing; any other value does not read.
std::optional<QString> optionalText(const Json &object, std::string_view key)
{
    const Json *value = member(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    // Within decode() this throw costs the whole snapshot, not just the field: an "imageUrl" of 7
    // in one album makes read() give nothing.
    if (!value->is_string())
        throw std::runtime_error(std::string(key) + " is no text");
    return fromStd(value->get<std::string>());
}

// Strict about the list but not its elements: a missing or null list is empty and a non-list
// throws, while each element goes through lenientTextForm() without a type check here.
QStringList textList(const Json &object, std::string_view key)
{
    QStringList out;
    const Json *list = member(object, key);
    if (!list || list->is_null())
        return out;
    if (!list->is_array())
        throw std::runtime_error(std::string(key) + " is no list");
    for (const Json &element : *list)
        out.append(lenientTextForm(element));
    return out;
}

Json textsJson(const QStringList &texts)
{
    Json list = Json::array();
    for (const QString &text : texts)
        list.push_back(text);
    return list;
}

int countOf(const Json &counts, std::string_view key)
{
    const Json *value = member(counts, key);
    if (!value || value->is_null())
        return 0;
    if (!value->is_number())
        throw std::runtime_error(std::string(key) + " count is no number");
    // Goes through clampedInt() because casting a double outside the range of int is undefined
    // behaviour.
    return clampedInt(value->get<double>());
}

// Builds the entry from one snapshot or throws at the first part that does not fit; a half-read
// entry never leaves here. `asked` is the device id the caller wanted.
MusicHomeCacheEntry decode(const Json &snapshot, const std::optional<QString> &asked)
{
    if (!snapshot.is_object())
        throw std::runtime_error("snapshot is no object");
    // The time is required and checked but not handed on: the entry has no field for it. A
    // snapshot without it does not read, however good its lists are.
    const Json *fetchedAt = member(snapshot, "fetchedAt");
    if (!fetchedAt || !fetchedAt->is_number())
        throw std::runtime_error("no fetchedAt");
    const std::optional<qint64> ms = fittingInteger(fetchedAt->get<double>());
    if (!ms || !QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC).isValid())
        throw std::runtime_error("fetchedAt is no time");
    MusicHomeCacheEntry entry;
    // Absent or null counts leave the three zeros of the default entry; a count missing inside the
    // object is 0 as well.
    if (const Json *counts = member(snapshot, "counts"); counts && !counts->is_null()) {
        if (!counts->is_object())
            throw std::runtime_error("counts is no object");
        entry.counts = LibraryCounts{.albums = countOf(*counts, "albums"),
            .tracks = countOf(*counts, "tracks"),
            .artists = countOf(*counts, "artists")};
    }
    for (const char *key : {"albums", "artists"}) {
        const Json *list = member(snapshot, key);
        if (!list || list->is_null())
            continue;
        if (!list->is_array())
            throw std::runtime_error(std::string(key) + " is no list");
        for (const Json &element : *list) {
            // The string_view makes this a comparison of text; two plain char pointers would be
            // compared by address.
            if (key == std::string_view("albums"))
                entry.albums.append(MusicHomeCache::albumFromJson(element));
            else
                entry.artists.append(MusicHomeCache::artistFromJson(element));
        }
    }
    entry.deviceId = optionalText(snapshot, "deviceId");
    // write() leaves the id out when it has none, and such a snapshot takes on the id it was asked
    // for. A stored id wins over the asked one.
    if (!entry.deviceId)
        entry.deviceId = asked;
    return entry;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MusicHomeCache::MusicHomeCache(HomeFeedCacheStore &store) : m_store(&store)
{ }

// Unset optional fields are left out, which optionalText() reads back as nothing. The lists are
// written even when empty. A key renamed here must be renamed in albumFromJson() too, or the field
// is lost on reading.
Json MusicHomeCache::albumToJson(const MusicAlbum &album)
{
    Json object = Json::object();
    object["id"] = album.id;
    object["title"] = album.title;
    object["artist"] = album.artist;
    if (album.imageUrl)
        object["imageUrl"] = *album.imageUrl;
    if (album.dateAdded)
        object["dateAdded"] = *album.dateAdded;
    if (album.releaseDate)
        object["releaseDate"] = *album.releaseDate;
    object["favorite"] = album.favorite;
    object["trackIds"] = textsJson(album.trackIds);
    object["artistIds"] = textsJson(album.artistIds);
    if (album.path)
        object["path"] = *album.path;
    return object;
}

Json MusicHomeCache::artistToJson(const MusicArtist &artist)
{
    Json object = Json::object();
    object["id"] = artist.id;
    object["name"] = artist.name;
    if (artist.imageUrl)
        object["imageUrl"] = *artist.imageUrl;
    object["albumIds"] = textsJson(artist.albumIds);
    return object;
}

// The inverse of albumToJson(). A wrong type in an optional text or a list throws, and a missing
// list reads as empty.
MusicAlbum MusicHomeCache::albumFromJson(const Json &object)
{
    if (!object.is_object())
        throw std::runtime_error("album is no object");
    return MusicAlbum{.id = memberText(object, "id"),
        .title = memberText(object, "title"),
        .artist = memberText(object, "artist"),
        .imageUrl = optionalText(object, "imageUrl"),
        .dateAdded = optionalText(object, "dateAdded"),
        .releaseDate = optionalText(object, "releaseDate"),
        .favorite = isTrue(member(object, "favorite")),
        .trackIds = textList(object, "trackIds"),
        .artistIds = textList(object, "artistIds"),
        .path = optionalText(object, "path")};
}

MusicArtist MusicHomeCache::artistFromJson(const Json &object)
{
    if (!object.is_object())
        throw std::runtime_error("artist is no object");
    return MusicArtist{.id = memberText(object, "id"),
        .name = memberText(object, "name"),
        .imageUrl = optionalText(object, "imageUrl"),
        .albumIds = textList(object, "albumIds")};
}

// The arguments are taken by value, so they live in the coroutine and the caller may drop its own
// lists while the store is still writing.
QCoro::Task<> MusicHomeCache::write(QList<MusicAlbum> albums, QList<MusicArtist> artists,
    LibraryCounts counts, std::optional<QString> deviceId, QDateTime fetchedAt)
{
    std::exception_ptr failure;
    try {
        Json section = Json::object();
        // Stored as milliseconds since the epoch, the number that decode() insists on.
        section["fetchedAt"] = fetchedAt.toMSecsSinceEpoch();
        if (deviceId)
            section["deviceId"] = *deviceId;
        section["counts"] = Json{
            {"albums", counts.albums}, {"tracks", counts.tracks}, {"artists", counts.artists}};
        Json albumList = Json::array();
        for (const MusicAlbum &album : albums)
            albumList.push_back(albumToJson(album));
        Json artistList = Json::array();
        for (const MusicArtist &artist : artists)
            artistList.push_back(artistToJson(artist));
        section["albums"] = std::move(albumList);
        section["artists"] = std::move(artistList);
        // The section is complete before the only await, and nothing of this object is used after
        // it.
        co_await m_store->writeSection(NameSpace, sectionKey(deviceId), std::move(section));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Logging::d(u"music home cache write failed: "_s + errorText(failure));
}

QCoro::Task<std::optional<MusicHomeCacheEntry>> MusicHomeCache::read(
    std::optional<QString> deviceId)
{
    // Trimmed for the fallbacks below, where an id made only of blanks counts as no id.
    const QString wanted = deviceId.value_or(QString()).trimmed();
    // This cache may be gone when the store answers: only locals are read after the awaits. A
    // store that went fails its operations, so the second one is asked only of a live store.
    HomeFeedCacheStore *store = m_store;
    std::exception_ptr failure;
    std::optional<MusicHomeCacheEntry> entry;
    try {
        std::optional<Json> snapshot = co_await store->readSection(NameSpace, sectionKey(deviceId));
        if (!snapshot) {
            // The fallback runs only when the section is missing. A section that is there but does
            // not decode is not replaced by another snapshot.
            const std::optional<Json> whole = co_await store->readEntry();
            if (whole && whole->is_object()) {
                // "counts" and "albums" at the top level mark the object as a snapshot itself;
                // without both, its members are looked through as sections.
                if (whole->contains("counts") && whole->contains("albums")) {
                    // A snapshot stored as the whole namespace.
                    const Json *owner = member(*whole, "deviceId");
                    // Another streamer's only when both ids are known and differ: asked for "A", a
                    // snapshot of "B" is refused, but one with no id or an empty id is accepted,
                    // as is any owner when no id was asked for.
                    const bool other = !wanted.isEmpty() && owner && owner->is_string()
                        && !owner->get<std::string>().empty()
                        && fromStd(owner->get<std::string>()) != wanted;
                    if (!other)
                        snapshot = *whole;
                } else if (wanted.isEmpty()) {
                    // Reached only without a wanted id, since a section found here may belong to
                    // any streamer. Members that are not objects with a "counts" object are passed
                    // over.
                    for (auto it = whole->begin(); it != whole->end(); ++it) {
                        const Json *counts = member(it.value(), "counts");
                        if (it.value().is_object() && counts && counts->is_object()) {
                            snapshot = it.value();
                            break;
                        }
                    }
                }
            }
        }
        // Stays inside the try so that a snapshot that does not decode is logged and not thrown at
        // the caller.
        if (snapshot)
            entry = decode(*snapshot, deviceId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Logging::d(u"music home cache read failed: "_s + errorText(failure));
        co_return std::nullopt;
    }
    co_return entry;
}

QCoro::Task<> MusicHomeCache::clear(QString deviceId)
{
    std::exception_ptr failure;
    try {
        co_await m_store->clearSection(NameSpace, sectionKey(deviceId));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Logging::d(u"music home cache clear failed: "_s + errorText(failure));
}

// Empties the namespace for all streamers at once, where clear() removes a single section.
QCoro::Task<> MusicHomeCache::clearAll()
{
    std::exception_ptr failure;
    try {
        co_await m_store->clearEntry(NameSpace);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Logging::d(u"music home cache clearAll failed: "_s + errorText(failure));
}

} // namespace orvia
