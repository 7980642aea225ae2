#include "sources/qobuz/qobuz_content_interceptor.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "data/dtos/qobuz_dto.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/cloud/ziruz_iruz_play_dio_service.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "services/qobuz/qobuz_play_dio_service.h"
#include "sources/cloud/orvia_classic_sections.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/qobuz/qobuz_device_tracks.h"
#include "usecases/playable_queue_helpers.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int PlayAllType = 15;

[[noreturn]] void refuse(const char *key)
{
    throw AppError(QString::fromLatin1(key));
}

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

QobuzContentInterceptor::QobuzContentInterceptor(Inputs inputs) : m_in(std::move(inputs))
{ }

QobuzContentInterceptor::~QobuzContentInterceptor() = default;

QString QobuzContentInterceptor::providerId() const
{
    return u"qobuz"_s;
}

QobuzUser QobuzContentInterceptor::requireUser() const
{
    std::optional<QobuzUser> user = m_in.currentUser ? m_in.currentUser() : std::nullopt;
    if (user && user->isAuthenticated())
        return *user;
    ORVIA_UNIT::refuse("qobuz_login_required");
}

std::optional<QString> QobuzContentInterceptor::signedInToken() const
{
    const std::optional<QobuzUser> user = m_in.currentUser ? m_in.currentUser() : std::nullopt;
    if (user && user->isAuthenticated())
        return user->authToken;
    return std::nullopt;
}

// Playing.

QString QobuzContentInterceptor::controlBaseOrFail() const
{
    const std::optional<QString> base = m_in.device().controlApiBase();
    if (!base)
        ORVIA_UNIT::refuse("no_connected_device");
    return *base;
}

std::optional<QString> QobuzContentInterceptor::deviceToken() const
{
    std::optional<QString> token = m_in.device().orviaToken;
    if (token && token->isEmpty())
        token.reset();
    return token;
}

QCoro::Task<> QobuzContentInterceptor::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    return playImpl(std::move(item), mode, {}, shuffle);
}

