/*
 * Turns Tidal items into records a streamer can play and sends them as a queue. The single-item
 * path gathers the records behind an album, playlist, mix or artist, while the list paths look up
 * the given items in batches; both end in one send step that refuses an empty result. Before
 * anything is fetched, the streamer's address is read and its Tidal session is ensured. One flag,
 * video or not, is settled before sending and picks the route for the whole queue, so a queue is
 * never split between the two.
 */
#include "sources/tidal/tidal_content_play.h"

#include "core/busy_controller.h"
#include "core/lenient_json.h"
#include "data/dtos/tidal_dto.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "sources/play_refusal.h"
#include "sources/tidal/tidal_content_details.h"
#include "sources/tidal/tidal_content_session.h"
#include "sources/tidal/tidal_content_support.h"
#include "sources/tidal/tidal_identity.h"
#include "usecases/playable_queue_helpers.h"

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using tidal_content::countryOf;

namespace {
namespace ORVIA_UNIT {

// Sent by playAll as the queue's play type; the other entry points derive theirs from the mode
// they are given.
constexpr int PlayAllType = 15;

// The record the streamer gets for an item: the Tidal record it wraps (in "data" or "item",
// possibly as JSON text), else its own, without the app's "source", titled as shown.
Json deviceTrackOf(const ContentItem &item)
{
    const Json *inner = firstPresentMember(item.raw, {"data", "item"});
    // Declared outside the if because inner may be pointed at it and is read further down.
    Json decoded;
    if (inner && inner->is_string() && !inner->get_ref<const std::string &>().empty()) {
        try {
            decoded = Json::parse(inner->get<std::string>());
        } catch (const std::exception &) {
            decoded = Json();
        }
        if (decoded.is_object())
            inner = &decoded;
    }
    // Wrapped text that does not parse, or parses to something other than an object, leaves inner
    // on the string, so the item's own record is used.
    Json record = inner && inner->is_object() ? *inner : item.raw;
    record.erase("source");
    if (!item.title.isEmpty())
        record["title"] = toStd(item.title);
    // Fills the id only when the record has none. An item id of "123" is stored as the number 123
    // and "abc" as text; "0x1F" also stays text, whatever parseIntegerText makes of it.
    if (tidal_content::isNullish(presentMember(record, "id")) && !item.id.isEmpty()) {
        const std::optional<qint64> number = parseIntegerText(item.id);
        if (number && !item.id.trimmed().startsWith(u"0x"_s, Qt::CaseInsensitive))
            record["id"] = *number;
        else
            record["id"] = toStd(item.id);
    }
    return record;
}

// A record the streamer cannot play without more: no playable modes listed, or no album,
// artists or id.
bool isThinTrack(const Json &record)
{
    // hasMember has to come first, because indexing a const object with a missing key is
    // undefined. A record that does not mention "audioModes" is not thin for that reason; one that
    // lists no modes is.
    if (hasMember(record, "audioModes")) {
        const Json &modes = record["audioModes"];
        if (!modes.is_array() || modes.empty())
            return true;
    }
    return tidal_content::isNullish(presentMember(record, "album"))
        || tidal_content::isNullish(presentMember(record, "artists"))
        || tidal_content::isNullish(presentMember(record, "id"));
}

// Decides what may enter the queue: a record without "audioModes" passes, one whose modes are
// empty or not a list is dropped. A thin record that merely lacks an album therefore still gets
// through, while one with "audioModes": [] does not.
bool isStreamable(const Json &record)
{
    if (!hasMember(record, "audioModes"))
        return true;
    const Json &modes = record["audioModes"];
    return modes.is_array() && !modes.empty();
}

// Brings a video record into the shape sent on the video route: an id of 42 becomes "42", a
// picture is copied to "imageId", and "type" and "quality" are filled in only where they are
// missing.
Json asVideoTrack(Json record)
{
    for (const auto key : {"id", "duration"}) {
        const Json *value = presentMember(record, key);
        if (value && !value->is_string())
            record[key] = toStd(lenientTextForm(*value));
    }
    // The pointer leads into the record being changed. That works because the right side is
    // evaluated before the key is inserted, and the pointer is not used again afterwards.
    if (const Json *image = firstPresentMember(record, {"imageId", "picture"}))
        record["imageId"] = toStd(lenientTextForm(*image));
    if (memberText(record, "type").isEmpty())
        record["type"] = "video";
    const Json *audioQuality = presentMember(record, "audioQuality");
    if (tidal_content::isNullish(presentMember(record, "quality")) && audioQuality)
        record["quality"] = toStd(lenientTextForm(*audioQuality));
    return record;
}

// List answers may wrap each record, as in {"item": {...}}; an entry without such an object is
// taken as the record itself.
Json unwrappedEntry(const Json &entry)
{
    const Json *inner = tidal_content::objectMember(entry, "item");
    return inner ? *inner : entry;
}

QList<Json> unwrappedEntries(const QList<Json> &entries)
{
    QList<Json> records;
    records.reserve(entries.size());
    for (const Json &entry : entries)
        records.append(unwrappedEntry(entry));
    return records;
}

bool allVideoEntries(const QList<Json> &entries)
{
    // all_of is true for an empty list, so emptiness is ruled out first; otherwise an empty mix
    // would count as video.
    return !entries.isEmpty()
        && std::all_of(entries.cbegin(), entries.cend(), [](const Json &entry) {
               const std::optional<ContentItem> item = TidalDto::itemFromAny(entry);
               return item && item->kind == ContentItemKind::video;
           });
}

// Two videos and a track make this false, and the whole queue is then looked up and sent as
// tracks.
bool isVideoQueue(const QList<ContentItem> &items)
{
    return !items.isEmpty() && std::all_of(items.cbegin(), items.cend(), [](const ContentItem &i) {
        return i.kind == ContentItemKind::video;
    });
}

} // namespace ORVIA_UNIT
} // namespace

