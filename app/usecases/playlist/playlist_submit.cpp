// Saving a playlist with its tracks and deleting several: the cloud writes tied to the
// streaming-service side.
#include "usecases/playlist/playlist_add_use_cases.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "usecases/playlist/playlist_request_failures.h"
#include "usecases/playlist/playlist_service_sync.h"
#include "usecases/playlist/playlist_track_records.h"
#include "usecases/playlist/playlist_write_body.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The id a write's reply names: its "id", else its playlist's.
std::optional<qint64> replyId(const Json &reply)
{
    // An empty result is not a failure: createOnce and copyToUnited then look for the playlist in
    // the member's list.
    if (const auto id = playlist_body::cloudId(presentMember(reply, "id")))
        return id;
    const Json *nested = presentMember(reply, "playlist");
    if (nested && nested->is_object())
        return playlist_body::cloudId(presentMember(*nested, "id"));
    return std::nullopt;
}

// Reads the record's "id" and not the item's own `id`, which submitPlaylist fills with the client
// key.
QString idText(const ContentItem &playlist)
{
    return OrviaDto::idString(presentMember(playlist.raw, "id"));
}

// The first non-empty text wins, in this order. It may not be fit to store, so draftForExisting
// tests it before use.
QString coverOf(const ContentItem &playlist)
{
    return playlist_records::firstNonEmpty({valueText(presentMember(playlist.raw, "thumbnailUrl")),
        valueText(presentMember(playlist.raw, "thumbnail")),
        playlist.imageUrl.value_or(QString())});
}

// Empty both when there are no tracks and when the first track has no cover that can be kept;
// later tracks are not tried.
QString firstCover(const QList<ContentItem> &unique)
{
    return unique.isEmpty()
        ? QString()
        : playlist_body::persistableCoverUrl(unique.first()).value_or(QString());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Carries what the two draft methods prepare to the shared writing steps of submitPlaylist.
struct PlaylistAddUseCases::Draft
{
    playlist_body::PlaylistMeta meta = {};
    // Chooses between creating and updating in the cloud; draftForNew relies on this default.
    bool isNew = true;
};

// An own Tidal or Qobuz playlist is saved on its service and ends there. Others are drafted, with
// their mirror made or edited first, then written to the cloud, and the thumbnail goes last.
// `alive.check()` follows each co_await because the object may be gone when the coroutine resumes.
QCoro::Task<ContentItem> PlaylistAddUseCases::submitPlaylist(Submission submission)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QList<ContentItem> tracks
        = submission.tracks.isEmpty() ? submission.added : submission.tracks;
    // Comes before requireSignedIn, so saving a playlist held by Tidal or Qobuz asks for no cloud
    // sign-in.
    if (submission.existing && m_in.serviceSync) {
        QCoro::Task<std::optional<ContentItem>> saving
            = m_in.serviceSync->saveOwnServicePlaylist(*submission.existing, submission.title,
                submission.intro, playlist_records::uniqueByIdentity(tracks));
        std::optional<ContentItem> saved = co_await std::move(saving);
        alive.check();
        // No item means the playlist is not the member's own on a service, and the cloud save
        // below takes over.
        if (saved)
            co_return std::move(*saved);
    }
    const QString token = requireSignedIn().accessToken;
    const QList<ContentItem> unique = playlist_records::uniqueByIdentity(tracks);
    // Serves as the client key of a new playlist without a mirror, and of an existing record that
    // has none.
    const QString timeKey = QString::number(m_in.clock.nowMSecsSinceEpoch());
    QCoro::Task<bool> checking = syncEnabled();
    const bool syncOn = co_await std::move(checking);
    alive.check();

    Draft draft;
    if (submission.existing) {
        QCoro::Task<Draft> drafting = draftForExisting(submission, unique, timeKey, syncOn, token);
        draft = co_await std::move(drafting);
        alive.check();
    } else {
        QCoro::Task<Draft> drafting = draftForNew(submission, unique, timeKey, syncOn);
        draft = co_await std::move(drafting);
        alive.check();
    }
    const playlist_body::PlaylistMeta meta = draft.meta;
    // Kept free of tracks: the writes below add them to copies, and this body becomes the record
    // of the returned item.
    Json body = playlist_body::playlistMetaBody(meta, m_in.clock.now());
    Json trackBodies = playlist_body::playlistTrackBodies(unique, meta.type, connectedDeviceId());
    const bool hasTracks = !trackBodies.empty();

    qint64 id = 0;
    if (draft.isNew) {
        Json created = body;
        if (hasTracks)
            created["tracks"] = std::move(trackBodies);
        // Creating does not go through withRetry, since blindly sending it again could leave two
        // playlists.
        QCoro::Task<qint64> creating = createOnce(std::move(created), token, meta.clientKey);
        id = co_await std::move(creating);
        alive.check();
    } else {
        bool ok = false;
        id = meta.id.value_or(QString()).toLongLong(&ok, 10);
        // The update needs a numeric cloud id: "42" passes, while an empty or non-numeric text
        // stops here before the update is sent.
        if (!ok)
            throw AppError(u"playlist_id_missing"_s);
        Json written = body;
        OrviaPlaylistDioService *service = &m_in.playlists;
        Request request;
        if (hasTracks) {
            written["tracks"] = std::move(trackBodies);
            // The request owns copies of the body and token because withRetry may run it more than
            // once. Repeating it is acceptable after any failure, as it writes the same content to
            // the same id.
            request = [service, written, token] {
                return service->replacePlaylistBulk(written, token);
            };
        } else {
            request = [service, written, token] { return service->updatePlaylist(written, token); };
        }
        QCoro::Task<Json> saving = withRetry(std::move(request), RetryWhen::AnyFailure);
        co_await std::move(saving);
        alive.check();
    }
    // Needs the cloud id, which for a new playlist is known only after the create.
    QCoro::Task<> pushing = pushPlaylistThumbnail(id, meta.cover, token);
    co_await std::move(pushing);
    alive.check();
    m_hints.remember(QString::number(id), unique.size());

    Json raw = std::move(body);
    raw["id"] = id;
    raw["trackCount"] = qint64(unique.size());
    raw["source"] = toStd(meta.type);
    // The item's `id` is the client key, while the cloud id is in `raw` under "id"; idText and
    // deletePlaylists look there first.
    ContentItem saved{.kind = ContentItemKind::playlist,
        .id = meta.clientKey,
        .title = meta.title,
        .subtitle = QString(),
        .imageUrl = meta.cover.isEmpty() ? std::nullopt : std::optional<QString>(meta.cover),
        .raw = std::move(raw)};
    co_return saved;
}

