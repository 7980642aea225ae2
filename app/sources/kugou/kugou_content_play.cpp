/*
 * Sends Kugou tracks to the streamer's queue and fetches lyrics. deviceTrack turns items into
 * track maps, either straight from a given list or, in play, after the songs of a single item were
 * fetched. Both routes then read the device, get the control base, run the session check and hand
 * a QueueSend to the queue sender, in that order. play and queueTracks hold a lifetime guard and
 * check it before using members again after an await, so a call that outlives the object stops
 * there.
 */
#include "sources/kugou/kugou_content_play.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/kugou_dto.h"
#include "services/kugou/kugou_content_dio_service.h"
#include "sources/kugou/kugou_content_details.h"
#include "sources/kugou/kugou_login.h"
#include "sources/kugou/kugou_utils.h"
#include "sources/play_refusal.h"
#include "usecases/playable_queue_helpers.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using kugou_content::dataMap;

namespace {
namespace ORVIA_UNIT {

constexpr int PlayAllType = 12;
// Only these members are copied from the source map and the rest is left behind, so a further
// field for the streamer has to be listed here.
constexpr std::string_view TrackKeys[] = {"song_id", "song_name", "singer_name", "singer_name_bak",
    "singers", "album_id", "album_name", "album_img", "playable_code", "ticket", "open_time",
    "duration", "language", "support_quality", "quality_label"};

// The map the streamer's track is copied from: "data" when it is a map, "item" when there is
// no "data" and it is a map, else the record's own raw map.
const Json &trackSource(const ContentItem &item)
{
    // The returned reference points into item, which has to stay alive while it is read.
    const Json *data = presentMember(item.raw, "data");
    if (data)
        return data->is_object() ? *data : item.raw;
    const Json *inner = presentMember(item.raw, "item");
    if (inner && inner->is_object())
        return *inner;
    return item.raw;
}

} // namespace ORVIA_UNIT
} // namespace

KugouContentPlay::KugouContentPlay(KugouContentSession &session, KugouContentDetails &details)
    : m_session(session)
    , m_in(session.in())
    , m_details(details)
    , m_queue(&session.in().busy, {.kugou = &session.in().services.play})
{ }

KugouContentPlay::~KugouContentPlay() = default;

Json KugouContentPlay::deviceTrack(const ContentItem &item)
{
    const Json &source = ORVIA_UNIT::trackSource(item);
    Json track = Json::object();
    for (const std::string_view key : ORVIA_UNIT::TrackKeys) {
        if (const Json *value = presentMember(source, key))
            track[std::string(key)] = *value;
    }
    // The item's own title and picture only fill gaps: a song_name already copied from the map
    // wins over item.title.
    if (!item.title.isEmpty() && !track.contains("song_name"))
        track["song_name"] = item.title;
    const QString image = item.imageUrl.value_or(QString());
    if (!image.isEmpty() && !track.contains("album_img"))
        track["album_img"] = image;
    // An id that is present but empty is replaced too: a map with song_id "" on an item with id
    // "42" ends up with "42".
    if (!track.contains("song_id") || valueText(&track["song_id"]).isEmpty())
        track["song_id"] = item.id;
    return track;
}

std::optional<Json> KugouContentPlay::kugouPlaylistBody(const std::optional<ContentItem> &item)
{
    if (!item || item->kind != ContentItemKind::playlist)
        return std::nullopt;
    // This is a copy, so erasing "source" leaves the item as it was. A playlist whose raw map is
    // not an object still gives an empty object, not nullopt.
    Json raw = item->raw.is_object() ? item->raw : Json::object();
    raw.erase("source");
    return raw;
}

QCoro::Task<Json> KugouContentPlay::hydrateBannerTrack(ContentItem item)
{
    // A track is looked up when its resource_type is 2, or when it has neither a duration nor a
    // support_quality; with another resource_type, either of the two is enough to skip the lookup.
    const bool bare = KugouUtils::toInt(presentMember(item.raw, "resource_type")) == 2
        || (!presentMember(item.raw, "duration") && !presentMember(item.raw, "support_quality"));
    if (bare) {
        try {
            // A lookup that finds nothing or throws does not stop playback; the banner's own
            // fields are sent instead.
            const std::optional<ContentItem> found = co_await m_session.songInfo(item.id);
            co_return deviceTrack(found ? *found : item);
        } catch (const std::exception &error) {
            Logging::w(u"kugou banner song/infos failed"_s, Logging::describe(error));
        }
    }
    co_return deviceTrack(item);
}

QCoro::Task<QList<Json>> KugouContentPlay::tracksFor(ContentItem item)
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
        // One page from offset 0 is asked for, with PlayListLimit as its limit, and no further
        // page is fetched.
        const ContentPage page = co_await m_details.detailItemsPage(
            std::move(item), KugouContentLimits::PlayListLimit, 0);
        QList<Json> tracks;
        for (const ContentItem &entry : page.items)
            tracks.append(deviceTrack(entry));
        co_return tracks;
    }
    default:
        // Other kinds give no tracks, which play takes as nothing to do and returns without an
        // error.
        co_return QList<Json>{};
    }
}

