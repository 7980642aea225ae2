#include "sources/bugs/bugs_content_interceptor.h"

#include "core/app_error.h"
#include "core/busy_controller.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/orvia_dto.h"
#include "services/bugs/bugs_content_dio_service.h"
#include "services/bugs/bugs_play_dio_service.h"
#include "services/streamer/device_call.h"
#include "sources/bugs/bugs_item_ids.h"
#include "sources/tidal/tidal_identity.h"
#include "usecases/local_playback_engine.h"
#include "usecases/playable_queue_helpers.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int PlayAllType = 15;
// The streamer's device token ends in four characters that Bugs' device id leaves out.
constexpr int DeviceTokenTail = 4;

[[noreturn]] void refuse(const char *key)
{
    throw AppError(QString::fromLatin1(key));
}

QString idText(const Json &raw, std::string_view key)
{
    return OrviaDto::idString(member(raw, key));
}

QString idTextOf(const QString &text)
{
    return OrviaDto::idString(Json(toStd(text)));
}

bool isVideo(const ContentItem &item)
{
    return item.kind == ContentItemKind::video;
}

} // namespace ORVIA_UNIT
} // namespace

BugsContentInterceptor::BugsContentInterceptor(Inputs inputs)
    : m_in(std::move(inputs)), m_resolver(m_in.services.content)
{ }

BugsContentInterceptor::~BugsContentInterceptor() = default;

QString BugsContentInterceptor::providerId() const
{
    return u"bugs"_s;
}

// The values every request carries.

QString BugsContentInterceptor::token() const
{
    const std::optional<BugsUser> user = m_in.currentUser ? m_in.currentUser() : std::nullopt;
    return user ? user->accessToken : QString();
}

QString BugsContentInterceptor::deviceIdFor(const std::optional<QString> &deviceToken)
{
    const QString token = deviceToken.value_or(QString());
    return token.size() > ORVIA_UNIT::DeviceTokenTail
        ? token.left(token.size() - ORVIA_UNIT::DeviceTokenTail)
        : QString();
}

QString BugsContentInterceptor::deviceId() const
{
    return deviceIdFor(m_in.device().orviaToken);
}

BugsCaller BugsContentInterceptor::caller() const
{
    return BugsCaller{.deviceId = deviceId(), .token = token()};
}

QString BugsContentInterceptor::controlBaseOrFail() const
{
    const std::optional<QString> base = m_in.device().controlApiBase();
    if (!base)
        ORVIA_UNIT::refuse("no_connected_device");
    return *base;
}

bool BugsContentInterceptor::playsHere() const
{
    return m_in.playbackTarget && m_in.playbackTarget() == PlaybackTarget::LocalPhone;
}

// Telling playlists apart.

bool BugsContentInterceptor::isMusicPdPlaylist(const ContentItem &item)
{
    const auto isMusicPd = [](const Json &record) {
        return memberText(record, "realType").trimmed() == u"MUSIC_PD"_s;
    };
    const Json *data = member(item.raw, "data");
    return isMusicPd(item.raw) || (data && data->is_object() && isMusicPd(*data))
        || !ORVIA_UNIT::idText(item.raw, "es_album_id").isEmpty() || hasMember(item.raw, "musicpd");
}

bool BugsContentInterceptor::isOrviaPlaylist(const ContentItem &item)
{
    using namespace ORVIA_UNIT;
    if (item.kind != ContentItemKind::playlist || isMusicPdPlaylist(item))
        return false;
    const Json *playlist = member(item.raw, "playlist");
    if (hasMember(item.raw, "isOrvia") || (playlist && hasMember(*playlist, "isOrvia")))
        return tidal_identity::isOrviaSyncPlaylist(item);
    if (tidal_identity::useOrviaMemberPlaylistTracks(item))
        return true;
    QString source = memberText(item.raw, "source").trimmed().toUpper();
    if (source.isEmpty())
        source = memberText(item.raw, "type").trimmed().toUpper();
    if (source == u"BUGS"_s || source == u"BUGS_VIDEO"_s || source == u"BUGS_MV"_s)
        return false;
    return idText(item.raw, "es_album_id").isEmpty() && idText(item.raw, "playlist_id").isEmpty()
        && idText(item.raw, "album_id").isEmpty();
}

QString BugsContentInterceptor::myAlbumId(const ContentItem &item)
{
    if (isOrviaPlaylist(item))
        return {};
    const QString playlistId = memberText(item.raw, "playlist_id").trimmed();
    if (!playlistId.isEmpty())
        return playlistId;
    const QString clientKey = ORVIA_UNIT::idText(item.raw, "clientKey");
    return !clientKey.isEmpty() ? clientKey : ORVIA_UNIT::idTextOf(item.id);
}

// Queue entries.

Json BugsContentInterceptor::deviceTrack(const ContentItem &item)
{
    const Json *inner = member(item.raw, "data");
    if (!inner || inner->is_null())
        inner = member(item.raw, "item");
    Json entry = inner && inner->is_object() ? *inner : item.raw;
    entry.erase("source");
    if (!item.title.isEmpty())
        entry["title"] = toStd(item.title);
    return entry;
}

