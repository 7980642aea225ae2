// The member's own Tidal and Qobuz playlists, saved on the service itself, and the loading of
// a playlist's whole track list for editing.
#include "usecases/playlist/playlist_service_mirror.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"
#include "data/dtos/qobuz_dto.h"
#include "data/dtos/tidal_dto.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "usecases/playlist/playlist_service_ids.h"
#include "usecases/playlist/playlist_service_mirror_p.h"
#include "usecases/playlist/tidal_index_edits.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace playlist_mirror_detail;

// The most items Tidal's item read returns; past it the read is cut.
constexpr qint64 TidalReadCap
    = qint64(TidalContentDioService::MaxPages) * TidalContentDioService::PageLimit;

// The playlist as saved: its title and intro, also in its record under `titleKey` and
// "description", and the service's own-playlist mark.
ContentItem savedItem(const ContentItem &playlist, const QString &title, const QString &intro,
    const char *titleKey, const char *markKey)
{
    // Edits a copy of the record, so the caller's item keeps its old values and fields not named
    // here carry over.
    Json raw = playlist.raw;
    raw[titleKey] = title;
    raw["description"] = intro;
    raw[markKey] = true;
    return playlist.copyWith({.title = title, .subtitle = intro, .raw = std::move(raw)});
}

// Entries that TidalDto::itemFromAny cannot turn into an item are dropped and the rest keep their
// order, so the result may be shorter than `entries`.
QList<ContentItem> tidalItemsOf(const QList<Json> &entries)
{
    QList<ContentItem> items;
    for (const Json &entry : entries) {
        if (std::optional<ContentItem> item = TidalDto::itemFromAny(entry))
            items.append(std::move(*item));
    }
    return items;
}

// What Tidal holds of an own playlist: its item count and the items the read returned.
struct TidalPlaylistRead
{
    // Comes from a separate count request, not from `items`. syncTidalItems compares the two to
    // notice a list that has items but returned none.
    qint64 count = 0;
    QList<ContentItem> items = {};
    // True when `items` may not be the whole list. Saving refuses such a read, while loading
    // passes the items on and reports the cut.
    bool cut = false;
};

// Parameters are taken by value because the coroutine suspends twice; its frame then owns the
// state pointer, user and id until it ends.
QCoro::Task<TidalPlaylistRead> readTidalPlaylist(StatePtr state, TidalUser user, QString id)
{
    TidalPlaylistRead read;
    read.count = co_await tidalItemCount(state, user, id);
    const TidalItemList list = co_await state->in.services.tidal.playlistItems(
        id, u"playlists"_s, user.countryCode, user.authToken, u"ASC"_s);
    read.items = tidalItemsOf(list.items);
    // Either sign is enough: the list's own truncated flag, or a count above the cap. A count
    // exactly at TidalReadCap is not cut by the second test.
    read.cut = list.truncated || read.count > TidalReadCap;
    co_return read;
}

// Turns the playlist as read into `desired` by deleting and inserting at positions. The read must
// not be cut, since positions are worked out from `read.items`; saveOwnTidal checks that first.
QCoro::Task<> syncTidalItems(
    StatePtr state, TidalPlaylistRead read, QStringList desired, QString id, QString token)
{
    const QStringList current = tidalItemIds(read.items);
    if (current.isEmpty() && read.count > 0) {
        // Tidal counts items its item read did not return: clear them all and add afresh.
        QList<int> all;
        // With a count of 3 and nothing returned, positions 0, 1 and 2 are deleted, then the whole
        // desired list goes in from index 0, the default of addTidalItems.
        for (int i = 0; i < int(read.count); ++i)
            all.append(i);
        QCoro::Task<> clearing = deleteTidalPositions(state, all, id, token);
        co_await std::move(clearing);
        QCoro::Task<> adding = addTidalItems(state, desired, id, token);
        co_await std::move(adding);
        co_return;
    }
    // Both lists are plain item ids here. Identical lists need no edits, and an empty playlist
    // with a zero count also takes this path, with nothing to delete.
    const TidalIndexEditPlan plan = planTidalIndexEdits(current, desired);
    QCoro::Task<> deleting = deleteTidalPositions(state, plan.deletions, id, token);
    // Every deletion is finished before the first insertion, and each run is awaited before the
    // next. An insert or delete shifts the items behind it, so requests running side by side would
    // hit the wrong positions.
    co_await std::move(deleting);
    for (const TidalInsertRun &run : plan.insertions) {
        QCoro::Task<> adding = addTidalItems(state, run.ids, id, token, run.at);
        co_await std::move(adding);
    }
}