// Touches no member after its one co_await, so it holds no lifetime guard.
QCoro::Task<PlaylistAddUseCases::Draft> PlaylistAddUseCases::draftForNew(
    Submission submission, QList<ContentItem> unique, QString clientKey, bool syncOn)
{
    Draft draft;
    draft.meta = playlist_body::PlaylistMeta{.clientKey = clientKey,
        .intro = submission.intro,
        .share = submission.share,
        .tags = submission.tags,
        .cover = firstCover(unique),
        .title = submission.title,
        .type = submission.type};
    // The mirror is used without a null test, so syncEnabled() must answer false when there is no
    // `serviceSync`. The same holds in draftForExisting.
    if (syncOn) {
        // A mirror that cannot be made ends the save before the cloud has anything.
        QCoro::Task<std::optional<ServicePlaylistLink>> mirroring = m_in.serviceSync->createMirror(
            submission.type, submission.title, submission.intro, unique);
        const std::optional<ServicePlaylistLink> created = co_await std::move(mirroring);
        // The service playlist's id replaces the time key; it is what a later editMirror call gets
        // to find that playlist. A type without a mirror keeps the time key.
        if (created) {
            draft.meta.clientKey = created->clientKey;
            draft.meta.lastUpdate = created->lastUpdate;
        }
    }
    co_return draft;
}

