#include "sources/qobuz/qobuz_play.h"

#include "core/lenient_json.h"
#include "data/dtos/qobuz_dto.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "sources/play_refusal.h"
#include "sources/qobuz/qobuz_device_tracks.h"
#include "sources/qobuz/qobuz_playlist_pages.h"
#include "usecases/playable_queue_helpers.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int PlayAllType = 15;

QList<Json> withThumbnails(const QList<Json> &rows, const std::optional<QString> &fallback)
{
    QList<Json> tracks;
    tracks.reserve(rows.size());
    for (const Json &row : rows)
        tracks.append(qobuz_device_tracks::withThumbnail(row, fallback));
    return tracks;
}

QList<Json> deviceTracks(const QList<ContentItem> &items)
{
    QList<Json> tracks;
    tracks.reserve(items.size());
    for (const ContentItem &item : items)
        tracks.append(qobuz_device_tracks::deviceTrack(item));
    return tracks;
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<> QobuzPlay::play(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const int playType = queuePlayModePlayType(mode);
    const QString base = m_ctx.controlBaseOrFail();
    co_await m_ctx.in().sessionCheck(base);
    alive.check();
    if (ZiruzIruzDto::isZiruzIruz(item.raw)) {
        // The video service's own items play through it, alone and without a Qobuz login.
        QueueSend queue{.route = QueueRoute::Tube,
            .base = base,
            .tracks = {ZiruzIruzDto::queueItem(item.raw)},
            .playType = playType,
            .deviceToken = m_ctx.deviceToken(),
            .shuffle = shuffle};
        co_await m_queue.send(std::move(queue));
        alive.check();
        co_return;
    }
    const QobuzUser user = m_ctx.requireUser();
    const QList<Json> gathered = co_await tracksFor(item, user.authToken, progress);
    alive.check();
    // An item that gives nothing to play says so, like one whose tracks are all unplayable.
    if (gathered.isEmpty())
        refuse("no_playable_tracks");
    QList<Json> playable = qobuz_device_tracks::streamable(gathered);
    const QList<Json> sent = co_await sendQueue(base, playType, item, std::move(playable), shuffle);
    alive.check();
    if (sent.isEmpty())
        refuse("no_playable_tracks");
}

QCoro::Task<QList<Json>> QobuzPlay::tracksFor(
    ContentItem item, QString token, PlayProgress progress)
{
    switch (item.kind) {
    case ContentItemKind::album: {
        const Json answer = co_await m_ctx.in().services.content.albumDetail(
            token, QobuzDto::catalogId(item), QobuzSourceContext::AlbumPlayLimit);
        const Json *tracks = member(answer, "tracks");
        const QList<Json> rows = tracks ? QobuzDto::trackRows(*tracks) : QList<Json>();
        co_return ORVIA_UNIT::withThumbnails(rows, item.imageUrl);
    }
    case ContentItemKind::playlist: {
        const QList<ContentItem> tracks = co_await m_playlists.allTracks(
            std::move(item), std::move(token), std::move(progress));
        co_return ORVIA_UNIT::deviceTracks(tracks);
    }
    case ContentItemKind::artist:
    case ContentItemKind::composer:
        co_return co_await artistPlayTracks(QobuzDto::catalogId(item), std::move(token));
    case ContentItemKind::track:
        co_return QList<Json>{qobuz_device_tracks::deviceTrack(item)};
    case ContentItemKind::mix:
    case ContentItemKind::video:
    case ContentItemKind::category:
    case ContentItemKind::unknown:
        break;
    }
    co_return QList<Json>();
}

QCoro::Task<QList<Json>> QobuzPlay::artistPlayTracks(QString artistId, QString token)
{
    const Json answer
        = co_await m_ctx.in().services.content.artistDetail(token, artistId, u"playlists"_s);
    const Json *playlists = member(answer, "playlists");
    if (!playlists || !playlists->is_array() || playlists->empty()
        || !playlists->front().is_object())
        co_return QList<Json>();
    const Json *tracks = member(playlists->front(), "tracks");
    const QList<Json> rows = tracks ? QobuzDto::trackRows(*tracks) : QList<Json>();
    co_return ORVIA_UNIT::withThumbnails(rows, std::nullopt);
}

QCoro::Task<QList<Json>> QobuzPlay::sendQueue(QString base, int playType,
    std::optional<ContentItem> playlist, QList<Json> tracks, bool shuffle)
{
    const std::optional<Json> envelope = devicePlaylistEnvelope(playlist);
    const std::optional<QString> token = m_ctx.deviceToken();
    QueueSend queue{.route = QueueRoute::Qobuz,
        .base = std::move(base),
        .tracks = std::move(tracks),
        .playType = playType,
        .envelope = envelope,
        .deviceToken = token,
        .shuffle = shuffle};
    co_return co_await m_queue.send(std::move(queue));
}

QCoro::Task<> QobuzPlay::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (items.isEmpty())
        co_return;
    const QString base = m_ctx.controlBaseOrFail();
    co_await m_ctx.in().sessionCheck(base);
    alive.check();
    QList<ContentItem> tracks;
    for (const ContentItem &item : std::as_const(items)) {
        if (item.kind == ContentItemKind::track)
            tracks.append(item);
    }
    QList<Json> playable = qobuz_device_tracks::streamable(ORVIA_UNIT::deviceTracks(tracks));
    if (playable.isEmpty())
        refuse("no_playable_tracks");
    const QList<Json> sent = co_await sendQueue(
        base, ORVIA_UNIT::PlayAllType, std::move(playlist), std::move(playable), shuffle);
    alive.check();
    if (sent.isEmpty())
        refuse("no_playable_tracks");
}

QCoro::Task<> QobuzPlay::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    if (start < 0 || start >= items.size())
        co_return;
    QList<ContentItem> rest = items.mid(start);
    co_await queueItems(std::move(rest), queueFromModePlayType(mode), std::move(playlist));
}

QCoro::Task<> QobuzPlay::queueItems(
    QList<ContentItem> items, int playType, std::optional<ContentItem> playlist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString base = m_ctx.controlBaseOrFail();
    co_await m_ctx.in().sessionCheck(base);
    alive.check();
    QList<Json> playable = qobuz_device_tracks::streamable(ORVIA_UNIT::deviceTracks(items));
    co_await sendQueue(base, playType, std::move(playlist), std::move(playable), false);
}

} // namespace orvia
