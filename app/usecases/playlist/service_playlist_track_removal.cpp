/*
 * Takes one track out of a playlist on Tidal, Qobuz or Bugs. Tidal deletes by the entry's
 * position, while Qobuz and Bugs delete by the id of the track's place in the playlist. That id
 * comes from the track's own record or, failing that, from a page-by-page search of the playlist
 * for the same service track id. The public methods pass their arguments and a service pointer on
 * to coroutines that no longer need the object. False means that no deletion was sent; true means
 * that the deletion call ended without throwing.
 */
#include "usecases/playlist/service_playlist_track_removal.h"

#include "core/lenient_json.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "services/tidal/tidal_content_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Also the measure of a last page: one with fewer entries than this ends the lookup.
constexpr int QobuzLookupPage = 50;

// The place id of a track in a Bugs playlist, when the track carries it.
std::optional<qint64> bugsPlaylistTrackId(const ContentItem &track)
{
    // Once list_attr is there, its answer is final: a playlist_track_id at the top level is not
    // tried, even when list_attr holds none.
    if (const Json *attributes = presentObjectMember(track.raw, "list_attr"))
        return integerPartOrDecimalText(presentMember(*attributes, "playlist_track_id"));
    return integerPartOrDecimalText(presentMember(track.raw, "playlist_track_id"));
}

QCoro::Task<bool> removeTidalEntry(
    TidalContentDioService *tidal, QString playlistId, int position, QString authToken)
{
    if (!tidal)
        co_return false;
    QCoro::Task<> deleting
        = tidal->deletePlaylistItems(QString::number(position), playlistId, authToken);
    co_await std::move(deleting);
    // The deletion gives no value back, so arriving here without an exception is all that true
    // stands for.
    co_return true;
}

// The parameters are taken by value because the coroutine's frame must own them across its awaits;
// a reference could outlive what the caller passed.
QCoro::Task<bool> removeQobuzTrack(
    QobuzContentDioService *qobuz, QString token, QString playlistId, ContentItem track)
{
    if (!qobuz || token.isEmpty() || playlistId.isEmpty())
        co_return false;
    QString placeId = memberText(track.raw, "playlist_track_id");
    // A place id of "0" counts as none, both here and in the entries looked up, so it is never
    // sent for deletion.
    if (placeId.isEmpty() || placeId == "0"_L1) {
        placeId.clear();
        const QString wanted = ServicePlaylistTrackRemoval::serviceTrackKey(track, "qobuz_id");
        // Offsets run 0, 50, 100 and so on. Without a wanted id the loop is not entered, and the
        // method answers false.
        for (int offset = 0; !wanted.isEmpty() && placeId.isEmpty(); offset += QobuzLookupPage) {
            QCoro::Task<Json> reading
                = qobuz->playlistDetail(token, playlistId, u"tracks"_s, QobuzLookupPage, offset);
            const Json detail = co_await std::move(reading);
            const Json *tracks = presentObjectMember(detail, "tracks");
            const Json *items = tracks ? presentMember(*tracks, "items") : nullptr;
            // A playlist of exactly 100 tracks gives two full pages, so the empty third one ends
            // the search here.
            if (!items || !items->is_array() || items->empty())
                break;
            for (const Json &entry : *items) {
                if (!entry.is_object()
                    || firstPresentMemberText(entry, {"id", "qobuz_id"}) != wanted)
                    continue;
                const QString found = memberText(entry, "playlist_track_id");
                // A match without a usable place id does not end the search, since a later
                // duplicate of the track may carry one. Among duplicates, the first usable place
                // is the one deleted.
                if (!found.isEmpty() && found != "0"_L1) {
                    placeId = found;
                    break;
                }
            }
            if (items->size() < std::size_t(QobuzLookupPage))
                break;
        }
    }
    if (placeId.isEmpty())
        co_return false;
    QCoro::Task<Json> deleting
        = qobuz->editPlaylistTracks(token, playlistId, placeId, u"deleteTracks"_s);
    co_await std::move(deleting);
    co_return true;
}

QCoro::Task<bool> removeBugsTrack(
    BugsContentDioService *bugs, BugsCaller caller, qint64 playlistId, ContentItem track)
{
    if (!bugs)
        co_return false;
    std::optional<qint64> placeId = bugsPlaylistTrackId(track);
    if (!placeId) {
        // The lookup compares against the track_id of the playlist's records, so the key asked for
        // here must be that same kind of id.
        const QString wanted = ServicePlaylistTrackRemoval::serviceTrackKey(track, "track_id");
        // The server's pages are followed as long as they move on, and MaxBugsPlaceIdPages at
        // most: a playlist whose every page claims a next one ends there.
        std::optional<qint64> page = 1;
        for (int read = 0; !wanted.isEmpty() && page && !placeId
             && read < ServicePlaylistTrackRemoval::MaxBugsPlaceIdPages;
             ++read) {
            const QString playlist = QString::number(playlistId);
            QCoro::Task<BugsMyAlbumTracksPage> reading
                = bugs->myAlbumTracksPage(caller, playlist, int(*page));
            const BugsMyAlbumTracksPage answer = co_await std::move(reading);
            for (const Json &record : answer.items) {
                const QString id = memberText(record, "track_id");
                const Json *attributes = presentObjectMember(record, "list_attr");
                if (id.isEmpty() || id != wanted || !attributes)
                    continue;
                // Left empty when the member gives no number, in which case the scan goes on to
                // the next record.
                placeId = integerPartOrDecimalText(presentMember(*attributes, "playlist_track_id"));
                if (placeId)
                    break;
            }
            if (answer.items.isEmpty() || answer.isLast)
                break;
            // Without a next page number the following one is assumed. A number that does not rise
            // ends the search: page 3 naming 3 or 2 as its next would only repeat pages already
            // read.
            const qint64 next = answer.nextPage ? *answer.nextPage : *page + 1;
            if (next <= *page)
                break;
            page = next;
        }
    }
    if (!placeId)
        co_return false;
    const QList<qint64> placeIds{*placeId};
    QCoro::Task<Json> deleting = bugs->deleteMyAlbumTracks(caller, playlistId, placeIds);
    co_await std::move(deleting);
    co_return true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QString ServicePlaylistTrackRemoval::serviceTrackKey(
    const ContentItem &track, std::string_view serviceKey)
{
    QString key = memberText(track.raw, "clientKey");
    // An empty `serviceKey` skips this step, so the track's own id is used when there is no
    // clientKey.
    if (key.isEmpty() && !serviceKey.empty())
        key = memberText(track.raw, serviceKey);
    return key.isEmpty() ? track.id : key;
}

QCoro::Task<bool> ServicePlaylistTrackRemoval::removeTidalAt(
    QString playlistId, int position, QString authToken) const
{
    return removeTidalEntry(
        m_services.tidal, std::move(playlistId), position, std::move(authToken));
}

QCoro::Task<bool> ServicePlaylistTrackRemoval::removeQobuz(
    QString token, QString playlistId, ContentItem track) const
{
    return removeQobuzTrack(
        m_services.qobuz, std::move(token), std::move(playlistId), std::move(track));
}

QCoro::Task<bool> ServicePlaylistTrackRemoval::removeBugs(
    BugsCaller caller, qint64 playlistId, ContentItem track) const
{
    return removeBugsTrack(m_services.bugs, std::move(caller), playlistId, std::move(track));
}

} // namespace orvia
