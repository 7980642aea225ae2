// Playing Apple Music on the streamer.
#include "sources/apple_music/apple_music_play.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/apple_music_dto.h"
#include "sources/apple_music/apple_music_artist_ids.h"
#include "sources/apple_music/apple_music_catalog_ids.h"
#include "sources/apple_music/apple_music_json.h"
#include "sources/apple_music/apple_music_pagers.h"
#include "sources/apple_music/apple_music_track_lists.h"
#include "sources/play_refusal.h"
#include "usecases/playable_queue_helpers.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int PlayAllType = 15;

// The refusals that playAll lets pass. The keys must stay the same as those pushSessionBeforePlay
// refuses with and those the login's streamer check throws, or playAll would stop on a missing
// login.
bool isLoginKey(const QString &key)
{
    return key == u"apple_music_login_required" || key == u"apple_music_storefront_missing";
}

using apple_music_json::objectAt;

bool hasPlayParams(const Json *attributes)
{
    return attributes && attributes->is_object() && member(*attributes, "playParams");
}

// The Apple Music song an item carries: the cloud's wrapped record under "data" (an object, or
// JSON text), else the item's own record without the app's "source".
Json unwrapTrackPayload(const Json &raw)
{
    const Json *data = raw.is_object() ? member(raw, "data") : nullptr;
    const Json *type = data && data->is_object() ? member(*data, "type") : nullptr;
    // An object under "data" counts as the wrapped song only when it has attributes or a type;
    // otherwise the item's own record is used.
    if (data && data->is_object() && (objectAt(*data, "attributes") || (type && !type->is_null())))
        return *data;
    // Text that does not parse to an object falls through to the item's own record too.
    if (data && data->is_string() && !data->get_ref<const std::string &>().empty()) {
        const std::optional<Json> decoded = parseJson(fromStd(data->get<std::string>()));
        if (decoded && decoded->is_object())
            return *decoded;
    }
    // Erasing a key needs an object, so any other record becomes an empty one, which then fails
    // the playable check.
    Json copy = raw.is_object() ? raw : Json::object();
    copy.erase("source");
    return copy;
}

// Videos are refused even when they have play parameters; anything else needs play parameters to
// be queued.
bool queueTrackPlayable(const ContentItem &item, const Json &track)
{
    if (item.kind == ContentItemKind::video || memberText(track, "type") == u"music-videos")
        return false;
    if (hasPlayParams(objectAt(track, "attributes")))
        return true;
    // Play parameters one level down, under a "data" wrapper still left in the record, count as
    // well.
    const Json *data = objectAt(track, "data");
    return data && hasPlayParams(objectAt(*data, "attributes"));
}

// A library song under its catalogue id, as the streamer plays it.
Json convertLibraryTrackToCatalog(Json track)
{
    // Both pointers look into `track`, so the changes below go into a copy and `track` stays as it
    // is while they are read.
    const Json *attributes = objectAt(track, "attributes");
    const Json *params = attributes ? objectAt(*attributes, "playParams") : nullptr;
    const QString catalogId = params ? memberText(*params, "catalogId") : QString();
    if (catalogId.isEmpty())
        return track;
    Json converted = track;
    // The id is replaced in the record and in its play parameters alike. A song "i.abc" with
    // catalogId "123" leaves with "123" in both places, type "songs" and isLibrary false.
    converted["id"] = toStd(catalogId);
    converted["type"] = "songs";
    Json newParams = *params;
    newParams["id"] = toStd(catalogId);
    newParams["isLibrary"] = false;
    converted["attributes"]["playParams"] = std::move(newParams);
    return converted;
}

// Removes the app's own top-level keys and keeps the duration by moving it to where Apple Music
// records carry it.
Json cleanDeviceTrack(Json track)
{
    // Copied before the erase below, as it is read again afterwards.
    const Json duration
        = track.is_object() && track.contains("duration") ? track["duration"] : Json();
    track.erase("source");
    track.erase("duration");
    const Json *attributes = objectAt(track, "attributes");
    // A duration already in the attributes wins, and a record without attributes gets none.
    if (attributes && !member(*attributes, "durationInMillis")) {
        // Zero or less stands for an unknown length and is left out rather than sent.
        const qint64 millis = AppleMusicDto::durationMillisFrom(&duration);
        if (millis > 0)
            track["attributes"]["durationInMillis"] = millis;
    }
    return track;
}

} // namespace ORVIA_UNIT
} // namespace

