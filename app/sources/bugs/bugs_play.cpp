#include "sources/bugs/bugs_play.h"

#include "core/busy_controller.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "services/bugs/bugs_content_dio_service.h"
#include "services/bugs/bugs_play_dio_service.h"
#include "services/streamer/device_call.h"
#include "sources/bugs/bugs_item_ids.h"
#include "sources/bugs/bugs_playlist_tracks.h"
#include "sources/play_refusal.h"
#include "usecases/local_playback_engine.h"
#include "usecases/playable_queue_helpers.h"
#include "usecases/queue_sender.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int PlayAllType = 15;

bool isVideo(const ContentItem &item)
{
    return item.kind == ContentItemKind::video;
}

} // namespace ORVIA_UNIT
} // namespace

BugsPlay::BugsPlay(BugsSourceContext &context, BugsPlaylistTracks &playlists)
    : m_ctx(context)
    , m_playlists(playlists)
    , m_resolver(context.content())
    , m_queue(&context.in().busy, {.bugs = &context.in().services.play})
{ }

QCoro::Task<std::optional<Json>> BugsPlay::deviceMvTrack(ContentItem item)
{
    QString id = memberText(item.raw, "mv_id");
    if (id.isEmpty())
        id = item.id;
    try {
        BugsCaller who = m_ctx.caller();
        const Json answer = co_await m_ctx.content().mvDetail(std::move(who), id);
        if (!answer.is_object() || answer.empty())
            co_return std::nullopt;
        Json entry = answer;
        entry.erase("source");
        QString title = item.title;
        if (title.isEmpty())
            title = firstPresentMemberText(answer, {"track_title", "title"});
        entry["title"] = toStd(title);
        co_return entry;
    } catch (const std::exception &error) {
        Logging::w(u"bugs music video detail failed"_s, Logging::describe(error));
    }
    co_return std::nullopt;
}

QCoro::Task<QList<Json>> BugsPlay::deviceTracks(QList<ContentItem> items)
{
    QList<Json> entries;
    for (const ContentItem &item : std::as_const(items)) {
        if (!ORVIA_UNIT::isVideo(item)) {
            entries.append(bugs_records::deviceTrack(item));
            continue;
        }
        std::optional<Json> entry = co_await deviceMvTrack(item);
        if (entry)
            entries.append(std::move(*entry));
    }
    co_return entries;
}

QCoro::Task<QList<Json>> BugsPlay::tracksFor(ContentItem item, PlayProgress progress)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    BugsContentDioService &content = m_ctx.content();
    switch (item.kind) {
    case ContentItemKind::album: {
        const QString id = bugs_item_ids::bugsId(item);
        if (id.isEmpty())
            co_return QList<Json>{};
        BugsCaller who = m_ctx.caller();
        co_return co_await content.albumTracks(std::move(who), id);
    }
    case ContentItemKind::playlist: {
        if (!bugs_records::isOrviaPlaylist(item))
            co_return co_await m_playlists.musicpdOrMyTracks(item);
        QList<ContentItem> loaded
            = co_await m_playlists.orviaPlaylistTracks(item, std::move(progress));
        alive.check();
        co_return co_await deviceTracks(std::move(loaded));
    }
    case ContentItemKind::artist: {
        const QString id = bugs_item_ids::bugsId(item);
        if (id.isEmpty())
            co_return QList<Json>{};
        BugsCaller who = m_ctx.caller();
        co_return co_await content.artistTopTracks(std::move(who), id);
    }
    case ContentItemKind::track:
        co_return QList<Json>{bugs_records::deviceTrack(item)};
    case ContentItemKind::video: {
        std::optional<Json> entry = co_await deviceMvTrack(item);
        alive.check();
        if (!entry)
            co_return QList<Json>{};
        co_return QList<Json>{std::move(*entry)};
    }
    case ContentItemKind::mix:
    case ContentItemKind::composer:
    case ContentItemKind::category:
    case ContentItemKind::unknown:
        break;
    }
    co_return QList<Json>{};
}

