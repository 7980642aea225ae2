/*
 * Creates, edits and deletes the Tidal, Qobuz and Bugs copies of a cloud playlist, and hands Apple
 * Music creation to a callback. The public methods are thin: each passes the shared state to a
 * free coroutine, which picks the service from the type text. A create or edit checks the login,
 * writes to the service, then reads the playlist's last-update text back, so that the text handed
 * to the caller belongs to the finished write. Failures become prefixed error codes, while
 * deletions log theirs and go on. Coroutines take their arguments by value and hold the state by
 * shared pointer, because they can still be running after the caller's own objects are gone.
 */
#include "usecases/playlist/playlist_service_mirror.h"
#include "usecases/playlist/playlist_track_records.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/orvia_dto.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "usecases/playlist/playlist_service_ids.h"
#include "usecases/playlist/playlist_service_mirror_p.h"
#include "usecases/playlist/playlist_service_reads.h"
#include "usecases/playlist/tidal_index_edits.h"

#include <QSet>

#include <stdexcept>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace playlist_mirror_detail {

// A user returned from here has a non-empty token and a user id other than 0. An id of 0 counts as
// unknown and is looked up in the token; if that gives 0 too, the member is treated as not logged
// in. The id is filled in on the local copy, not in the session.
TidalUser requireTidalUser(const PlaylistServiceMirror::State &state)
{
    std::optional<TidalUser> user = state.in.sessions.tidalUser();
    if (!user || user->authToken.isEmpty())
        throw AppError(u"tidal_login_required"_s);
    if (user->userId == 0)
        user->userId = tidalUserIdFromToken(user->authToken);
    if (user->userId == 0)
        throw AppError(u"tidal_login_required"_s);
    return *user;
}

// A token of blanks trims to empty and so counts as no login, the same as an absent one. The
// trimmed form is what goes to the service.
QString requireQobuzToken(const PlaylistServiceMirror::State &state)
{
    const QString token = state.in.sessions.qobuzToken().value_or(QString()).trimmed();
    if (token.isEmpty())
        throw AppError(u"qobuz_login_required"_s);
    return token;
}

// The token is checked before the device id, so a member who lacks both gets the login error and
// not the device one.
BugsCaller requireBugsSession(const PlaylistServiceMirror::State &state)
{
    const QString token = state.in.sessions.bugsToken().value_or(QString()).trimmed();
    const QString deviceId = state.in.sessions.bugsDeviceId().trimmed();
    if (token.isEmpty())
        throw AppError(u"bugs_login_required"_s);
    if (deviceId.isEmpty())
        throw AppError(u"bugs_device_id_missing"_s);
    return BugsCaller{.deviceId = deviceId, .token = token};
}

// A list of exactly 2,000 ids passes and one of 2,001 is refused. Callers run this before their
// first write request, so that a refusal leaves the service as it was.
void refuseLongQobuzList(qsizetype ids)
{
    // Qobuz keeps only the first 2,000; saving a longer list would drop the rest unseen.
    if (ids > PlaylistServiceMirror::QobuzMaxIds)
        throw AppError(u"qobuz_playlist_too_long"_s);
}

// Each batch carries its own insert index, worked out by tidalAddBatches from toIndex. The batches
// are awaited one after another, which keeps the tracks in list order; if one fails, those before
// it stay on the service and the rest are not sent.
QCoro::Task<> addTidalItems(
    StatePtr state, QStringList ids, QString playlistId, QString token, int toIndex)
{
    const QList<TidalAddBatch> batches
        = tidalAddBatches(ids, toIndex, PlaylistServiceMirror::TidalAddChunk);
    for (const TidalAddBatch &batch : batches) {
        QCoro::Task<Json> adding = state->in.services.tidal.addPlaylistItems(
            batch.itemIds, playlistId, token, batch.toIndex);
        co_await std::move(adding);
    }
}

// Positions are indexes into the playlist, and removing items moves the ones behind them. The
// batches therefore go out strictly in the order tidalDeletionBatches gives, each after the answer
// to the one before; sending them side by side would let a batch hit shifted items.
QCoro::Task<> deleteTidalPositions(
    StatePtr state, QList<int> positions, QString playlistId, QString token)
{
    const QStringList batches
        = tidalDeletionBatches(std::move(positions), PlaylistServiceMirror::TidalDeleteChunk);
    for (const QString &batch : batches) {
        QCoro::Task<> deleting
            = state->in.services.tidal.deletePlaylistItems(batch, playlistId, token);
        co_await std::move(deleting);
    }
}