// The queue sender keeps pointers to the session's busy controller and services, so the session
// has to outlive this object, as do the details.
TidalContentPlay::TidalContentPlay(TidalContentSession &session, TidalContentDetails &details)
    : m_session(session)
    , m_in(session.in())
    , m_details(details)
    , m_queue(&session.in().busy,
          {.tidal = &session.in().services.play, .tube = &session.in().services.ziruzIruzPlay})
{ }

TidalContentPlay::~TidalContentPlay() = default;

QCoro::Task<> TidalContentPlay::play(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const int playType = queuePlayModePlayType(mode);
    // Tested before requireUser, so that these items do not fail for want of a Tidal login.
    if (ZiruzIruzDto::isZiruzIruz(item.raw)) {
        // The video service's own items play through it, without a Tidal login.
        const QString base = m_session.controlBaseOrFail();
        QueueSend queue{.route = QueueRoute::Tube,
            .base = base,
            .tracks = {ZiruzIruzDto::queueItem(item.raw)},
            .playType = playType,
            .deviceToken = m_in.device().orviaToken,
            .shuffle = shuffle};
        co_await m_queue.send(std::move(queue));
        co_return;
    }

    // The login and the streamer's address are settled before any request, so a missing one ends
    // the call early. The device session follows, ahead of the possibly long gathering of records.
    const TidalUser user = m_session.requireUser();
    const QString base = m_session.controlBaseOrFail();
    co_await m_in.login.ensureDeviceSession(base);
    alive.check();
    const std::optional<Gathered> gathered = co_await gather(item, user, progress);
    alive.check();
    // No value means the kind cannot be played as a queue, and the call ends quietly. A playable
    // kind that yields no records is refused further down instead.
    if (!gathered)
        co_return;
    QList<Json> records;
    for (const Json &record : gathered->records) {
        // Filtering comes before the conversion to the video shape. Of three records, one with an
        // empty "audioModes", two are sent.
        if (ORVIA_UNIT::isStreamable(record))
            records.append(gathered->videos ? ORVIA_UNIT::asVideoTrack(record) : record);
    }
    if (records.isEmpty())
        refuse("no_playable_tracks");
    co_await sendQueue(base, playType, item, std::move(records), gathered->videos, shuffle);
}