QCoro::Task<> KugouContentPlay::play(ContentItem item, QueuePlayMode mode, bool shuffle)
{
    // Taken before the first await, while the object still exists, so that the checks after later
    // awaits can notice that it has gone.
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<Json> playlist = kugouPlaylistBody(item);
    const QList<Json> tracks = co_await tracksFor(item);
    alive.check();
    if (tracks.isEmpty())
        co_return;
    // The device and the base are kept in locals, so the awaits that follow cannot change what the
    // queue is sent with.
    const DeviceConnection device = m_in.device();
    const QString base = m_session.controlBaseOrFail();
    co_await m_in.sessionCheck(base);
    alive.check();
    QueueSend queue{.route = QueueRoute::Kugou,
        .base = base,
        .tracks = tracks,
        .playType = queuePlayModePlayType(mode),
        .envelope = playlist,
        .deviceToken = device.orviaToken,
        .shuffle = shuffle};
    const QList<Json> sent = co_await m_queue.send(std::move(queue));
    alive.check();
    // An empty result must not get past here, because sent.first() below needs an element.
    if (sent.isEmpty())
        refuse("no_playable_tracks");
    Json extra = Json::object();
    extra["song_id"] = memberText(sent.first(), "song_id");
    extra["song_name"] = memberText(sent.first(), "song_name");
    // The report is detached, so the caller does not wait for it once the queue has been sent.
    detach(m_in.session.reportBi(u"play"_s, std::move(extra)), u"kugou.playReport"_s);
}

QCoro::Task<> KugouContentPlay::queueTracks(
    QList<Json> tracks, int playType, std::optional<ContentItem> playlist, bool shuffle)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (tracks.isEmpty())
        co_return;
    const DeviceConnection device = m_in.device();
    const QString base = m_session.controlBaseOrFail();
    co_await m_in.sessionCheck(base);
    alive.check();
    QueueSend queue{.route = QueueRoute::Kugou,
        .base = base,
        .tracks = std::move(tracks),
        .playType = playType,
        .envelope = kugouPlaylistBody(playlist),
        .deviceToken = device.orviaToken,
        .shuffle = shuffle};
    // No check follows this await, as nothing of the object is used after it.
    co_await m_queue.send(std::move(queue));
}

QCoro::Task<> KugouContentPlay::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    QList<Json> tracks;
    // No lookup is made here, unlike in play: the items are sent with the fields they already
    // have.
    for (const ContentItem &item : std::as_const(items))
        tracks.append(deviceTrack(item));
    co_await queueTracks(std::move(tracks), ORVIA_UNIT::PlayAllType, std::move(playlist), shuffle);
}

QCoro::Task<> KugouContentPlay::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    // start is held between 0 and the list's size: for 5 items, -2 plays from the first, while 9
    // becomes 5, leaves no tracks, and queueTracks then returns without sending.
    const qsizetype from = std::clamp<qsizetype>(start, 0, items.size());
    QList<Json> tracks;
    for (qsizetype i = from; i < items.size(); ++i)
        tracks.append(deviceTrack(items.at(i)));
    co_await queueTracks(
        std::move(tracks), queueFromModePlayType(mode), std::move(playlist), false);
}

QCoro::Task<> KugouContentPlay::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    QList<Json> tracks;
    for (const ContentItem &item : std::as_const(items))
        tracks.append(deviceTrack(item));
    co_await queueTracks(
        std::move(tracks), queuePlayModePlayType(mode), std::move(playlist), false);
}

QCoro::Task<QList<KugouLyricLine>> KugouContentPlay::lyrics(QString songId, QString quality)
{
    if (songId.isEmpty())
        co_return QList<KugouLyricLine>{};
    try {
        Json extra = Json::object();
        extra["song_id"] = songId;
        extra["quality"] = quality;
        extra["lrctxt"] = 0;
        const Json reply = co_await m_in.services.content.songLyric(m_session.body(extra));
        const Json *data = dataMap(reply);
        if (!data)
            co_return QList<KugouLyricLine>{};
        // The type goes to both steps, so decoding and line parsing work from the same format.
        // Nothing of the object is used after the await, so no lifetime guard is taken.
        const qint64 type = KugouUtils::toInt(presentMember(*data, "content_type"));
        const QString text = KugouLyrics::decodeLyricsText(memberText(*data, "content"), type);
        co_return KugouLyrics::linesOf(text, type);
    } catch (const std::exception &) {
        // A song without lyrics.
    }
    co_return QList<KugouLyricLine>{};
}

} // namespace orvia