// Settles which record is written, its type, key and cover, and edits the mirror. An error from
// the copy or the mirror leaves this method before submitPlaylist writes the edited playlist.
QCoro::Task<PlaylistAddUseCases::Draft> PlaylistAddUseCases::draftForExisting(
    Submission submission, QList<ContentItem> unique, QString timeKey, bool syncOn, QString token)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    ContentItem base = *submission.existing;
    QString type = submission.type;
    if (playlist_body::needsCopyBeforeAppend(submission.added, type, base)) {
        QCoro::Task<ContentItem> copying = copyToUnited(token, base);
        // From here on `base` is the copy, so the id and client key below are the copy's and the
        // original playlist is not written to.
        base = co_await std::move(copying);
        alive.check();
        type = u"UNITED"_s;
    } else {
        // The type in the stored record takes precedence over the submitted one, which is used
        // only when the record has none.
        type = presentMemberText(base.raw, "type").value_or(type);
    }
    const QString clientKey = presentMemberText(base.raw, "clientKey").value_or(timeKey);
    const QString oldCover = coverOf(base);
    QString cover = firstCover(unique);
    // Falls back from the first track's cover to the old one, then to the old one's relative path,
    // and ends empty if neither can be used.
    if (cover.isEmpty()) {
        cover = playlist_body::isUsablePlaylistCover(oldCover)
            ? oldCover
            : playlist_body::albumArtsRelativePath(oldCover).value_or(QString());
    }
    std::optional<QString> lastUpdate;
    if (syncOn) {
        const std::optional<QString> stored = presentMemberText(base.raw, "lastUpdateDateTime");
        // `added` and the full list both go along, so the service side can append or reorder. With
        // sync off, `lastUpdate` stays empty.
        QCoro::Task<std::optional<QString>> mirroring = m_in.serviceSync->editMirror(
            type, clientKey, submission.title, submission.intro, stored, submission.added, unique);
        lastUpdate = co_await std::move(mirroring);
        alive.check();
    }
    Draft draft;
    draft.isNew = false;
    draft.meta = playlist_body::PlaylistMeta{.clientKey = clientKey,
        .base = base,
        .id = idText(base),
        .intro = submission.intro,
        .share = submission.share,
        .tags = submission.tags,
        .cover = cover,
        .title = submission.title,
        .type = type,
        .lastUpdate = lastUpdate};
    co_return draft;
}

// Has the cloud copy the playlist, finds the copy in the member's list, and rewrites its type to
// "UNITED". The reply may not name the new id, hence a listing before and one after.
QCoro::Task<ContentItem> PlaylistAddUseCases::copyToUnited(QString token, ContentItem playlist)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const qint64 sourceId = requireCloudId(playlist);

    // Must be read before the copy is made; taken later, it would contain the copy and nothing
    // would stand out as new.
    QCoro::Task<QList<ContentItem>> listingBefore = fetchAllPlaylists(0, 100, false);
    const QList<ContentItem> before = co_await std::move(listingBefore);
    alive.check();
    QSet<QString> known;
    for (const ContentItem &item : before)
        known.insert(idText(item));

    QCoro::Task<Json> copying = m_in.playlists.copyPlaylist({sourceId}, token);
    const Json reply = co_await std::move(copying);
    alive.check();
    const std::optional<qint64> newId = replyId(reply);

    QCoro::Task<QList<ContentItem>> listingAfter = fetchAllPlaylists(0, 100, false);
    const QList<ContentItem> after = co_await std::move(listingAfter);
    alive.check();
    std::optional<ContentItem> copy;
    if (newId) {
        const QString wanted = QString::number(*newId);
        for (const ContentItem &item : after) {
            if (idText(item) == wanted) {
                copy = item;
                break;
            }
        }
    }
    // Also reached when the reply named an id the list does not show. With ids 5 and 7 known
    // before and 5, 7 and 9 now, 9 is taken as the copy.
    if (!copy) {
        for (const ContentItem &item : after) {
            if (!known.contains(idText(item))) {
                copy = item;
                break;
            }
        }
    }
    if (!copy)
        throw AppError(u"playlist_copy_not_found"_s);

    // The listed record's id comes first; the reply's id fills in when the record's cannot be read
    // as a number.
    std::optional<qint64> copyId = playlist_body::cloudId(presentMember(copy->raw, "id"));
    if (!copyId)
        copyId = newId;
    Json record = copy->raw;
    // The lists may carry the id as text; the cloud names its playlists by number.
    if (copyId)
        record["id"] = *copyId;
    record["type"] = "UNITED";
    record.erase("source");
    record = playlist_body::sanitizePlaylistWriteBody(std::move(record));
    OrviaPlaylistDioService *service = &m_in.playlists;
    Request request = [service, record, token] { return service->updatePlaylist(record, token); };
    QCoro::Task<Json> updating = withRetry(std::move(request), RetryWhen::AnyFailure);
    co_await std::move(updating);
    alive.check();

    QCoro::Task<> pushing = pushPlaylistThumbnail(copyId, coverOf(*copy), token);
    co_await std::move(pushing);
    alive.check();

    // The listing was read before the update, so its type has to be brought in line with what was
    // just written.
    copy->raw["type"] = "UNITED";
    co_return std::move(*copy);
}