// Videos take up positions in a Tidal playlist just as tracks do, so both counts are summed: 40
// tracks and 2 videos give 42, and editTidal then clears positions 0 to 41. A count that is absent
// or does not read as a number adds 0.
QCoro::Task<qint64> tidalItemCount(StatePtr state, TidalUser user, QString playlistId)
{
    const std::optional<Json> detail = co_await state->in.services.tidal.playlistDetail(
        playlistId, user.countryCode, user.authToken);
    // No detail is raised as a refusal with status 404 and not counted as 0, since 0 would tell
    // editTidal that the playlist is there and already empty.
    if (!detail)
        throw ServiceRefusal(u"TIDAL"_s, Json{{"userMessage", "Playlist not found"}}, 404);
    const qint64 tracks
        = integerPartOrDecimalText(presentMember(*detail, "numberOfTracks")).value_or(0);
    const qint64 videos
        = integerPartOrDecimalText(presentMember(*detail, "numberOfVideos")).value_or(0);
    co_return tracks + videos;
}

// Appends in order, one request at a time: 1,200 ids go out as 500, 500 and 200, and an empty list
// sends nothing. Ids past the 2,000th are cut without an error, so callers run refuseLongQobuzList
// first.
QCoro::Task<> addQobuzIds(StatePtr state, QStringList ids, QString playlistId, QString token)
{
    const QStringList capped = ids.mid(0, PlaylistServiceMirror::QobuzMaxIds);
    for (qsizetype from = 0; from < capped.size(); from += PlaylistServiceMirror::QobuzChunk) {
        const QString chunk = capped.mid(from, PlaylistServiceMirror::QobuzChunk).join(u',');
        QCoro::Task<Json> adding
            = state->in.services.qobuz.editPlaylistTracks(token, playlistId, chunk);
        co_await std::move(adding);
    }
}

// Works in two ways. With added tracks, the title and intro are updated and just the new ids are
// appended; without them, the whole list is rewritten. What the playlist already holds is worked
// out from the given tracks and not asked of Qobuz: with tracks A, B, C and C added, A and B count
// as present and C's id is sent.
QCoro::Task<> editQobuz(StatePtr state, QList<ContentItem> added, QString playlistId, QString intro,
    QString title, QList<ContentItem> tracks)
{
    const QString token = requireQobuzToken(*state);
    QobuzContentDioService &qobuz = state->in.services.qobuz;
    if (!added.isEmpty()) {
        QSet<QString> addedIdentities;
        for (const ContentItem &track : std::as_const(added)) {
            // Tracks without an identity are left out of the set. An empty entry would match every
            // other track without one and drop them all from the kept list.
            if (const QString identity = playlist_records::trackIdentity(track);
                !identity.isEmpty())
                addedIdentities.insert(identity);
        }
        QList<ContentItem> kept;
        for (const ContentItem &track : std::as_const(tracks)) {
            if (!addedIdentities.contains(playlist_records::trackIdentity(track)))
                kept.append(track);
        }
        const QStringList existing = qobuzIds(kept);
        QStringList fresh;
        // qobuzIds has already dropped repeats within the added tracks; this check drops the ids
        // that a kept track also carries, so that the same Qobuz track is not appended twice.
        for (const QString &id : qobuzIds(added)) {
            if (!existing.contains(id))
                fresh.append(id);
        }
        // The limit applies to the resulting playlist and not to the addition alone: 1,990 kept
        // ids and 15 fresh ones make 2,005 and are refused. It stands before updatePlaylist so
        // that a refused edit does not change the title either.
        refuseLongQobuzList(existing.size() + fresh.size());
        // Passing nullopt for the ids leaves the track list out of this update; the fresh ids
        // follow through addQobuzIds.
        QCoro::Task<Json> updating
            = qobuz.updatePlaylist(token, intro, title, playlistId, std::nullopt);
        co_await std::move(updating);
        QCoro::Task<> adding = addQobuzIds(state, fresh, playlistId, token);
        co_await std::move(adding);
        co_return;
    }
    // A reorder or removal: the whole list is written again, the first chunk replacing what
    // the playlist held.
    const QStringList ids = qobuzIds(tracks);
    refuseLongQobuzList(ids.size());
    // Of 1,200 ids the first 500 travel with the title update and the other 700 follow as 500 and
    // 200. The update has to finish first, because it replaces the list that the later chunks are
    // appended to.
    const QString first = ids.mid(0, PlaylistServiceMirror::QobuzChunk).join(u',');
    QCoro::Task<Json> replacing = qobuz.updatePlaylist(token, intro, title, playlistId, first);
    co_await std::move(replacing);
    const QStringList rest = ids.mid(PlaylistServiceMirror::QobuzChunk);
    QCoro::Task<> adding = addQobuzIds(state, rest, playlistId, token);
    co_await std::move(adding);
}

