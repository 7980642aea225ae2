// Playing video-service items: the entries of the streamer's video queue and the sends.

#include "sources/tube/tube_content_play.h"

#include "core/busy_controller.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "repositories/repository_mixin.h"
#include "services/streamer/device_call.h"
#include "sources/play_refusal.h"
#include "sources/tidal/tidal_identity.h"
#include "sources/tube/tube_content_details.h"
#include "sources/tube/tube_content_lists.h"
#include "usecases/playable_queue_helpers.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The send as a command: its failure becomes the result's error.
QCoro::Task<> sent(const QueueSender *sender, QueueSend queue)
{
    // The returned tracks are not needed; awaiting them is what lets a failed send throw out of
    // this coroutine. The sender is a bare pointer and must live until then.
    const QList<Json> tracks = co_await sender->send(std::move(queue));
    Q_UNUSED(tracks);
}

// The number of tracks a cloud playlist is read in per request.
constexpr int PlaylistPageSize = 500;
// The streamer's play type for "play all".
constexpr int PlayAllType = 15;

bool isMemberPlaylist(const std::optional<ContentItem> &playlist)
{
    // No playlist counts as not a member playlist.
    return playlist && tidal_identity::useOrviaMemberPlaylistTracks(*playlist);
}

} // namespace ORVIA_UNIT
} // namespace

// The queue sender gets the address of the session's play service, so the session has to outlive
// this object.
TubeContentPlay::TubeContentPlay(
    TubeContentSession &session, TubeContentLists &lists, TubeContentDetails &details)
    : m_session(session)
    , m_in(session.in())
    , m_services(session.services())
    , m_lists(lists)
    , m_details(details)
    , m_queue(session.in().busy, {.tube = &session.services().play})
{ }

TubeContentPlay::~TubeContentPlay() = default;

Json TubeContentPlay::videoEntry(const ContentItem &item)
{
    Json record = item.raw.is_object() ? item.raw : Json::object();
    // The item's id stands in for a missing clientKey, but only if it holds no slash; an id that
    // looks like a path is left out.
    if (memberText(record, "clientKey").isEmpty() && !item.id.isEmpty() && !item.id.contains(u'/'))
        record["clientKey"] = item.id.toStdString();
    return ZiruzIruzDto::queueItem(record);
}

Json TubeContentPlay::playAllEntry(const ContentItem &item)
{
    Json entry = videoEntry(item);
    // Replaces the duration that videoEntry put in, reading it from the raw record rather than
    // from the finished entry.
    entry["duration"] = ZiruzIruzDto::playAllDuration(item.raw).toStdString();
    return entry;
}

// Member tracks keep their own record instead of passing through queueItem; only the fields below
// differ from what the cloud sent.
Json TubeContentPlay::memberEntry(const Json &track)
{
    Json entry = track.is_object() ? track : Json::object();
    entry.erase("source");
    entry.erase("_isPlayable");
    // A type of blanks counts as missing.
    if (memberText(entry, "type").trimmed().isEmpty())
        entry["type"] = "YOUTUBE";
    entry["duration"] = ZiruzIruzDto::playAllDuration(entry).toStdString();
    return entry;
}

// A member playlist decides first: its tracks take the member form whether or not playAll is set.
// The flag only chooses between the two forms for other items. Order and count of the items are
// kept.
QList<Json> TubeContentPlay::entriesOf(
    const QList<ContentItem> &items, const std::optional<ContentItem> &playlist, bool playAll)
{
    const bool member = ORVIA_UNIT::isMemberPlaylist(playlist);
    QList<Json> entries;
    entries.reserve(items.size());
    for (const ContentItem &item : items) {
        if (member)
            entries.append(memberEntry(item.raw));
        else
            entries.append(playAll ? playAllEntry(item) : videoEntry(item));
    }
    return entries;
}

QCoro::Task<> TubeContentPlay::setQueue(
    QList<Json> entries, int playType, int shuffle, std::optional<Json> playlist)
{
    // Nothing to send is a quiet success, so a caller that wants an error for an empty list must
    // refuse before coming here.
    if (entries.isEmpty())
        co_return;
    const std::optional<QString> base = m_in.device().controlApiBase();
    // The address is dereferenced right after this, so refuse must not return.
    if (!base || base->isEmpty())
        refuse("no_connected_device");
    co_await sendQueue(*base, std::move(entries), playType, shuffle, std::move(playlist));
}