// Collects the records for one item and notes whether they are videos. They come back unfiltered
// and videos are not yet reshaped; play does both. Kinds that hold nothing playable give nullopt,
// which differs from an empty list.
QCoro::Task<std::optional<TidalContentPlay::Gathered>> TidalContentPlay::gather(
    ContentItem item, TidalUser user, PlayProgress progress)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    TidalContentDioService &content = m_in.services.content;
    const QString cc = countryOf(user);
    const QString token = user.authToken;
    Gathered gathered;
    switch (item.kind) {
    case ContentItemKind::track:
        if (std::optional<Json> record = co_await hydratedDeviceTrack(item, user))
            gathered.records.append(std::move(*record));
        break;
    case ContentItemKind::video:
        gathered.videos = true;
        if (std::optional<Json> record = co_await fetchVideoTrack(item, user))
            gathered.records.append(std::move(*record));
        break;
    case ContentItemKind::album:
        // An album of videos is read through the item list under "albums", whose entries are
        // wrapped, and not through albumTracks.
        if (tidal_identity::isVideoAlbum(item)) {
            gathered.videos = true;
            const TidalItemList list
                = co_await content.playlistItems(item.id, u"albums"_s, cc, token);
            alive.check();
            gathered.records = unwrappedEntries(list.items);
        } else {
            gathered.records = co_await content.albumTracks(item.id, cc, token);
            alive.check();
        }
        break;
    case ContentItemKind::playlist:
        gathered.records = co_await playlistRecords(item, user, progress);
        alive.check();
        break;
    case ContentItemKind::mix: {
        const TidalItemList list = co_await content.playlistItems(
            tidal_identity::nativePlaylistId(item), u"mixes"_s, cc, token);
        alive.check();
        // The kind is judged on the entries as received, before they are unwrapped in the next
        // step. Only a mix made up wholly of videos takes the video route.
        gathered.videos = allVideoEntries(list.items);
        gathered.records = unwrappedEntries(list.items);
        break;
    }
    case ContentItemKind::artist:
    case ContentItemKind::composer:
        gathered.records = co_await allArtistTopTracks(item.id, user, progress);
        alive.check();
        break;
    case ContentItemKind::category:
    case ContentItemKind::unknown:
        co_return std::nullopt;
    }
    co_return gathered;
}

QCoro::Task<QList<Json>> TidalContentPlay::playlistRecords(
    ContentItem item, TidalUser user, PlayProgress progress)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QList<Json> records;
    int offset = 0;
    // Reads page after page up to MaxPages, which bounds the loop even if the answers never run
    // short. It ends earlier on an empty page, on reaching the total or on a page that is not
    // full.
    for (int page = 0; page < TidalContentDioService::MaxPages; ++page) {
        const ContentPage read = co_await m_details.playlistTracksPage(
            item, user, TidalContentLimits::PlaylistPlayPage, offset);
        alive.check();
        if (read.items.isEmpty())
            break;
        for (const ContentItem &entry : read.items)
            records.append(ORVIA_UNIT::deviceTrackOf(entry));
        if (progress)
            progress(int(records.size()), read.total);
        // Advances by the size asked for, not by the number received. With pages of 100 and a
        // total of 250, offsets 0, 100 and 200 are read; the next would be 300, past the total, so
        // reading stops.
        offset += TidalContentLimits::PlaylistPlayPage;
        if ((read.total && offset >= *read.total)
            || read.items.size() < TidalContentLimits::PlaylistPlayPage)
            break;
    }
    co_return records;
}