QCoro::Task<> QobuzContentInterceptor::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    return playImpl(std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<> QobuzContentInterceptor::playImpl(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    const int playType = queuePlayModePlayType(mode);
    const QString base = controlBaseOrFail();
    co_await m_in.sessionCheck(base);
    if (ZiruzIruzDto::isZiruzIruz(item.raw)) {
        // The video service's own items play through it, alone and without a Qobuz login.
        const QString token = deviceToken().value_or(QString());
        ZiruzIruzPlayDioService &tube = m_in.services.ziruzIruzPlay;
        const PlayableQueueSend send = [&tube, base, playType, token, shuffle](QList<Json> items) {
            Json list = Json::array();
            for (const Json &entry : items)
                list.push_back(entry);
            return tube.setQueue(base, playType, token, shuffle ? 1 : 0, std::move(list));
        };
        const QList<Json> entries{ZiruzIruzDto::queueItem(item.raw)};
        co_await resolvePlayableQueue(&m_in.busy, send, entries);
        co_return;
    }
    const QobuzUser user = requireUser();
    const QList<Json> gathered = co_await tracksFor(item, user.authToken, progress);
    // An item that gives nothing to play says so, like one whose tracks are all unplayable.
    if (gathered.isEmpty())
        ORVIA_UNIT::refuse("no_playable_tracks");
    QList<Json> playable = qobuz_device_tracks::streamable(gathered);
    const QList<Json> sent = co_await sendQueue(base, playType, item, std::move(playable), shuffle);
    if (sent.isEmpty())
        ORVIA_UNIT::refuse("no_playable_tracks");
}

QCoro::Task<QList<Json>> QobuzContentInterceptor::tracksFor(
    ContentItem item, QString token, PlayProgress progress)
{
    switch (item.kind) {
    case ContentItemKind::album: {
        const Json answer = co_await m_in.services.content.albumDetail(
            token, QobuzDto::catalogId(item), AlbumPlayLimit);
        const Json *tracks = member(answer, "tracks");
        const QList<Json> rows = tracks ? QobuzDto::trackRows(*tracks) : QList<Json>();
        co_return ORVIA_UNIT::withThumbnails(rows, item.imageUrl);
    }
    case ContentItemKind::playlist: {
        const QList<ContentItem> tracks
            = co_await playlistTracks(std::move(item), std::move(token), std::move(progress));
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

QCoro::Task<QList<ContentItem>> QobuzContentInterceptor::playlistTracks(
    ContentItem playlist, QString token, PlayProgress progress)
{
    QList<ContentItem> tracks;
    int offset = 0;
    while (true) {
        const ContentPage page
            = co_await qobuzOrviaHomePlaylistTracksPage(playlist, PlaylistPlayPage, offset, token);
        if (page.items.isEmpty())
            break;
        tracks.append(page.items);
        if (progress)
            progress(int(tracks.size()), page.total);
        offset += PlaylistPlayPage;
        if ((page.total && offset >= *page.total) || page.items.size() < PlaylistPlayPage)
            break;
    }
    co_return tracks;
}

QCoro::Task<QList<Json>> QobuzContentInterceptor::artistPlayTracks(QString artistId, QString token)
{
    const Json answer
        = co_await m_in.services.content.artistDetail(token, artistId, u"playlists"_s);
    const Json *playlists = member(answer, "playlists");
    if (!playlists || !playlists->is_array() || playlists->empty()
        || !playlists->front().is_object())
        co_return QList<Json>();
    const Json *tracks = member(playlists->front(), "tracks");
    const QList<Json> rows = tracks ? QobuzDto::trackRows(*tracks) : QList<Json>();
    co_return ORVIA_UNIT::withThumbnails(rows, std::nullopt);
}

QCoro::Task<QList<Json>> QobuzContentInterceptor::sendQueue(QString base, int playType,
    std::optional<ContentItem> playlist, QList<Json> tracks, bool shuffle)
{
    const std::optional<Json> envelope = devicePlaylistEnvelope(playlist);
    const std::optional<QString> token = deviceToken();
    QobuzPlayDioService &play = m_in.services.play;
    const PlayableQueueSend send = [&play, base, playType, envelope, token, shuffle](
                                       QList<Json> sent) {
        Json list = Json::array();
        for (const Json &track : sent)
            list.push_back(track);
        return play.setQueue(base, playType, envelope, token, shuffle ? 1 : 0, std::move(list));
    };
    co_return co_await resolvePlayableQueue(&m_in.busy, send, std::move(tracks));
}

QCoro::Task<> QobuzContentInterceptor::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    if (items.isEmpty())
        co_return;
    const QString base = controlBaseOrFail();
    co_await m_in.sessionCheck(base);
    QList<ContentItem> tracks;
    for (const ContentItem &item : std::as_const(items)) {
        if (item.kind == ContentItemKind::track)
            tracks.append(item);
    }
    QList<Json> playable = qobuz_device_tracks::streamable(ORVIA_UNIT::deviceTracks(tracks));
    if (playable.isEmpty())
        ORVIA_UNIT::refuse("no_playable_tracks");
    const QList<Json> sent = co_await sendQueue(
        base, ORVIA_UNIT::PlayAllType, std::move(playlist), std::move(playable), shuffle);
    if (sent.isEmpty())
        ORVIA_UNIT::refuse("no_playable_tracks");
}

QCoro::Task<> QobuzContentInterceptor::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    if (start < 0 || start >= items.size())
        co_return;
    QList<ContentItem> rest = items.mid(start);
    co_await queueItems(std::move(rest), queueFromModePlayType(mode), std::move(playlist));
}

QCoro::Task<> QobuzContentInterceptor::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    return queueItems(std::move(items), queuePlayModePlayType(mode), std::move(playlist));
}

QCoro::Task<> QobuzContentInterceptor::queueItems(
    QList<ContentItem> items, int playType, std::optional<ContentItem> playlist)
{
    const QString base = controlBaseOrFail();
    co_await m_in.sessionCheck(base);
    QList<Json> playable = qobuz_device_tracks::streamable(ORVIA_UNIT::deviceTracks(items));
    co_await sendQueue(base, playType, std::move(playlist), std::move(playable), false);
}

} // namespace orvia