// Sending.

QCoro::Task<> BugsPlay::sendQueue(QString base, int playType, std::optional<ContentItem> playlist,
    QList<Json> entries, bool video, bool shuffle)
{
    const std::optional<Json> envelope = devicePlaylistEnvelope(playlist);
    std::optional<QString> deviceToken = m_ctx.in().device().orviaToken;
    if (deviceToken && deviceToken->isEmpty())
        deviceToken.reset();
    QueueSend queue{.route = video ? QueueRoute::BugsMusicVideo : QueueRoute::Bugs,
        .base = std::move(base),
        .tracks = std::move(entries),
        .playType = playType,
        .envelope = envelope,
        .deviceToken = std::move(deviceToken),
        .shuffle = shuffle};
    co_await m_queue.send(std::move(queue));
}

QCoro::Task<> BugsPlay::playLocally(QList<Json> entries)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (entries.isEmpty())
        refuse("no_playable_tracks");
    const QString access = m_ctx.token();
    const QString localId = co_await m_ctx.in().localDeviceId();
    alive.check();
    const QList<LocalTrack> tracks
        = co_await m_resolver.resolveAll(std::move(entries), localId, access);
    alive.check();
    // Nothing would play: say so rather than report a play that never starts.
    if (tracks.isEmpty())
        refuse("bugs_local_stream_failed");
    m_ctx.in().localEngine.loadQueue(tracks);
}

QCoro::Task<> BugsPlay::deliver(QList<Json> entries, Delivery how)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (m_ctx.playsHere()) {
        // This computer streams Bugs music itself, for the signed-in member, as a new queue:
        // what it cannot do is refused, not reported as played.
        if (m_ctx.token().isEmpty())
            refuse("bugs_login_required");
        if (how.video)
            refuse("bugs_local_video_unsupported");
        if (!how.localAllowed)
            refuse("bugs_local_queue_unsupported");
        co_await playLocally(std::move(entries));
        alive.check();
        co_return;
    }
    const QString base = m_ctx.controlBaseOrFail();
    co_await m_ctx.in().sessionCheck(base);
    alive.check();
    co_await sendQueue(
        base, how.playType, std::move(how.playlist), std::move(entries), how.video, how.shuffle);
}

QCoro::Task<> BugsPlay::play(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<Json> tracks = co_await tracksFor(item, std::move(progress));
    alive.check();
    if (tracks.isEmpty())
        refuse("no_playable_tracks");
    const bool video = ORVIA_UNIT::isVideo(item);
    Delivery how{.playType = queuePlayModePlayType(mode),
        .playlist = item,
        .video = video,
        .shuffle = shuffle,
        .localAllowed = true};
    co_await deliver(std::move(tracks), std::move(how));
}

QCoro::Task<> BugsPlay::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (items.isEmpty())
        co_return;
    const bool video = ORVIA_UNIT::isVideo(items.front());
    QList<Json> entries = co_await deviceTracks(items);
    alive.check();
    Delivery how{.playType = ORVIA_UNIT::PlayAllType,
        .playlist = std::move(playlist),
        .video = video,
        .shuffle = shuffle,
        .localAllowed = true};
    co_await deliver(std::move(entries), std::move(how));
}

QCoro::Task<> BugsPlay::queueItems(
    QList<ContentItem> items, bool localAllowed, int playType, std::optional<ContentItem> playlist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const bool video = !items.isEmpty() && ORVIA_UNIT::isVideo(items.front());
    QList<Json> entries = co_await deviceTracks(std::move(items));
    alive.check();
    if (entries.isEmpty())
        co_return;
    Delivery how{.playType = playType,
        .playlist = std::move(playlist),
        .video = video,
        .shuffle = false,
        .localAllowed = localAllowed};
    co_await deliver(std::move(entries), std::move(how));
    alive.check();
}

} // namespace orvia