AppleMusicPlay::AppleMusicPlay(AppleMusicSourceContext &context, AppleMusicTrackLists &tracks,
    AppleMusicPagers &pagers, AppleMusicArtistIds &artists)
    : m_ctx(context)
    , m_tracks(tracks)
    , m_pagers(pagers)
    , m_artists(artists)
    , m_queue(&context.in.busy, {.appleMusic = &context.in.services.play})
{ }

// Gives a connection that has a control API base, or refuses. Without a device hook the connection
// is a default one and goes through the same check.
DeviceConnection AppleMusicPlay::connectionOrFail() const
{
    DeviceConnection connection
        = m_ctx.in.hooks.device ? m_ctx.in.hooks.device() : DeviceConnection();
    if (!connection.controlApiBase())
        refuse("no_connected_device");
    return connection;
}

// Checks the app's copy of the login first, so a missing token or storefront is refused before the
// streamer is asked; only then does the hook, where one is set, check the streamer's own login.
QCoro::Task<> AppleMusicPlay::pushSessionBeforePlay(QString base)
{
    const std::optional<AppleMusicUser> user = m_ctx.currentUser();
    if (!user || user->userToken.isEmpty())
        refuse("apple_music_login_required");
    if (user->storefront.isEmpty())
        refuse("apple_music_storefront_missing");
    if (m_ctx.in.hooks.ensureDeviceSession)
        co_await m_ctx.in.hooks.ensureDeviceSession(std::move(base));
}

// Unwraps, checks, converts and cleans each item in that order, keeping the order of the list.
// Unplayable items are dropped silently, so the result can be shorter than the input or empty;
// sendQueue refuses the empty one.
QList<Json> AppleMusicPlay::deviceTracksFromSongItems(const QList<ContentItem> &items)
{
    using namespace ORVIA_UNIT;
    QList<Json> tracks;
    for (const ContentItem &item : items) {
        Json track = unwrapTrackPayload(item.raw);
        if (!queueTrackPlayable(item, track))
            continue;
        tracks.append(cleanDeviceTrack(convertLibraryTrackToCatalog(std::move(track))));
    }
    return tracks;
}

QCoro::Task<> AppleMusicPlay::sendQueue(DeviceConnection connection, int playType,
    std::optional<ContentItem> playlist, QList<Json> tracks, bool shuffle)
{
    if (tracks.isEmpty())
        refuse("no_playable_tracks");
    const QString base = connection.controlApiBase().value_or(QString());
    const std::optional<Json> envelope = devicePlaylistEnvelope(playlist);
    // An empty token is turned into none, so the sender sees a single form of "no token".
    std::optional<QString> token = connection.orviaToken;
    if (token && token->isEmpty())
        token.reset();
    QueueSend queue{.route = QueueRoute::AppleMusic,
        .base = base,
        .tracks = std::move(tracks),
        .playType = playType,
        .envelope = envelope,
        .deviceToken = std::move(token),
        .shuffle = shuffle};
    const QList<Json> sent = co_await m_queue.send(std::move(queue));
    // The sender answers with a list of tracks; an empty one is reported to the user like a queue
    // that had none to begin with.
    if (sent.isEmpty())
        refuse("no_playable_tracks");
}

// Connection and login are checked before any song is fetched, so a play that cannot start costs
// no catalogue requests. After each await that resumes here with more members to use, the guard is
// checked, as this object may have gone meanwhile.
QCoro::Task<> AppleMusicPlay::play(
    ContentItem item, int playType, PlayProgress progress, bool shuffle)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const DeviceConnection connection = connectionOrFail();
    co_await pushSessionBeforePlay(connection.controlApiBase().value_or(QString()));
    alive.check();
    QList<ContentItem> songs;
    switch (item.kind) {
    case ContentItemKind::track:
        songs.append(item);
        break;
    case ContentItemKind::album: {
        // The detail is loaded first and its item, not the one tapped, is what the tracks are
        // paged from.
        const ContentItem album = co_await m_tracks.albumDetail(item);
        alive.check();
        songs = co_await fetchAllTracks(album, progress);
        alive.check();
        break;
    }
    case ContentItemKind::playlist:
        songs = co_await fetchAllTracks(item, progress);
        alive.check();
        break;
    case ContentItemKind::artist:
        songs = co_await artistSongs(item, progress);
        alive.check();
        break;
    // Other kinds gather no songs, so sendQueue ends them with "no_playable_tracks".
    default:
        break;
    }
    QList<Json> tracks = deviceTracksFromSongItems(songs);
    co_await sendQueue(connection, playType, item, std::move(tracks), shuffle);
}