QCoro::Task<QList<Json>> TidalContentPlay::allArtistTopTracks(
    QString artistId, TidalUser user, PlayProgress progress)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString cc = countryOf(user);
    QList<Json> records;
    int offset = 0;
    for (int page = 0; page < TidalContentDioService::MaxPages; ++page) {
        const QList<Json> read
            = co_await m_in.services.content.artistTopTracks(artistId, cc, user.authToken, offset);
        alive.check();
        // No total is known for these lists, so progress is reported without one and only a short
        // page marks the end. If the last page is exactly full, one more request is made and comes
        // back short.
        records.append(read);
        if (progress)
            progress(int(records.size()), std::nullopt);
        if (read.size() < TidalContentDioService::PageLimit)
            break;
        offset += int(read.size());
    }
    co_return records;
}

// Yields a record in every case: the item's own if it is complete, else the service's answer, else
// the thin one. Only thin records cost a request.
QCoro::Task<std::optional<Json>> TidalContentPlay::hydratedDeviceTrack(
    ContentItem item, TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    using namespace ORVIA_UNIT;
    const Json thin = deviceTrackOf(item);
    if (!isThinTrack(thin))
        co_return thin;
    std::optional<Json> completed;
    try {
        Json answer
            = co_await m_in.services.content.track(item.id, countryOf(user), user.authToken);
        alive.check();
        // An answer that is itself thin is no gain and is ignored. The title shown in the app
        // replaces the fetched one, so the streamer displays what the user picked.
        if (answer.is_object() && !answer.empty() && !isThinTrack(answer)) {
            if (!item.title.isEmpty())
                answer["title"] = toStd(item.title);
            completed = std::move(answer);
        }
    } catch (const std::exception &) {
        alive.check();
        // The thin record is sent: the streamer may still find the track.
    }
    co_return completed ? completed : thin;
}

QCoro::Task<std::optional<Json>> TidalContentPlay::fetchVideoTrack(ContentItem item, TidalUser user)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // The id is taken from "artifactId", then "id" in the raw record, then the item itself. A
    // video has no thin fallback as a track does: when the lookup fails there is nothing to send
    // for it.
    QString id = memberText(item.raw, "artifactId");
    if (id.isEmpty())
        id = memberText(item.raw, "id");
    if (id.isEmpty())
        id = item.id;
    try {
        Json answer = co_await m_in.services.content.video(id, countryOf(user), user.authToken);
        alive.check();
        if (answer.is_object() && !answer.empty())
            co_return answer;
    } catch (const std::exception &) {
        alive.check();
        // Left out of the queue.
    }
    co_return std::nullopt;
}

// Gives both lookups one result type, so a batch can hold either. Videos are reshaped here
// already, whereas on the path through gather that is done by play.
QCoro::Task<std::optional<Json>> TidalContentPlay::recordFor(
    ContentItem item, TidalUser user, bool video)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    if (!video)
        co_return co_await hydratedDeviceTrack(std::move(item), std::move(user));
    const std::optional<Json> record = co_await fetchVideoTrack(std::move(item), std::move(user));
    alive.check();
    co_return record ? std::optional(ORVIA_UNIT::asVideoTrack(*record)) : std::nullopt;
}

QCoro::Task<QList<Json>> TidalContentPlay::deviceTracksForPlay(QList<ContentItem> items, bool video)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // An empty list returns before the login is asked for.
    if (items.isEmpty())
        co_return QList<Json>();
    const TidalUser user = m_session.requireUser();
    QList<Json> records;
    for (qsizetype start = 0; start < items.size(); start += TidalContentLimits::PlayBatch) {
        // The lookups of one batch run side by side; the next batch waits for them all.
        std::vector<QCoro::Task<std::optional<Json>>> batch;
        // qMin cuts the last batch short: 50 items in batches of 20 would run as 20, 20 and 10.
        for (qsizetype index = start;
             index < qMin(start + TidalContentLimits::PlayBatch, items.size()); ++index)
            batch.push_back(recordFor(items.at(index), user, video));
        // The results are awaited in the order the lookups were started, so the queue keeps the
        // order of the items even when a later lookup finishes first.
        for (QCoro::Task<std::optional<Json>> &lookup : batch) {
            const std::optional<Json> record = co_await std::move(lookup);
            alive.check();
            if (record && ORVIA_UNIT::isStreamable(*record))
                records.append(*record);
        }
    }
    co_return records;
}