// Returns the first exact match. A failed listing is thrown and not reported as "not found", a
// difference createOnce depends on.
QCoro::Task<std::optional<ContentItem>> PlaylistAddUseCases::findByClientKey(QString clientKey)
{
    QCoro::Task<QList<ContentItem>> listing = fetchAllPlaylists(0, 100, false);
    const QList<ContentItem> playlists = co_await std::move(listing);
    for (const ContentItem &playlist : playlists) {
        if (memberText(playlist.raw, "clientKey") == clientKey)
            co_return playlist;
    }
    co_return std::nullopt;
}

// Creates the playlist and returns its cloud id, resending only when the cloud surely did not get
// the request or a look-up by client key shows nothing stored. That key must therefore be the one
// inside `body`.
QCoro::Task<qint64> PlaylistAddUseCases::createOnce(Json body, QString token, QString clientKey)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    std::exception_ptr failure;
    std::optional<ContentItem> found;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        Json reply;
        bool failed = false;
        try {
            QCoro::Task<Json> creating = m_in.playlists.createPlaylist(body, token);
            reply = co_await std::move(creating);
            alive.check();
        } catch (...) {
            // Repeated in the handler because the check inside the try block may be what threw;
            // that must not be taken for a failed request and retried.
            alive.check();
            failure = std::current_exception();
            failed = true;
        }
        if (!failed) {
            if (const std::optional<qint64> id = replyId(reply))
                co_return *id;
            // Created, but the reply names no id: the list has it under the client key.
            QCoro::Task<std::optional<ContentItem>> finding = findByClientKey(clientKey);
            found = co_await std::move(finding);
            alive.check();
            if (!found)
                throw AppError(u"playlist_not_found_after_create"_s);
            break;
        }
        // Nothing can have been stored, so the next attempt starts without a look-up.
        if (playlist_failures::certainlyNotReceived(failure))
            continue;
        // The cloud may have stored it (a time-out after it was received): sending it again
        // would make a second playlist unless the first is looked for.
        bool lookupFailed = false;
        try {
            QCoro::Task<std::optional<ContentItem>> finding = findByClientKey(clientKey);
            found = co_await std::move(finding);
            alive.check();
        } catch (...) {
            alive.check();
            lookupFailed = true;
        }
        // If the first try times out and the list shows the playlist, its id is returned with no
        // second create. If the look-up itself fails, nobody can tell, so resending stops too.
        // Only a look-up that finds nothing leads to another try.
        if (lookupFailed || found)
            break;
    }
    // With nothing found, at least one attempt has failed and `failure` is set; this relies on
    // `Attempts` being 1 or more, as rethrowing a null pointer is undefined.
    if (!found)
        std::rethrow_exception(failure);
    const std::optional<qint64> id = playlist_body::cloudId(presentMember(found->raw, "id"));
    if (!id)
        throw AppError(u"playlist_id_missing"_s);
    co_return *id;
}

QCoro::Task<bool> PlaylistAddUseCases::deletePlaylists(QList<ContentItem> playlists)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString token = requireSignedIn().accessToken;
    QList<qint64> ids;
    for (const ContentItem &playlist : std::as_const(playlists)) {
        QString text = idText(playlist);
        // The item's own id is a fallback for records without an "id". Text that is no whole
        // number is skipped: " 12 " gives 12, a word gives nothing.
        if (text.isEmpty())
            text = playlist.id;
        bool ok = false;
        const qint64 id = text.trimmed().toLongLong(&ok, 10);
        if (ok)
            ids.append(id);
    }
    // False means no playlist had a usable id and no request was sent; a refused deletion is
    // thrown instead.
    if (ids.isEmpty())
        co_return false;
    QCoro::Task<Json> deleting = m_in.playlists.deletePlaylistMulti(ids, token);
    co_await std::move(deleting);
    alive.check();
    // Starts after the cloud has deleted its side, so a failed deletion leaves the mirrors alone.
    // It is detached, so the caller gets its answer without waiting for the services.
    if (m_in.serviceSync)
        detach(m_in.serviceSync->deleteMirrors(std::move(playlists)), u"playlist.deleteMirrors"_s);
    co_return true;
}

} // namespace orvia
