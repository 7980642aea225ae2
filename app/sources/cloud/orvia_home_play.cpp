/*
 * Decides where a play request on a mixed cloud list goes and carries it there. Each public method
 * first looks for a source that can take the whole request; if there is none, it ends in
 * addToQueue, which builds the tracks, has the streamer's logins checked and sends one queue
 * request. Playlists are first read page by page through OrviaHomeDetails. Refusals leave through
 * refuse(), and the code after such a call counts on it not returning.
 */
#include "sources/cloud/orvia_home_play.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "sources/cloud/orvia_home_details.h"
#include "sources/cloud/orvia_home_items.h"
#include "sources/play_refusal.h"
#include "usecases/playable_queue_helpers.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The number of tracks a playlist is read in per request.
constexpr int playlistPageSize = 500;

// Kinds that their own source plays as a whole. Playlists are left out because play() expands them
// into tracks for the generic queue, whatever service they come from.
bool isWholeItemKind(ContentItemKind kind)
{
    return kind == ContentItemKind::album || kind == ContentItemKind::artist
        || kind == ContentItemKind::composer;
}

// The parameters are taken by value so that they live in the coroutine frame while the check is
// suspended. A failed check is only logged, so one service's login problem does not stop the
// tracks from being queued.
QCoro::Task<> checkSession(OrviaHomeInputs::SessionCheck check, QString source, QString base)
{
    try {
        co_await check(source, base);
    } catch (const std::exception &error) {
        Logging::caught(u"orvia home ensure session skipped source="_s + source, error);
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// All or nothing: one item that is not a channel video gives null, and the whole list then takes
// the generic queue. The first item's source stands for the list, so the empty case has to return
// before first() is called.
ContentRepository *OrviaHomePlay::tubeRepositoryFor(const QList<ContentItem> &items) const
{
    if (items.isEmpty())
        return nullptr;
    for (const ContentItem &item : items) {
        if (!orvia_home_items::isChannelRelatedTubeItem(item))
            return nullptr;
    }
    return m_ctx.foreignRepository(orvia_home_items::itemSource(items.first()));
}

QCoro::Task<> OrviaHomePlay::handOver(ContentRepository *source, ContentItem item,
    QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    // An empty callback, or a source without ProgressPlayable, falls back to the plain play().
    ProgressPlayable *withProgress = progress ? source->as<ProgressPlayable>() : nullptr;
    if (withProgress)
        co_await withProgress->playWithProgress(
            std::move(item), mode, std::move(progress), shuffle);
    else
        co_await source->play(std::move(item), mode, shuffle);
}

// The order of the tests matters: a whole album, artist or composer with a foreign source is
// handed over, then a playlist is expanded, then the rest is queued as a single item unless it is
// a channel video with a foreign source. An album without a foreign source is therefore queued as
// one item.
QCoro::Task<> OrviaHomePlay::play(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    ContentRepository *foreign = m_ctx.foreignRepository(orvia_home_items::itemSource(item));
    if (foreign && isWholeItemKind(item.kind)) {
        co_await handOver(foreign, std::move(item), mode, std::move(progress), shuffle);
        alive.check();
        co_return;
    }
    const int playType = queuePlayModePlayType(mode);
    if (item.kind == ContentItemKind::playlist) {
        // The item is copied here, not moved, because it is needed again below as the playlist the
        // queue is labelled with.
        QList<ContentItem> tracks = co_await loadPlaylistTracks(item, std::move(progress));
        alive.check();
        QueueOptions options{.playlist = item, .shuffle = shuffle};
        co_await addToQueue(std::move(tracks), playType, std::move(options));
        alive.check();
        co_return;
    }
    if (!foreign || !orvia_home_items::isChannelRelatedTubeItem(item)) {
        const QList<ContentItem> single{item};
        const QueueOptions options{.shuffle = shuffle};
        co_await addToQueue(single, playType, options);
        alive.check();
        co_return;
    }
    co_await handOver(foreign, std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<QList<ContentItem>> OrviaHomePlay::loadPlaylistTracks(
    ContentItem playlist, PlayProgress progress)
{
    QList<ContentItem> tracks;
    int offset = 0;
    while (true) {
        // A page that fails to load fails the play: queueing the part read so far would pass
        // it off as the whole playlist.
        std::optional<OrviaDetailPage> read;
        // On a failure `read` stays empty, so the error is logged here and the refusal follows
        // outside the handler.
        try {
            read = co_await m_details.fetchDetailPage(playlist, playlistPageSize, offset, false);
        } catch (const std::exception &error) {
            Logging::caught(
                u"[orvia home] playlist page failed at offset "_s + QString::number(offset), error);
        }
        if (!read)
            refuse("load_failed");
        const OrviaDetailPage &page = *read;
        if (page.items.isEmpty())
            break;
        tracks.append(page.items);
        // Reports the running count after each page: a playlist of 1200 tracks gives 500, 1000 and
        // 1200, with the total beside it when the page has one.
        if (progress)
            progress(int(tracks.size()), page.total);
        offset += int(page.items.size());
        if (page.total && offset >= *page.total)
            break;
        // Ends the reading when no total is known: 700 tracks stop after the second page of 200.
        // Exactly 1000 tracks need a third request, whose empty page ends the loop above.
        if (page.items.size() < playlistPageSize)
            break;
    }
    co_return tracks;
}

QCoro::Task<> OrviaHomePlay::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    if (ContentRepository *tube = tubeRepositoryFor(items)) {
        co_await tube->playAll(std::move(items), shuffle, std::move(playlist));
        co_return;
    }
    // Only this path sets secondsDuration, which makes addToQueue rewrite the duration of the
    // video service's tracks.
    QueueOptions options{
        .playlist = std::move(playlist), .secondsDuration = true, .shuffle = shuffle};
    co_await addToQueue(std::move(items), 15, std::move(options));
}

QCoro::Task<> OrviaHomePlay::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    if (start < 0 || start >= items.size())
        refuse("no_playable_tracks");
    // Only the items from `start` on decide the route. With start 2 in a list of five, the last
    // three must be channel videos; their source then gets all five and the index, while the
    // generic queue gets just the three.
    const QList<ContentItem> taken = items.mid(start);
    if (ContentRepository *tube = tubeRepositoryFor(taken)) {
        co_await tube->playFrom(std::move(items), start, mode, std::move(playlist));
        co_return;
    }
    QueueOptions options{.playlist = std::move(playlist)};
    co_await addToQueue(taken, queueFromModePlayType(mode), std::move(options));
}

QCoro::Task<> OrviaHomePlay::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    ContentRepository *tube = tubeRepositoryFor(items);
    // A source that cannot queue items leaves the list to the generic queue.
    ItemsQueueable *queueable = tube ? tube->as<ItemsQueueable>() : nullptr;
    if (queueable) {
        co_await queueable->enqueueItems(std::move(items), mode, std::move(playlist));
        co_return;
    }
    QueueOptions options{.playlist = std::move(playlist)};
    co_await addToQueue(std::move(items), queuePlayModePlayType(mode), std::move(options));
}

QCoro::Task<> OrviaHomePlay::addToQueue(
    QList<ContentItem> items, int playType, QueueOptions options)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (items.isEmpty())
        refuse("no_playable_tracks");
    // One copy of the connection serves the whole call, so the session checks and the queue
    // request use the same base and token even if the device changes during an await.
    const DeviceConnection device = m_ctx.in().device();
    const std::optional<QString> base = device.controlApiBase();
    if (!base)
        refuse("no_connected_device");
    QList<Json> tracks;
    tracks.reserve(items.size());
    for (const ContentItem &item : items) {
        Json track = orvia_home_items::queueTrack(item);
        if (options.secondsDuration && orvia_home_items::isTubeTrack(item))
            track["duration"] = ZiruzIruzDto::playAllDuration(track).toStdString();
        tracks.append(std::move(track));
    }
    // Must finish before the send, so that the streamer has been asked about the logins by the
    // time it receives the tracks. The guard is checked afterwards because m_queue belongs to this
    // object.
    co_await ensureQueueSessions(items, *base);
    alive.check();
    QueueSend queue{.route = QueueRoute::Total,
        .base = *base,
        .tracks = std::move(tracks),
        .playType = playType,
        .envelope = devicePlaylistEnvelope(options.playlist),
        .deviceToken = device.orviaToken,
        .shuffle = options.shuffle};
    const QList<Json> queued = co_await m_queue.send(std::move(queue));
    alive.check();
    // A send that queued nothing counts as a refusal, not as a success.
    if (queued.isEmpty())
        refuse("no_playable_tracks");
}

QCoro::Task<> OrviaHomePlay::ensureQueueSessions(QList<ContentItem> items, QString base)
{
    // Members are read only before the first co_await of this method, so it needs no lifetime
    // guard of its own.
    if (!m_ctx.in().sessionCheck)
        co_return;
    QStringList sources;
    for (const ContentItem &item : items) {
        const QString source = orvia_home_items::itemSource(item);
        if (!orvia_home_items::isNativeHomeSource(source) && !sources.contains(source))
            sources.append(source);
    }
    // Every check starts before the first is awaited.
    std::vector<QCoro::Task<>> checks;
    // QCoro tasks start running when created, so the checks overlap and the wait is about that of
    // the slowest one. Ten tracks from two foreign sources make two checks.
    checks.reserve(std::size_t(sources.size()));
    for (const QString &source : std::as_const(sources))
        checks.push_back(checkSession(m_ctx.in().sessionCheck, source, base));
    for (QCoro::Task<> &check : checks)
        co_await std::move(check);
}

} // namespace orvia