QCoro::Task<> TidalContentPlay::sendQueue(QString base, int playType,
    std::optional<ContentItem> playlist, QList<Json> records, bool video, bool shuffle)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const std::optional<Json> envelope = devicePlaylistEnvelope(playlist);
    std::optional<QString> token = m_in.device().orviaToken;
    // An empty token is treated as no token.
    if (token && token->isEmpty())
        token.reset();
    QueueSend queue{.route = video ? QueueRoute::TidalVideo : QueueRoute::Tidal,
        .base = std::move(base),
        .tracks = std::move(records),
        .playType = playType,
        .envelope = envelope,
        .deviceToken = std::move(token),
        .shuffle = shuffle};
    // send returns the tracks that actually went out. If none did, the user gets the same refusal
    // as when no records were found.
    const QList<Json> sent = co_await m_queue.send(std::move(queue));
    alive.check();
    if (sent.isEmpty())
        refuse("no_playable_tracks");
}

QCoro::Task<> TidalContentPlay::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // An empty list does nothing here, whereas playFrom refuses one because no start position lies
    // inside it.
    if (items.isEmpty())
        co_return;
    const QString base = m_session.controlBaseOrFail();
    const bool cloudPlaylist = playlist && tidal_identity::isOrviaSyncPlaylist(*playlist);
    co_await m_in.login.ensureDeviceSession(base);
    alive.check();
    const bool video = ORVIA_UNIT::isVideoQueue(items);
    QList<Json> records;
    if (cloudPlaylist) {
        // The cloud's copy names its tracks already: nothing to fetch, no login needed.
        for (const ContentItem &item : std::as_const(items)) {
            // Items of other kinds carry no track record and are left out.
            if (item.kind == ContentItemKind::track || item.kind == ContentItemKind::video)
                records.append(ORVIA_UNIT::deviceTrackOf(item));
        }
    } else {
        records = co_await deviceTracksForPlay(items, video);
        alive.check();
    }
    if (records.isEmpty())
        refuse("no_playable_tracks");
    co_await sendQueue(base, ORVIA_UNIT::PlayAllType, playlist, std::move(records), video, shuffle);
}

QCoro::Task<> TidalContentPlay::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    // With five items, a start of 3 queues the fourth and fifth; -1 and 5 are both refused. The
    // test must come before mid, which would not fail on a position out of range.
    if (start < 0 || start >= items.size())
        refuse("no_playable_tracks");
    QList<ContentItem> rest = items.mid(start);
    co_await queueItems(std::move(rest), queueFromModePlayType(mode), std::move(playlist));
}

QCoro::Task<> TidalContentPlay::queueItems(
    QList<ContentItem> items, int playType, std::optional<ContentItem> playlist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString base = m_session.controlBaseOrFail();
    co_await m_in.login.ensureDeviceSession(base);
    alive.check();
    // Settled before the items are moved into the lookup, after which the list must no longer be
    // read.
    const bool video = ORVIA_UNIT::isVideoQueue(items);
    QList<Json> records = co_await deviceTracksForPlay(std::move(items), video);
    alive.check();
    if (records.isEmpty())
        refuse("no_playable_tracks");
    // The last argument turns shuffling off, so the items play in the order given.
    co_await sendQueue(base, playType, std::move(playlist), std::move(records), video, false);
}

} // namespace orvia
