#include "sources/kugou/kugou_content_interceptor.h"

#include "core/app_error.h"
#include "core/busy_controller.h"
#include "core/clock.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/kugou_dto.h"
#include "services/kugou/kugou_content_dio_service.h"
#include "services/kugou/kugou_play_dio_service.h"
#include "sources/kugou/kugou_interceptor.h"
#include "sources/kugou/kugou_utils.h"
#include "usecases/playable_queue_helpers.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int PlayAllType = 12;
constexpr std::string_view TrackKeys[] = {"song_id", "song_name", "singer_name", "singer_name_bak",
    "singers", "album_id", "album_name", "album_img", "playable_code", "ticket", "open_time",
    "duration", "language", "support_quality", "quality_label"};

[[noreturn]] void refuse(const char *key)
{
    throw AppError(QString::fromLatin1(key));
}

// The map the streamer's track is copied from: "data" when it is a map, "item" when there is
// no "data" and it is a map, else the record's own raw map.
const Json &trackSource(const ContentItem &item)
{
    const Json *data = presentMember(item.raw, "data");
    if (data)
        return data->is_object() ? *data : item.raw;
    const Json *inner = presentMember(item.raw, "item");
    if (inner && inner->is_object())
        return *inner;
    return item.raw;
}

QString idsOf(const QList<ContentItem> &items, std::string_view key)
{
    if (items.isEmpty())
        return u"-"_s;
    QStringList ids;
    for (const ContentItem &item : items) {
        const std::optional<QString> raw = presentMemberText(item.raw, key);
        const QString id = raw.value_or(item.id);
        if (!id.isEmpty())
            ids.append(id);
    }
    return ids.join(u'|');
}

} // namespace ORVIA_UNIT
} // namespace

KugouContentInterceptor::KugouContentInterceptor(Inputs inputs) : m_in(std::move(inputs))
{ }

KugouContentInterceptor::~KugouContentInterceptor() = default;

QString KugouContentInterceptor::providerId() const
{
    return u"kugou"_s;
}

// Requests and replies.

std::optional<QString> KugouContentInterceptor::contentDeviceToken(const DeviceConnection &device)
{
    const QString token = device.orviaToken.value_or(QString());
    if (token.size() > 4)
        return token.left(token.size() - 4);
    return QString();
}

QString KugouContentInterceptor::token() const
{
    const std::optional<KugouUser> user = m_in.currentUser ? m_in.currentUser() : std::nullopt;
    return user ? user->token : QString();
}

QString KugouContentInterceptor::userId() const
{
    const std::optional<KugouUser> user = m_in.currentUser ? m_in.currentUser() : std::nullopt;
    return user ? user->userId : QString();
}

Json KugouContentInterceptor::body(const Json &extra) const
{
    const DeviceConnection device = m_in.device();
    std::optional<QString> deviceToken
        = m_in.deviceId ? m_in.deviceId() : contentDeviceToken(device);
    if (!deviceToken || deviceToken->isEmpty())
        deviceToken = device.orviaToken;
    Json made = KugouUtils::defaultBody({.partnerId = m_in.services.content.config().partner(),
        .nowMs = m_in.clock.nowMSecsSinceEpoch(),
        .deviceToken = deviceToken,
        .token = token(),
        .userId = userId()});
    KugouUtils::merge(made, extra);
    return made;
}

const Json *KugouContentInterceptor::dataMap(const Json &reply)
{
    const Json *data = presentMember(reply, "data");
    return data && data->is_object() ? data : nullptr;
}

const Json &KugouContentInterceptor::dataOrEmpty(const Json &reply)
{
    static const Json empty = Json::object();
    const Json *data = dataMap(reply);
    return data ? *data : empty;
}

QList<Json> KugouContentInterceptor::list(const Json *value)
{
    QList<Json> rows;
    if (!value || !value->is_array())
        return rows;
    for (const Json &entry : *value) {
        if (entry.is_object())
            rows.append(entry);
    }
    return rows;
}

QList<Json> KugouContentInterceptor::songsRows(const Json &reply)
{
    if (!reply.is_object() || reply.empty())
        return {};
    const Json *data = dataMap(reply);
    return list(presentMember(data ? *data : reply, "songs"));
}

QCoro::Task<std::optional<ContentItem>> KugouContentInterceptor::songInfo(QString songId)
{
    Json extra = Json::object();
    extra["songs_id"] = Json::array({songId});
    const Json reply = co_await m_in.services.content.songInfos(body(extra));
    const QList<Json> rows = songsRows(reply);
    if (rows.isEmpty())
        co_return std::nullopt;
    co_return KugouDto::track(rows.first());
}