// Never returns. An AppError goes on unchanged, so a code such as "tidal_login_required" reaches
// the caller without a prefix; anything else becomes an AppError reading prefix, colon and
// description, for example "CREATE_TIDAL_PLAYLIST_FAILED: timeout". The pointer must hold an
// exception, since rethrowing a null one is undefined.
[[noreturn]] void failWith(const QString &prefix, std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AppError &) {
        throw;
    } catch (...) {
        throw AppError(prefix + u": "_s + describe(failure));
    }
}

} // namespace playlist_mirror_detail

namespace {
namespace ORVIA_UNIT {

using namespace playlist_mirror_detail;

QString replyText(const Json &reply)
{
    return fromStd(reply.dump());
}

// Bugs can report a refusal inside an answer that arrives normally, so callers run this before
// they use the reply. A "ret_code" of 2 is turned into an exception and takes the same path as a
// failed request; other codes pass.
void throwIfBugsMissing(const Json &reply)
{
    if (memberText(reply, "ret_code") == u"2"_s)
        throw ServiceRefusal(u"BUGS"_s, Json{{"ret_code", 2}});
}

// Yields a non-empty, trimmed text or throws. A failed request gives the code with its reason
// attached, while a playlist without detail or with a blank "lastUpdated" gives the bare code.
QCoro::Task<QString> tidalLastUpdate(StatePtr state, TidalUser user, QString playlistId)
{
    std::optional<Json> detail;
    std::exception_ptr failure;
    try {
        detail = co_await state->in.services.tidal.playlistDetail(
            playlistId, user.countryCode, user.authToken);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        failWith(u"SEARCH_TIDAL_PLAYLIST_FAILED"_s, failure);
    const QString updated = detail ? memberText(*detail, "lastUpdated").trimmed() : QString();
    if (updated.isEmpty())
        throw AppError(u"SEARCH_TIDAL_PLAYLIST_FAILED"_s);
    co_return updated;
}

// Follows the same rule as tidalLastUpdate, reading "updated_at": the result is never empty.
QCoro::Task<QString> qobuzLastUpdate(StatePtr state, QString token, QString playlistId)
{
    Json detail;
    std::exception_ptr failure;
    try {
        detail = co_await state->in.services.qobuz.playlistDetail(token, playlistId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        failWith(u"SEARCH_QOBUZ_PLAYLIST_FAILED"_s, failure);
    const QString updated = memberText(detail, "updated_at").trimmed();
    if (updated.isEmpty())
        throw AppError(u"SEARCH_QOBUZ_PLAYLIST_FAILED"_s);
    co_return updated;
}

QCoro::Task<QString> bugsLastUpdate(StatePtr state, BugsCaller caller, QString playlistId)
{
    std::optional<Json> detail;
    std::exception_ptr failure;
    try {
        detail = co_await state->in.services.bugs.myAlbumDetail(caller, playlistId);
        // Checked inside the try so that a refusal in the body goes through failWith just like a
        // failed request.
        if (detail)
            throwIfBugsMissing(*detail);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        failWith(u"SEARCH_BUGS_PLAYLIST_FAILED"_s, failure);
    const QString updated = detail ? memberText(*detail, "upd_dt").trimmed() : QString();
    if (updated.isEmpty())
        throw AppError(u"SEARCH_BUGS_PLAYLIST_FAILED"_s);
    co_return updated;
}

// The playlist is created empty and filled afterwards, because adding tracks needs the id from the
// first answer. If the adding fails, the new playlist stays on the service and the caller gets the
// error in place of a link.
QCoro::Task<ServicePlaylistLink> createTidal(
    StatePtr state, QString title, QString intro, QList<ContentItem> tracks)
{
    const TidalUser user = requireTidalUser(*state);
    Json reply;
    std::exception_ptr failure;
    try {
        reply = co_await state->in.services.tidal.createUserPlaylist(
            user.countryCode, intro, title, user.authToken, user.userId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        failWith(u"CREATE_TIDAL_PLAYLIST_FAILED"_s, failure);
    const QString id = TidalContentDioService::tidalPlaylistId(reply);
    if (id.isEmpty())
        throw AppError(u"CREATE_TIDAL_PLAYLIST_FAILED: "_s + replyText(reply));
    const QStringList ids = tidalItemIds(tracks);
    // The failure variable can be used again here: had the creation set it, failWith would have
    // left the function already.
    try {
        QCoro::Task<> adding = addTidalItems(state, ids, id, user.authToken);
        co_await std::move(adding);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        failWith(u"ADD_TIDAL_PLAYLIST_TRACK_FAILED"_s, failure);
    const QString updated = co_await tidalLastUpdate(state, user, id);
    co_return ServicePlaylistLink{.clientKey = id, .lastUpdate = updated};
}

QCoro::Task<ServicePlaylistLink> createQobuz(
    StatePtr state, QString title, QString intro, QList<ContentItem> tracks)
{
    const QString token = requireQobuzToken(*state);
    // The ids are collected and counted before anything is created, so a list that is too long
    // leaves no empty playlist behind. Repeats are already dropped, so 2,100 tracks with 1,900
    // distinct keys pass.
    const QStringList ids = qobuzIds(tracks);
    refuseLongQobuzList(ids.size());
    Json reply;
    std::exception_ptr failure;
    try {
        reply = co_await state->in.services.qobuz.createPlaylist(token, intro, title);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        failWith(u"CREATE_QOBUZ_PLAYLIST_FAILED"_s, failure);
    const QString id = OrviaDto::idString(presentMember(reply, "id"));
    if (id.isEmpty())
        throw AppError(u"CREATE_QOBUZ_PLAYLIST_FAILED: "_s + replyText(reply));
    try {
        QCoro::Task<> adding = addQobuzIds(state, ids, id, token);
        co_await std::move(adding);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        failWith(u"ADD_QOBUZ_PLAYLIST_TRACK_FAILED"_s, failure);
    const QString updated = co_await qobuzLastUpdate(state, token, id);
    co_return ServicePlaylistLink{.clientKey = id, .lastUpdate = updated};
}

QCoro::Task<ServicePlaylistLink> createBugs(
    StatePtr state, QString title, QList<ContentItem> tracks)
{
    const BugsCaller caller = requireBugsSession(*state);
    Json reply;
    std::exception_ptr failure;
    try {
        // The album is created without tracks and filled by a second request, so that a creation
        // failure and a track failure each get their own code.
        const QList<qint64> none;
        reply = co_await state->in.services.bugs.createMyAlbum(caller, title, none);
        throwIfBugsMissing(reply);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        failWith(u"CREATE_BUGS_PLAYLIST_FAILED"_s, failure);
    const QString id = bugsCreatedPlaylistId(reply);
    const std::optional<qint64> number = parseIntegerText(id);
    // The track request takes the id as a number, so an id that does not read as an integer counts
    // as a failed creation, and the answer's text goes into the error.
    if (!number)
        throw AppError(u"CREATE_BUGS_PLAYLIST_FAILED: "_s + replyText(reply));
    const QList<qint64> ids = bugsTrackIds(tracks);
    if (!ids.isEmpty()) {
        try {
            const Json added
                = co_await state->in.services.bugs.addMyAlbumTracks(caller, *number, ids);
            throwIfBugsMissing(added);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            failWith(u"ADD_BUGS_PLAYLIST_TRACK_FAILED"_s, failure);
    }
    const QString updated = co_await bugsLastUpdate(state, caller, id);
    co_return ServicePlaylistLink{.clientKey = id, .lastUpdate = updated};
}

// Replaces the content as a whole: rename, count, clear, then add the new list. The count must be
// read before the new tracks go in, as every position it covers is deleted.
QCoro::Task<> editTidal(
    StatePtr state, QString playlistId, QString title, QString intro, QList<ContentItem> tracks)
{
    const TidalUser user = requireTidalUser(*state);
    QCoro::Task<int> updating
        = state->in.services.tidal.updatePlaylist(intro, playlistId, title, user.authToken);
    co_await std::move(updating);
    const qint64 count = co_await tidalItemCount(state, user, playlistId);
    if (count > 0) {
        // Positions start at 0, so a count of 3 gives "0,1,2", sent as one request. An empty
        // playlist skips the request altogether.
        QStringList positions;
        for (qint64 i = 0; i < count; ++i)
            positions.append(QString::number(i));
        QCoro::Task<> clearing = state->in.services.tidal.deletePlaylistItems(
            positions.join(u','), playlistId, user.authToken);
        co_await std::move(clearing);
    }
    const QStringList ids = tidalItemIds(tracks);
    QCoro::Task<> adding = addTidalItems(state, ids, playlistId, user.authToken);
    co_await std::move(adding);
}

QCoro::Task<> editBugs(StatePtr state, QString playlistId, QString title, QList<ContentItem> tracks)
{
    const BugsCaller caller = requireBugsSession(*state);
    const std::optional<qint64> number = parseIntegerText(playlistId);
    // This is deliberately not an AppError type: editMirrorOf passes such exceptions to
    // remoteFault for sorting, whereas an AppError would leave it at once and without a prefix.
    if (!number)
        throw std::invalid_argument("the Bugs playlist id is not a number");
    BugsContentDioService &bugs = state->in.services.bugs;
    const Json edited = co_await bugs.editMyAlbum(caller, *number, title);
    throwIfBugsMissing(edited);
    // The present entries are read before the new tracks are added, so the deletion covers the old
    // ones alone. An empty playlist or an empty new list skips its request.
    const QList<qint64> existing = co_await bugsPlaylistEntryIds(bugs, caller, playlistId);
    if (!existing.isEmpty()) {
        const Json removed = co_await bugs.deleteMyAlbumTracks(caller, *number, existing);
        throwIfBugsMissing(removed);
    }
    const QList<qint64> ids = bugsTrackIds(tracks);
    if (!ids.isEmpty()) {
        const Json added = co_await bugs.addMyAlbumTracks(caller, *number, ids);
        throwIfBugsMissing(added);
    }
}

// Expects the type trimmed, upper-cased and already narrowed to the three services, as
// editMirrorOf does; any other text would be handled as Bugs. The added tracks matter to Qobuz
// alone, and Bugs gets no intro.
QCoro::Task<> mutateMirror(StatePtr state, QString type, QString playlistId, QString title,
    QString intro, QList<ContentItem> added, QList<ContentItem> tracks)
{
    if (type == u"TIDAL"_s) {
        QCoro::Task<> editing = editTidal(state, playlistId, title, intro, tracks);
        co_await std::move(editing);
    } else if (type == u"QOBUZ"_s) {
        QCoro::Task<> editing = editQobuz(state, added, playlistId, intro, title, tracks);
        co_await std::move(editing);
    } else {
        QCoro::Task<> editing = editBugs(state, playlistId, title, tracks);
        co_await std::move(editing);
    }
}

// Reads the session again and does not reuse the one from the edit, so a login that ended in
// between shows up here as a login error. As in mutateMirror, any type other than the first two is
// taken as Bugs.
QCoro::Task<QString> freshLastUpdate(StatePtr state, QString type, QString playlistId)
{
    if (type == u"TIDAL"_s) {
        const TidalUser user = requireTidalUser(*state);
        co_return co_await tidalLastUpdate(state, user, playlistId);
    }
    if (type == u"QOBUZ"_s) {
        const QString token = requireQobuzToken(*state);
        co_return co_await qobuzLastUpdate(state, token, playlistId);
    }
    const BugsCaller caller = requireBugsSession(*state);
    co_return co_await bugsLastUpdate(state, caller, playlistId);
}

// Yields the last-update text to store with the link, or nullopt when the type has no editable
// mirror, as with "APPLE_MUSIC". The type is normalised first, so " tidal " works as "TIDAL".
QCoro::Task<std::optional<QString>> editMirrorOf(StatePtr state, QString type, QString clientKey,
    QString title, QString intro, std::optional<QString> storedLastUpdate, QList<ContentItem> added,
    QList<ContentItem> tracks)
{
    const QString service = type.trimmed().toUpper();
    if (service != u"TIDAL"_s && service != u"QOBUZ"_s && service != u"BUGS"_s)
        co_return std::nullopt;
    const QString prefix = u"EDIT_"_s + service + u"_PLAYLIST_FAILED"_s;
    const QString playlistId = clientKey.trimmed();
    if (playlistId.isEmpty())
        throw AppError(prefix + u": missing clientKey"_s);
    std::exception_ptr failure;
    // AppErrors, such as a missing login or a list that is too long, go straight to the caller
    // with their own code. Other exceptions are held for remoteFault, which decides whether the
    // edit fails or the mirror is left as it is.
    try {
        QCoro::Task<> editing
            = mutateMirror(state, service, playlistId, title, intro, added, tracks);
        co_await std::move(editing);
    } catch (const AppError &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (remoteFault(failure, service) == RemoteFault::Failed)
            throw AppError(prefix + u": "_s + describe(failure));
        // Not the member's playlist, or gone on the service: the cloud edit still goes ahead,
        // keeping the link's last-update time as it was.
        Logging::w(
            u"[playlistSync] "_s + service + u" playlist left unchanged"_s, describe(failure));
        const QString stored = storedLastUpdate.value_or(QString()).trimmed();
        if (stored.isEmpty())
            throw AppError(u"EDIT_PLAYLIST_FAILED: LAST_UPDATE_DATETIME_IS_NULL"_s);
        co_return stored;
    }
    // This read is outside the try, so a failure here reaches the caller under its SEARCH code and
    // never falls back to the stored text, although the edit itself has gone through.
    const QString fresh = co_await freshLastUpdate(state, service, playlistId);
    if (fresh.isEmpty())
        throw AppError(u"EDIT_PLAYLIST_FAILED: LAST_UPDATE_DATETIME_IS_NULL"_s);
    co_return fresh;
}

// A mode that cannot be read counts as off. For deleteMirrorsOf this means that nothing is deleted
// on the services when the setting is in doubt.
QCoro::Task<bool> readSyncMode(StatePtr state)
{
    try {
        co_return co_await state->in.sessions.syncMode();
    } catch (const std::exception &error) {
        Logging::w(u"[playlistSync] sync mode not read"_s, Logging::describe(error));
    }
    co_return false;
}

// Yields nullopt for a type without a mirror, which is not an error. Intro is not passed on for
// Bugs, whose creation takes just a title and tracks.
QCoro::Task<std::optional<ServicePlaylistLink>> createMirrorOf(
    StatePtr state, QString type, QString title, QString intro, QList<ContentItem> tracks)
{
    const QString service = type.trimmed().toUpper();
    if (service == u"TIDAL"_s)
        co_return co_await createTidal(state, title, intro, tracks);
    if (service == u"QOBUZ"_s)
        co_return co_await createQobuz(state, title, intro, tracks);
    if (service == u"BUGS"_s)
        co_return co_await createBugs(state, title, tracks);
    // The callback is optional, and calling an empty std::function would throw, so without it
    // Apple Music counts as a type without a mirror. Its link carries no last-update text.
    if (service == u"APPLE_MUSIC"_s && state->in.createAppleMusicPlaylist) {
        const QString id = co_await state->in.createAppleMusicPlaylist(title, intro, tracks);
        co_return ServicePlaylistLink{.clientKey = id, .lastUpdate = std::nullopt};
    }
    co_return std::nullopt;
}

// A playlist with no link, or a missing Tidal or Qobuz login, ends quietly with nothing sent.
// Those two sessions are read directly and not through the require functions, which would throw; a
// Tidal deletion also does without the user id.
QCoro::Task<> deleteOneMirror(StatePtr state, ContentItem playlist)
{
    const QString service = memberText(playlist.raw, "type").trimmed().toUpper();
    try {
        if (service == u"TIDAL"_s) {
            const std::optional<TidalUser> user = state->in.sessions.tidalUser();
            const QString id = tidalSyncedPlaylistId(playlist);
            if (!user || user->authToken.isEmpty() || id.isEmpty())
                co_return;
            QCoro::Task<> deleting
                = state->in.services.tidal.deletePlaylist(id, user->countryCode, user->authToken);
            co_await std::move(deleting);
        } else if (service == u"QOBUZ"_s) {
            const QString token = state->in.sessions.qobuzToken().value_or(QString()).trimmed();
            const QString key = syncedClientKey(playlist);
            if (token.isEmpty() || key.isEmpty())
                co_return;
            QCoro::Task<Json> deleting = state->in.services.qobuz.deletePlaylist(token, key);
            co_await std::move(deleting);
        } else if (service == u"BUGS"_s) {
            // The link must read as an integer to name a Bugs playlist; empty or other text ends
            // here, before the session is looked at.
            const std::optional<qint64> id = parseIntegerText(syncedClientKey(playlist));
            if (!id)
                co_return;
            const BugsCaller caller = requireBugsSession(*state);
            const QList<qint64> ids{*id};
            QCoro::Task<Json> deleting = state->in.services.bugs.deleteMyAlbums(caller, ids);
            co_await std::move(deleting);
        }
    } catch (const std::exception &error) {
        // Logged and not rethrown, so that one playlist's failure does not keep deleteMirrorsOf
        // from waiting for the others.
        Logging::w(
            u"[playlistSync] "_s + service + u" playlist not deleted"_s, Logging::describe(error));
    }
}

QCoro::Task<> deleteMirrorsOf(StatePtr state, QList<ContentItem> playlists)
{
    QCoro::Task<bool> reading = readSyncMode(state);
    if (!co_await std::move(reading))
        co_return;
    // A QCoro task starts running when it is created, so the first loop sets all deletions going
    // and the second just waits for them: with three playlists, the requests overlap instead of
    // queueing. Each coroutine has its own copy of its playlist.
    std::vector<QCoro::Task<>> deletions;
    for (const ContentItem &playlist : std::as_const(playlists))
        deletions.push_back(deleteOneMirror(state, playlist));
    for (QCoro::Task<> &deletion : deletions)
        co_await std::move(deletion);
}

} // namespace ORVIA_UNIT
} // namespace

// The load flag starts true, so a mirror that has loaded nothing yet does not report an incomplete
// list.
PlaylistServiceMirror::PlaylistServiceMirror(Inputs inputs)
    : m_state(std::make_shared<State>(State{.in = std::move(inputs), .lastLoadComplete = true}))
{ }

// Dropping m_state does not stop operations under way; each holds its own shared pointer, and the
// state goes when the last one ends.
PlaylistServiceMirror::~PlaylistServiceMirror() = default;

// Not a coroutine itself: it hands over a copy of the state pointer, so the running task never
// touches this object. The other operations below work the same way, and turning one into a
// coroutine that uses members would tie it to the mirror's lifetime.
QCoro::Task<bool> PlaylistServiceMirror::syncEnabled()
{
    return ORVIA_UNIT::readSyncMode(m_state);
}

QCoro::Task<std::optional<ServicePlaylistLink>> PlaylistServiceMirror::createMirror(
    QString type, QString title, QString intro, QList<ContentItem> tracks)
{
    return ORVIA_UNIT::createMirrorOf(
        m_state, std::move(type), std::move(title), std::move(intro), std::move(tracks));
}

QCoro::Task<std::optional<QString>> PlaylistServiceMirror::editMirror(QString type,
    QString clientKey, QString title, QString intro, std::optional<QString> storedLastUpdate,
    QList<ContentItem> added, QList<ContentItem> tracks)
{
    return ORVIA_UNIT::editMirrorOf(m_state, std::move(type), std::move(clientKey),
        std::move(title), std::move(intro), std::move(storedLastUpdate), std::move(added),
        std::move(tracks));
}

QCoro::Task<> PlaylistServiceMirror::deleteMirrors(QList<ContentItem> playlists)
{
    return ORVIA_UNIT::deleteMirrorsOf(m_state, std::move(playlists));
}

// One flag serves the whole mirror, so it speaks for the latest completed load and not for a given
// playlist. Creating, editing and deleting mirrors leave it alone.
bool PlaylistServiceMirror::lastTrackLoadComplete() const
{
    return m_state->lastLoadComplete;
}

} // namespace orvia