// Reads the playlist, writes its title and intro, then brings its items into line. The login is
// required outside the try block, so a missing one reaches the caller without the
// EDIT_TIDAL_PLAYLIST_FAILED prefix.
QCoro::Task<ContentItem> saveOwnTidal(
    StatePtr state, ContentItem playlist, QString title, QString intro, QList<ContentItem> tracks)
{
    const QString id = ownTidalPlaylistId(playlist);
    const TidalUser user = requireTidalUser(*state);
    std::exception_ptr failure;
    try {
        // Read before writing anything: a list longer than the read returns cannot be edited
        // by positions.
        const TidalPlaylistRead read = co_await readTidalPlaylist(state, user, id);
        // Thrown ahead of updatePlaylist, so a refused playlist keeps its old title and intro as
        // well as its items. Being an AppError, it passes through failWith unchanged.
        if (read.cut)
            throw AppError(u"tidal_playlist_too_long"_s);
        QCoro::Task<int> updating
            = state->in.services.tidal.updatePlaylist(intro, id, title, user.authToken);
        co_await std::move(updating);
        // The same tidalItemIds serves here and in syncTidalItems, so both sides of the comparison
        // have the same form.
        const QStringList desired = tidalItemIds(tracks);
        QCoro::Task<> syncing = syncTidalItems(state, read, desired, id, user.authToken);
        co_await std::move(syncing);
    } catch (...) {
        failure = std::current_exception();
    }
    // failWith does not return, so the saved item below is built only after every request has
    // succeeded.
    if (failure)
        failWith(u"EDIT_TIDAL_PLAYLIST_FAILED"_s, failure);
    co_return savedItem(playlist, title, intro, "title", "_tidalMyPlaylist");
}