QCoro::Task<ContentPage> KugouContentInterceptor::feedExternalTrack(ContentItem item)
{
    const std::optional<QString> key = presentMemberText(item.raw, "clientKey");
    const QString id = key.value_or(item.id);
    if (id.isEmpty())
        co_return ContentPage{.items = {}, .total = 0};
    try {
        const std::optional<ContentItem> found = co_await songInfo(id);
        if (found)
            co_return ContentPage{.items = {*found}, .total = 1};
    } catch (const std::exception &) {
        // The empty page below.
    }
    co_return ContentPage{.items = {}, .total = 0};
}

// Playing.

Json KugouContentInterceptor::deviceTrack(const ContentItem &item)
{
    const Json &source = ORVIA_UNIT::trackSource(item);
    Json track = Json::object();
    for (const std::string_view key : ORVIA_UNIT::TrackKeys) {
        if (const Json *value = presentMember(source, key))
            track[std::string(key)] = *value;
    }
    if (!item.title.isEmpty() && !track.contains("song_name"))
        track["song_name"] = item.title;
    const QString image = item.imageUrl.value_or(QString());
    if (!image.isEmpty() && !track.contains("album_img"))
        track["album_img"] = image;
    if (!track.contains("song_id") || valueText(&track["song_id"]).isEmpty())
        track["song_id"] = item.id;
    return track;
}

std::optional<Json> KugouContentInterceptor::kugouPlaylistBody(
    const std::optional<ContentItem> &item)
{
    if (!item || item->kind != ContentItemKind::playlist)
        return std::nullopt;
    Json raw = item->raw.is_object() ? item->raw : Json::object();
    raw.erase("source");
    return raw;
}

QString KugouContentInterceptor::controlBaseOrFail() const
{
    const std::optional<QString> base = m_in.device().controlApiBase();
    if (!base)
        ORVIA_UNIT::refuse("no_connected_device");
    return *base;
}

QCoro::Task<Json> KugouContentInterceptor::hydrateBannerTrack(ContentItem item)
{
    const bool bare = KugouUtils::toInt(presentMember(item.raw, "resource_type")) == 2
        || (!presentMember(item.raw, "duration") && !presentMember(item.raw, "support_quality"));
    if (bare) {
        try {
            const std::optional<ContentItem> found = co_await songInfo(item.id);
            co_return deviceTrack(found ? *found : item);
        } catch (const std::exception &error) {
            Logging::w(u"kugou banner song/infos failed"_s, Logging::describe(error));
        }
    }
    co_return deviceTrack(item);
}

QCoro::Task<QList<Json>> KugouContentInterceptor::tracksFor(ContentItem item)
{
    switch (item.kind) {
    case ContentItemKind::track: {
        Json track = co_await hydrateBannerTrack(std::move(item));
        co_return QList<Json>{std::move(track)};
    }
    case ContentItemKind::album:
    case ContentItemKind::playlist:
    case ContentItemKind::artist:
    case ContentItemKind::category: {
        const ContentPage page = co_await detailItemsPage(std::move(item), PlayListLimit, 0);
        QList<Json> tracks;
        for (const ContentItem &entry : page.items)
            tracks.append(deviceTrack(entry));
        co_return tracks;
    }
    default:
        co_return QList<Json>{};
    }
}

QCoro::Task<> KugouContentInterceptor::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    const std::optional<Json> playlist = kugouPlaylistBody(item);
    const QList<Json> tracks = co_await tracksFor(item);
    if (tracks.isEmpty())
        co_return;
    const DeviceConnection device = m_in.device();
    const QString base = controlBaseOrFail();
    co_await m_in.sessionCheck(base);
    KugouPlayDioService &service = m_in.services.play;
    const int playType = queuePlayModePlayType(mode);
    const std::optional<QString> deviceToken = device.orviaToken;
    const PlayableQueueSend send
        = [&service, base, playType, playlist, deviceToken, shuffle](QList<Json> queued) {
              Json list = Json::array();
              for (const Json &entry : queued)
                  list.push_back(entry);
              return service.setQueue(
                  base, playType, playlist, deviceToken, std::move(list), shuffle ? 1 : 0);
          };
    const QList<Json> sent = co_await resolvePlayableQueue(&m_in.busy, send, tracks);
    if (sent.isEmpty())
        ORVIA_UNIT::refuse("no_playable_tracks");
    Json extra = Json::object();
    extra["song_id"] = memberText(sent.first(), "song_id");
    extra["song_name"] = memberText(sent.first(), "song_name");
    detach(m_in.session.reportBi(u"play"_s, std::move(extra)), u"kugou.playReport"_s);
}