QCoro::Task<QList<ContentItem>> AppleMusicPlay::artistSongs(ContentItem item, PlayProgress progress)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const AppleMusicAuthContext auth = co_await m_ctx.requiredContext();
    alive.check();
    QString artistId = item.id;
    // A library artist has an id of its own that the catalogue view does not know, so it is
    // resolved to a catalogue id; an empty result is refused below.
    if (apple_music_ids::isLibraryArtistItem(item))
        artistId = co_await m_artists.resolve(item, auth);
    alive.check();
    if (artistId.isEmpty())
        refuse("no_playable_tracks");
    const AppleMusicPagerResult songs = co_await m_pagers.artistView(
        auth, artistId, u"top-songs"_s, AppleMusicLimits::ArtistSongsLimit, 0, std::move(progress));
    alive.check();
    co_return songs.items;
}

// Gathers the tracks page by page, keeping the first of each id, so a song listed twice in a
// playlist is queued once. CollectMaxPages bounds the requests whatever the answers say.
QCoro::Task<QList<ContentItem>> AppleMusicPlay::fetchAllTracks(
    ContentItem item, PlayProgress progress)
{
    QList<ContentItem> result;
    QSet<QString> seen;
    std::optional<int> total;
    int offset = 0;
    for (int page = 0; page < AppleMusicLimits::CollectMaxPages; ++page) {
        const ContentPage answer
            = co_await m_tracks.detailItemsPage(item, AppleMusicLimits::CollectPage, offset);
        // A missing or zero total is ignored and the last positive one kept.
        if (answer.total && *answer.total > 0)
            total = answer.total;
        if (answer.items.isEmpty())
            break;
        int added = 0;
        for (const ContentItem &track : answer.items) {
            if (seen.contains(track.id))
                continue;
            seen.insert(track.id);
            result.append(track);
            ++added;
        }
        if (progress)
            progress(int(result.size()), total);
        // Three ways to end: the known total is reached, the page brought nothing new (an answer
        // that repeats itself), or, with no total known, the page came back short. With a total of
        // 120 and 2 duplicates the count stops at 118, and a later page without new tracks ends
        // the loop.
        if ((total && result.size() >= *total) || added == 0
            || (!total && answer.items.size() < AppleMusicLimits::CollectPage))
            break;
        // Steps by the page size, even after a short page, which goes on only while a total is
        // known.
        offset += AppleMusicLimits::CollectPage;
    }
    co_return result;
}

// Plays a list that is already loaded. An empty list does nothing, while one whose items all prove
// unplayable is refused in sendQueue.
QCoro::Task<> AppleMusicPlay::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (items.isEmpty())
        co_return;
    const DeviceConnection connection = connectionOrFail();
    try {
        co_await pushSessionBeforePlay(connection.controlApiBase().value_or(QString()));
    } catch (const AppError &error) {
        // A ready list plays on whatever login the streamer holds.
        if (!ORVIA_UNIT::isLoginKey(error.key()))
            throw;
    }
    alive.check();
    QList<Json> tracks = deviceTracksFromSongItems(items);
    co_await sendQueue(
        connection, ORVIA_UNIT::PlayAllType, std::move(playlist), std::move(tracks), shuffle);
}

// Unlike playAll, a missing login stops this one, and the order is never shuffled.
QCoro::Task<> AppleMusicPlay::queueItems(
    QList<ContentItem> items, int playType, std::optional<ContentItem> playlist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const DeviceConnection connection = connectionOrFail();
    co_await pushSessionBeforePlay(connection.controlApiBase().value_or(QString()));
    alive.check();
    QList<Json> tracks = deviceTracksFromSongItems(items);
    co_await sendQueue(connection, playType, std::move(playlist), std::move(tracks), false);
}

} // namespace orvia