QCoro::Task<> TubeContentPlay::sendQueue(QString controlBase, QList<Json> entries, int playType,
    int shuffle, std::optional<Json> playlist)
{
    // The token of the moment of sending: the rows may have taken a while to collect.
    const std::optional<QString> deviceToken = m_in.device().orviaToken;
    const ResultValue<bool> sent = co_await requestSetQueue(std::move(controlBase), playType,
        deviceToken, std::move(entries), shuffle, std::move(playlist));
    // Compared with true, so both a false result and one without data are refused. The error that
    // requestSetQueue caught is reported to the user as this one refusal.
    if (sent.data != true)
        refuse("set_queue_failed");
}

QCoro::Task<ResultValue<bool>> TubeContentPlay::requestSetQueue(QString controlBase, int playType,
    std::optional<QString> deviceToken, QList<Json> entries, int shuffle,
    std::optional<Json> playlist)
{
    QueueSend queue{.route = QueueRoute::Tube,
        .base = std::move(controlBase),
        .tracks = std::move(entries),
        .playType = playType,
        .envelope = std::move(playlist),
        .deviceToken = std::move(deviceToken),
        .shuffle = shuffle != 0};
    // The command wrapper turns a throw into an error inside the result. The send works on the
    // address of m_queue, so this object has to stay alive until it ends.
    co_return co_await RepositoryMixin::command(ORVIA_UNIT::sent(&m_queue, std::move(queue)));
}

// A playlist is first collected in full, reporting progress, and then sent as one queue with its
// envelope; any other item is sent as a single entry without one.
QCoro::Task<> TubeContentPlay::playWithProgress(
    ContentItem item, QueuePlayMode mode, PlayProgress progress, bool shuffle)
{
    // Collecting a long playlist may outlast this object, so the guard is checked after each await
    // in the playlist branch, before members are used again.
    const Lifetime::Guard alive = m_lifetime.guard();
    const int playType = queuePlayModePlayType(mode);
    const int shuffled = shuffle ? 1 : 0;
    if (item.kind == ContentItemKind::playlist) {
        const QList<Json> rows = co_await playlistTrackRows(item, std::move(progress));
        alive.check();
        // Refused here because setQueue would let an empty list pass without a word.
        if (rows.isEmpty())
            refuse("no_playable_tracks");
        const bool member = tidal_identity::useOrviaMemberPlaylistTracks(item);
        QList<Json> entries;
        entries.reserve(rows.size());
        // Rows are raw JSON here, not content items, so they are converted directly instead of
        // through entriesOf.
        for (const Json &row : rows)
            entries.append(member ? memberEntry(row) : ZiruzIruzDto::queueItem(row));
        co_await setQueue(std::move(entries), playType, shuffled, devicePlaylistEnvelope(item));
        alive.check();
        co_return;
    }
    Json record = item.raw.is_object() ? item.raw : Json::object();
    // An id found in the record replaces its clientKey. If there is none, the item's id is used
    // only where clientKey is empty and the id has the form of a video id.
    const QString videoId = ZiruzIruzDto::videoId(record);
    if (!videoId.isEmpty())
        record["clientKey"] = videoId.toStdString();
    else if (memberText(record, "clientKey").isEmpty() && ZiruzIruzDto::isYoutubeVideoId(item.id))
        record["clientKey"] = item.id.toStdString();
    const Json entry = ZiruzIruzDto::queueItem(record);
    // An entry without an id names nothing to play, so the play ends before anything is sent.
    if (memberText(entry, "id").isEmpty())
        refuse("no_playable_tracks");
    QList<Json> single{entry};
    co_await setQueue(std::move(single), playType, shuffled);
}