// Leaves the reading and writing to editQobuz, which replaces title, intro and tracks in one call.
// The record's title key is "name" here, where Tidal's is "title".
QCoro::Task<ContentItem> saveOwnQobuz(
    StatePtr state, ContentItem playlist, QString title, QString intro, QList<ContentItem> tracks)
{
    const QString id = playlist.id.trimmed();
    // Checked before any request, as the id is what names the playlist to edit.
    if (id.isEmpty())
        throw AppError(u"EDIT_QOBUZ_PLAYLIST_FAILED: no id"_s);
    std::exception_ptr failure;
    try {
        // An empty `added` list is what makes editQobuz replace the whole track list; with tracks
        // in it, the call would just append the ones not yet held.
        const QList<ContentItem> none;
        QCoro::Task<> editing = editQobuz(state, none, id, intro, title, tracks);
        co_await std::move(editing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        failWith(u"EDIT_QOBUZ_PLAYLIST_FAILED"_s, failure);
    co_return savedItem(playlist, title, intro, "name", "_qobuzMyPlaylist");
}

// An empty result means the playlist is neither kind and no service was asked; submitPlaylist then
// goes on to the cloud. A failed save is thrown, so it cannot be mistaken for that case.
QCoro::Task<std::optional<ContentItem>> saveOwn(
    StatePtr state, ContentItem playlist, QString title, QString intro, QList<ContentItem> tracks)
{
    if (isOwnTidalPlaylist(playlist))
        co_return co_await saveOwnTidal(state, playlist, title, intro, tracks);
    if (isOwnQobuzPlaylist(playlist))
        co_return co_await saveOwnQobuz(state, playlist, title, intro, tracks);
    co_return std::nullopt;
}

QCoro::Task<QList<ContentItem>> loadOwnTidal(StatePtr state, ContentItem playlist)
{
    // The login is tested before the id, so a signed-out member gets an error even for a playlist
    // without an id.
    const TidalUser user = requireTidalUser(*state);
    const QString id = ownTidalPlaylistId(playlist);
    if (id.isEmpty())
        co_return QList<ContentItem>();
    const TidalPlaylistRead read = co_await readTidalPlaylist(state, user, id);
    // Unlike in saveOwnTidal, a cut read is no error here: the items read so far are returned and
    // this flag tells that some are lacking.
    state->lastLoadComplete = !read.cut;
    co_return read.items;
}

// A reply without a "tracks" object or its "items" array gives an empty list instead of an error,
// which loadOwnQobuz takes as the end of paging.
QList<Json> qobuzTrackMaps(const Json &detail)
{
    QList<Json> maps;
    const Json *tracks = presentMember(detail, "tracks");
    const Json *items = tracks && tracks->is_object() ? presentMember(*tracks, "items") : nullptr;
    if (!items || !items->is_array())
        return maps;
    for (const Json &entry : *items) {
        if (entry.is_object())
            maps.append(entry);
    }
    return maps;
}

QCoro::Task<QList<ContentItem>> loadOwnQobuz(StatePtr state, ContentItem playlist)
{
    const QString token = requireQobuzToken(*state);
    const QString id = playlist.id.trimmed();
    if (id.isEmpty())
        co_return QList<ContentItem>();
    QobuzContentDioService &qobuz = state->in.services.qobuz;
    const QString extra = u"tracks"_s;
    const Json first
        = co_await qobuz.playlistDetail(token, id, extra, PlaylistServiceMirror::QobuzReadPage, 0);
    // Taken from the first reply alone. A missing count becomes 0, so the loop is skipped and the
    // first page is the result.
    const qint64 total = integerPartOrDecimalText(presentMember(first, "tracks_count")).value_or(0);
    QList<Json> collected = qobuzTrackMaps(first);
    while (collected.size() < total) {
        // The offset is the number of maps collected, not a page number times a page size. With a
        // total of 120 and 50 maps per reply, the offsets are 50 and 100, and the loop ends at
        // 120.
        const int offset = int(collected.size());
        const Json page = co_await qobuz.playlistDetail(
            token, id, extra, PlaylistServiceMirror::QobuzReadPage, offset);
        const QList<Json> maps = qobuzTrackMaps(page);
        // Without this stop, a count higher than what Qobuz returns would repeat the same offset
        // forever.
        if (maps.isEmpty())
            break;
        collected.append(maps);
    }
    state->lastLoadComplete = true;
    co_return QobuzDto::items(collected, ContentItemKind::track);
}

// The cloud's count of a playlist reply: "totalCount", raised to "playlist" "trackCount".
qint64 responseTotalCount(const Json &reply)
{
    // A reply without "totalCount" but with a "trackCount" of 37 gives 37; one with neither gives
    // 0, which loadCloud reads as no count known.
    qint64 total = integerPartOrDecimalText(presentMember(reply, "totalCount")).value_or(0);
    const Json *playlist = presentMember(reply, "playlist");
    const Json *count
        = playlist && playlist->is_object() ? presentMember(*playlist, "trackCount") : nullptr;
    if (count && count->is_number())
        total = std::max(total, integerPartOrDecimalText(count).value_or(0));
    // A negative count is treated as none.
    return std::max<qint64>(total, 0);
}

QCoro::Task<QList<ContentItem>> loadCloud(StatePtr state, ContentItem playlist)
{
    // `memberToken` may be unset, and calling an empty std::function throws, so it is tested
    // first.
    const std::optional<QString> token
        = state->in.memberToken ? state->in.memberToken() : std::nullopt;
    QString key = OrviaDto::idString(presentMember(playlist.raw, "id"));
    // The client key stands in when the record has no cloud id. With neither key nor token, the
    // list comes back empty and nothing is requested.
    if (key.isEmpty())
        key = OrviaDto::idString(presentMember(playlist.raw, "clientKey"));
    if (!token || token->isEmpty() || key.isEmpty())
        co_return QList<ContentItem>();
    // Starts from the playlist's own record and is raised by each reply, never lowered, so a reply
    // with a smaller count cannot end the paging early.
    qint64 expected
        = integerPartOrDecimalText(firstPresentMember(playlist.raw, {"trackCount", "tracksCount"}))
              .value_or(0);
    const QString sort = u"DESC"_s;
    const QString member = *token;
    const std::optional<bool> isOrvia = true;
    const std::optional<QString> everyMediaType;
    QList<ContentItem> collected;
    // Stays false if the loop runs out at CloudMaxPages, which marks the list as possibly cut.
    bool complete = false;
    for (int page = 0; page < PlaylistServiceMirror::CloudMaxPages; ++page) {
        const Json reply = co_await state->in.services.cloud.playlistTracks(
            key, page, PlaylistServiceMirror::CloudReadPage, member, isOrvia, everyMediaType, sort);
        const QList<ContentItem> tracks = OrviaDto::playlistTracks(reply, u"ORVIA"_s);
        if (tracks.isEmpty()) {
            complete = true;
            break;
        }
        collected.append(tracks);
        expected = std::max(expected, responseTotalCount(reply));
        const Json *last = presentMember(reply, "last");
        // Only an explicit false counts as more to come; a missing or non-boolean "last" decides
        // nothing, and the count is left to judge.
        const bool saysMore = last && last->is_boolean() && !last->get<bool>();
        // With no "last" and 45 expected, 30 collected tracks ask for another page and 45 end the
        // read. A "last" of false goes on even at 45, until a page comes back empty.
        if (!saysMore && !(expected > 0 && collected.size() < expected)) {
            complete = true;
            break;
        }
    }
    state->lastLoadComplete = complete;
    co_return collected;
}

// Tests for Tidal and Qobuz in the same order as saveOwn, so a playlist is loaded from the side it
// will be saved to; the rest come from the cloud.
QCoro::Task<QList<ContentItem>> loadTracks(StatePtr state, ContentItem playlist)
{
    if (isOwnTidalPlaylist(playlist))
        co_return co_await loadOwnTidal(state, playlist);
    if (isOwnQobuzPlaylist(playlist))
        co_return co_await loadOwnQobuz(state, playlist);
    co_return co_await loadCloud(state, playlist);
}

} // namespace ORVIA_UNIT
} // namespace

// The coroutine receives its own share of the state, which therefore lasts until the task ends
// even if this object does not.
QCoro::Task<std::optional<ContentItem>> PlaylistServiceMirror::saveOwnServicePlaylist(
    ContentItem playlist, QString title, QString intro, QList<ContentItem> tracks)
{
    return ORVIA_UNIT::saveOwn(
        m_state, std::move(playlist), std::move(title), std::move(intro), std::move(tracks));
}

// The load records its completeness in the shared state, so a later load overwrites the answer of
// an earlier one.
QCoro::Task<QList<ContentItem>> PlaylistServiceMirror::fetchPlaylistTracks(ContentItem playlist)
{
    return ORVIA_UNIT::loadTracks(m_state, std::move(playlist));
}

} // namespace orvia