QCoro::Task<std::optional<Json>> BugsContentInterceptor::deviceMvTrack(ContentItem item)
{
    QString id = memberText(item.raw, "mv_id");
    if (id.isEmpty())
        id = item.id;
    try {
        BugsCaller who = caller();
        const Json answer = co_await m_in.services.content.mvDetail(std::move(who), id);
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

QCoro::Task<QList<Json>> BugsContentInterceptor::deviceTracks(QList<ContentItem> items)
{
    QList<Json> entries;
    for (const ContentItem &item : std::as_const(items)) {
        if (!ORVIA_UNIT::isVideo(item)) {
            entries.append(deviceTrack(item));
            continue;
        }
        std::optional<Json> entry = co_await deviceMvTrack(item);
        if (entry)
            entries.append(std::move(*entry));
    }
    co_return entries;
}

// Gathering tracks.

QCoro::Task<QList<Json>> BugsContentInterceptor::myAlbumTracksAll(QString playlistId)
{
    QList<Json> tracks;
    if (playlistId.isEmpty())
        co_return tracks;
    qint64 page = 1;
    for (int read = 0; read < MyAlbumPageCap; ++read) {
        BugsCaller who = caller();
        const int asked = int(page);
        const BugsMyAlbumTracksPage answer
            = co_await m_in.services.content.myAlbumTracksPage(std::move(who), playlistId, asked);
        if (answer.items.isEmpty())
            break;
        tracks.append(answer.items);
        if (answer.isLast)
            break;
        const qint64 next = answer.nextPage.value_or(page + 1);
        // A next page that is not after this one would read the same pages for ever.
        if (next <= page)
            break;
        page = next;
    }
    co_return tracks;
}

BugsContentInterceptor::CloudPlaylists::PageRequest BugsContentInterceptor::cloudPageRequest(
    const ContentItem &playlist, int limit, int offset) const
{
    return CloudPlaylists::PageRequest{.playlist = playlist,
        .limit = limit,
        .offset = offset,
        .mediaType = u"BUGS"_s,
        .source = u"BUGS"_s,
        .memberToken = m_in.memberToken ? m_in.memberToken() : std::nullopt};
}

QCoro::Task<QList<ContentItem>> BugsContentInterceptor::orviaPlaylistTracks(
    ContentItem item, PlayProgress progress)
{
    QList<ContentItem> loaded;
    if (!m_in.cloud.tracksPage)
        co_return loaded;
    std::optional<int> total;
    for (int offset = 0;; offset += CloudPlaylistPage) {
        ContentPage page;
        try {
            CloudPlaylists::PageRequest request = cloudPageRequest(item, CloudPlaylistPage, offset);
            page = co_await m_in.cloud.tracksPage(std::move(request));
        } catch (const std::exception &error) {
            Logging::w(u"bugs cloud playlist tracks failed"_s, Logging::describe(error));
            break;
        }
        if (page.total && *page.total > 0)
            total = page.total;
        if (page.items.isEmpty())
            break;
        loaded.append(page.items);
        if (progress)
            progress(int(loaded.size()), total);
        if (total ? loaded.size() >= *total : page.items.size() < CloudPlaylistPage)
            break;
    }
    co_return loaded;
}

QCoro::Task<QList<Json>> BugsContentInterceptor::musicpdOrMyTracks(ContentItem item)
{
    using namespace ORVIA_UNIT;
    if (!isMusicPdPlaylist(item)) {
        QString playlistId = myAlbumId(item);
        co_return co_await myAlbumTracksAll(std::move(playlistId));
    }
    QString id = idText(item.raw, "es_album_id");
    if (id.isEmpty())
        id = idText(item.raw, "clientKey");
    if (id.isEmpty())
        id = idTextOf(item.id);
    BugsCaller who = caller();
    co_return co_await m_in.services.content.musicpdTracks(std::move(who), id);
}

QCoro::Task<QList<Json>> BugsContentInterceptor::tracksFor(ContentItem item, PlayProgress progress)
{
    BugsContentDioService &content = m_in.services.content;
    switch (item.kind) {
    case ContentItemKind::album: {
        const QString id = bugs_item_ids::bugsId(item);
        if (id.isEmpty())
            co_return QList<Json>{};
        BugsCaller who = caller();
        co_return co_await content.albumTracks(std::move(who), id);
    }
    case ContentItemKind::playlist: {
        if (!isOrviaPlaylist(item))
            co_return co_await musicpdOrMyTracks(item);
        QList<ContentItem> loaded = co_await orviaPlaylistTracks(item, std::move(progress));
        co_return co_await deviceTracks(std::move(loaded));
    }
    case ContentItemKind::artist: {
        const QString id = bugs_item_ids::bugsId(item);
        if (id.isEmpty())
            co_return QList<Json>{};
        BugsCaller who = caller();
        co_return co_await content.artistTopTracks(std::move(who), id);
    }
    case ContentItemKind::track:
        co_return QList<Json>{deviceTrack(item)};
    case ContentItemKind::video: {
        std::optional<Json> entry = co_await deviceMvTrack(item);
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

QCoro::Task<> BugsContentInterceptor::sendQueue(QString base, int playType,
    std::optional<ContentItem> playlist, QList<Json> entries, bool video, bool shuffle)
{
    const std::optional<Json> envelope = devicePlaylistEnvelope(playlist);
    std::optional<QString> deviceToken = m_in.device().orviaToken;
    if (deviceToken && deviceToken->isEmpty())
        deviceToken.reset();
    BugsPlayDioService &play = m_in.services.play;
    const PlayableQueueSend send
        = [&play, base, playType, envelope, deviceToken, video, shuffle](QList<Json> tracks) {
              return play.setQueue(base, playType, envelope, deviceToken,
                  device_call::jsonArray(std::move(tracks)), video, shuffle ? 1 : 0);
          };
    co_await resolvePlayableQueue(&m_in.busy, send, std::move(entries));
}

QCoro::Task<> BugsContentInterceptor::playLocally(QList<Json> entries)
{
    if (entries.isEmpty())
        ORVIA_UNIT::refuse("no_playable_tracks");
    const QString access = token();
    const QString localId = co_await m_in.localDeviceId();
    const QList<LocalTrack> tracks
        = co_await m_resolver.resolveAll(std::move(entries), localId, access);
    // Nothing would play: say so rather than report a play that never starts.
    if (tracks.isEmpty())
        ORVIA_UNIT::refuse("bugs_local_stream_failed");
    m_in.localEngine.loadQueue(tracks);
}

QCoro::Task<> BugsContentInterceptor::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    return playImpl(std::move(item), mode, {}, shuffle);
}

QCoro::Task<> BugsContentInterceptor::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    return playImpl(std::move(item), mode, std::move(progress), shuffle);
}

QCoro::Task<> BugsContentInterceptor::deliver(QList<Json> entries, Delivery how)
{
    if (playsHere()) {
        // This computer streams Bugs music itself, for the signed-in member, as a new queue:
        // what it cannot do is refused, not reported as played.
        if (token().isEmpty())
            ORVIA_UNIT::refuse("bugs_login_required");
        if (how.video)
            ORVIA_UNIT::refuse("bugs_local_video_unsupported");
        if (!how.localAllowed)
            ORVIA_UNIT::refuse("bugs_local_queue_unsupported");
        co_await playLocally(std::move(entries));
        co_return;
    }
    const QString base = controlBaseOrFail();
    co_await m_in.sessionCheck(base);
    co_await sendQueue(
        base, how.playType, std::move(how.playlist), std::move(entries), how.video, how.shuffle);
}

QCoro::Task<> BugsContentInterceptor::playImpl(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    QList<Json> tracks = co_await tracksFor(item, std::move(progress));
    if (tracks.isEmpty())
        ORVIA_UNIT::refuse("no_playable_tracks");
    const bool video = ORVIA_UNIT::isVideo(item);
    Delivery how{.playType = queuePlayModePlayType(mode),
        .playlist = item,
        .video = video,
        .shuffle = shuffle,
        .localAllowed = true};
    co_await deliver(std::move(tracks), std::move(how));
}

QCoro::Task<> BugsContentInterceptor::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    if (items.isEmpty())
        co_return;
    const bool video = ORVIA_UNIT::isVideo(items.front());
    QList<Json> entries = co_await deviceTracks(items);
    Delivery how{.playType = ORVIA_UNIT::PlayAllType,
        .playlist = std::move(playlist),
        .video = video,
        .shuffle = shuffle,
        .localAllowed = true};
    co_await deliver(std::move(entries), std::move(how));
}

QCoro::Task<> BugsContentInterceptor::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    const int from = std::clamp(start, 0, int(items.size()));
    QList<ContentItem> rest = items.mid(from);
    return queueItems(std::move(rest), mode != QueueFromMode::end, queueFromModePlayType(mode),
        std::move(playlist));
}

QCoro::Task<> BugsContentInterceptor::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    const bool localAllowed = mode == QueuePlayMode::replace || mode == QueuePlayMode::directAdd;
    return queueItems(
        std::move(items), localAllowed, queuePlayModePlayType(mode), std::move(playlist));
}

QCoro::Task<> BugsContentInterceptor::queueItems(
    QList<ContentItem> items, bool localAllowed, int playType, std::optional<ContentItem> playlist)
{
    const bool video = !items.isEmpty() && ORVIA_UNIT::isVideo(items.front());
    QList<Json> entries = co_await deviceTracks(std::move(items));
    if (entries.isEmpty())
        co_return;
    Delivery how{.playType = playType,
        .playlist = std::move(playlist),
        .video = video,
        .shuffle = false,
        .localAllowed = localAllowed};
    co_await deliver(std::move(entries), std::move(how));
}

} // namespace orvia