// Tries three sources in order: tracks carried by the item itself, the video site's playlist
// through the proxy, and the cloud page by page.
QCoro::Task<QList<Json>> TubeContentPlay::playlistTrackRows(ContentItem item, PlayProgress progress)
{
    const Json *own = presentMember(item.raw, "tracks");
    // An array here settles the matter even if it is empty: no request follows, and the caller
    // refuses the empty result.
    if (own && own->is_array()) {
        QList<Json> rows;
        for (const Json &row : *own) {
            if (row.is_object())
                rows.append(row);
        }
        co_return rows;
    }
    const Json *url = presentMember(item.raw, "url");
    if (url && url->is_string() && tube_content::isYoutubePlaylistUrl(valueText(url)))
        co_return co_await m_details.youtubePlaylistItems(valueText(url));

    const QString id = tube_content::playlistApiId(item);
    const Json *flag = presentMember(item.raw, "isOrvia");
    // Only a JSON true counts; the text "true" or the number 1 reads as false.
    const bool memberPlaylist = flag && flag->is_boolean() && flag->get<bool>();
    QList<Json> rows;
    // Page by page until one of three ends. With 1200 tracks, pages 0 and 1 bring 500 each and
    // page 2 brings 200, which meets the total. If the total is unknown, that short page ends the
    // loop instead. With exactly 1000 tracks and no total, page 2 comes back empty and ends it.
    for (int page = 0;; ++page) {
        // A page that fails to load fails the play: queueing the part read so far would pass
        // it off as the whole playlist.
        std::optional<TubePlaylistTracks> done;
        try {
            done = co_await m_lists.playlistTracksOrThrow(
                id, memberPlaylist, page, ORVIA_UNIT::PlaylistPageSize);
        } catch (const std::exception &error) {
            Logging::caught(
                u"[tube] playlist page failed at page "_s + QString::number(page), error);
        }
        // Still unset only if the read threw. An empty page is a value, so it ends the loop below
        // and is not taken for a failure.
        if (!done)
            refuse("load_failed");
        const TubePlaylistTracks &read = *done;
        if (read.tracks.isEmpty())
            break;
        rows.append(read.tracks);
        // Reports the rows collected so far; the total may be unset, so a progress callback has to
        // cope with an unknown end.
        if (progress)
            progress(int(rows.size()), read.total);
        // Saves the extra request when the last page is exactly full.
        if (read.total && rows.size() >= *read.total)
            break;
        if (read.tracks.size() < ORVIA_UNIT::PlaylistPageSize)
            break;
    }
    co_return rows;
}

// An empty list does nothing. The entries take the "play all" form with its own duration, unless
// they belong to a member playlist.
QCoro::Task<> TubeContentPlay::playAll(
    QList<ContentItem> items, bool shuffle, std::optional<ContentItem> playlist)
{
    if (items.isEmpty())
        co_return;
    QList<Json> entries = entriesOf(items, playlist, true);
    const int shuffleMode = shuffle ? 1 : 0;
    co_await setQueue(
        std::move(entries), ORVIA_UNIT::PlayAllType, shuffleMode, devicePlaylistEnvelope(playlist));
}

QCoro::Task<> TubeContentPlay::playFrom(
    QList<ContentItem> items, int start, QueueFromMode mode, std::optional<ContentItem> playlist)
{
    // This also refuses an empty list, since start 0 is then already past the end.
    if (start < 0 || start >= items.size())
        refuse("no_playable_tracks");
    // Items before the start are left out, not skipped over by the streamer: start 3 of 10 sends 7
    // entries.
    QList<Json> entries = entriesOf(items.mid(start), playlist, false);
    co_await setQueue(
        std::move(entries), queueFromModePlayType(mode), 0, devicePlaylistEnvelope(playlist));
}

QCoro::Task<> TubeContentPlay::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    if (items.isEmpty())
        co_return;
    QList<Json> entries = entriesOf(items, playlist, false);
    // The 0 sends the items unshuffled, in the order given.
    co_await setQueue(
        std::move(entries), queuePlayModePlayType(mode), 0, devicePlaylistEnvelope(playlist));
}

// With no playlist given, the entries take the plain form and no envelope goes along. An empty
// list ends in setQueue without a send.
QCoro::Task<> TubeContentPlay::playItems(QList<ContentItem> items, QueuePlayMode mode, bool shuffle)
{
    QList<Json> entries = entriesOf(items, std::nullopt, false);
    const int shuffleMode = shuffle ? 1 : 0;
    co_await setQueue(std::move(entries), queuePlayModePlayType(mode), shuffleMode);
}

} // namespace orvia