QCoro::Task<> KugouContentInterceptor::queueTracks(
    QList<Json> tracks, int playType, std::optional<ContentItem> playlist, bool shuffle)
{
    if (tracks.isEmpty())
        co_return;
    const DeviceConnection device = m_in.device();
    const QString base = controlBaseOrFail();
    co_await m_in.sessionCheck(base);
    Json list = Json::array();
    for (const Json &entry : tracks)
        list.push_back(entry);
    KugouPlayDioService &service = m_in.services.play;
    const std::optional<Json> envelope = kugouPlaylistBody(playlist);
    const std::optional<QString> deviceToken = device.orviaToken;
    const auto send = [&service, base, playType, envelope, deviceToken, shuffle, list] {
        return service.setQueue(base, playType, envelope, deviceToken, list, shuffle ? 1 : 0);
    };
    co_await m_in.busy.runSend(send);
}

QCoro::Task<> KugouContentInterceptor::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    QList<Json> tracks;
    for (const ContentItem &item : std::as_const(items))
        tracks.append(deviceTrack(item));
    co_await queueTracks(std::move(tracks), ORVIA_UNIT::PlayAllType, std::move(playlist), shuffle);
}

QCoro::Task<> KugouContentInterceptor::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    const qsizetype from = std::clamp<qsizetype>(start, 0, items.size());
    QList<Json> tracks;
    for (qsizetype i = from; i < items.size(); ++i)
        tracks.append(deviceTrack(items.at(i)));
    co_await queueTracks(
        std::move(tracks), queueFromModePlayType(mode), std::move(playlist), false);
}

QCoro::Task<> KugouContentInterceptor::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    QList<Json> tracks;
    for (const ContentItem &item : std::as_const(items))
        tracks.append(deviceTrack(item));
    co_await queueTracks(
        std::move(tracks), queuePlayModePlayType(mode), std::move(playlist), false);
}

Json KugouContentInterceptor::searchReportFields(
    const QString &query, const QMap<ContentItemKind, QList<ContentItem>> &results)
{
    const QList<ContentItem> tracks = results.value(ContentItemKind::track);
    const QList<ContentItem> albums = results.value(ContentItemKind::album);
    const QList<ContentItem> playlists = results.value(ContentItemKind::playlist);
    const QList<ContentItem> artists = results.value(ContentItemKind::artist);
    Json fields = Json::object();
    fields["action"] = 1;
    fields["query"] = query;
    fields["slots"] = KugouUtils::searchSlots(query);
    fields["keyword"] = query;
    fields["url"] = "/search/composite,/search/singer";
    fields["songlist"] = ORVIA_UNIT::idsOf(tracks, "song_id");
    fields["albums"] = ORVIA_UNIT::idsOf(albums, "album_id");
    fields["playlists"] = ORVIA_UNIT::idsOf(playlists, "playlist_id");
    fields["singers"] = ORVIA_UNIT::idsOf(artists, "singer_id");
    fields["num"] = tracks.size() + albums.size() + playlists.size() + artists.size();
    fields["requestid"] = "-";
    return fields;
}

QCoro::Task<> KugouContentInterceptor::reportSearch(
    QString query, QMap<ContentItemKind, QList<ContentItem>> results)
{
    co_await m_in.session.reportBi(u"search"_s, searchReportFields(query, results));
    Json page = Json::object();
    page["page_name"] = "SearchResult";
    co_await m_in.session.reportBi(u"page_click"_s, std::move(page));
}

// Lyrics.

QCoro::Task<QList<KugouLyricLine>> KugouContentInterceptor::lyrics(QString songId, QString quality)
{
    if (songId.isEmpty())
        co_return QList<KugouLyricLine>{};
    try {
        Json extra = Json::object();
        extra["song_id"] = songId;
        extra["quality"] = quality;
        extra["lrctxt"] = 0;
        const Json reply = co_await m_in.services.content.songLyric(body(extra));
        const Json *data = dataMap(reply);
        if (!data)
            co_return QList<KugouLyricLine>{};
        const qint64 type = KugouUtils::toInt(presentMember(*data, "content_type"));
        const QString text = KugouLyrics::decodeLyricsText(memberText(*data, "content"), type);
        co_return KugouLyrics::linesOf(text, type);
    } catch (const std::exception &) {
        // A song without lyrics.
    }
    co_return QList<KugouLyricLine>{};
}

} // namespace orvia
