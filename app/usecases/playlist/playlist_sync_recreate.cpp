// The playlist sync's answers to a service playlist that is gone: the service playlist made
// again from the cloud one, or the cloud playlist deleted.
#include "usecases/playlist/playlist_sync_service.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "usecases/playlist/playlist_service_ids.h"
#include "usecases/playlist/playlist_sync_service_p.h"
#include "usecases/playlist/tidal_index_edits.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace playlist_sync_detail;

QCoro::Task<std::optional<QString>> recreateBugs(
    StatePtr state, ContentItem item, QList<Json> tracks)
{
    const std::optional<BugsCaller> caller = bugsCaller(*state);
    if (!caller)
        co_return std::nullopt;
    const QList<qint64> ids = cloudIntegerKeys(tracks);
    refuseOver(ids.size(), PlaylistSyncService::BugsMaxIds, u"the new Bugs playlist"_s);
    const Json answer = co_await state->in.services.bugs.createMyAlbum(*caller, item.title, ids);
    const QString id = bugsCreatedPlaylistId(answer);
    if (id.isEmpty()) {
        Logging::w(u"[playlist-sync] bugs create missing id: "_s + fromStd(answer.dump()));
        co_return std::nullopt;
    }
    co_return id;
}

QCoro::Task<std::optional<QString>> recreateTidal(
    StatePtr state, ContentItem item, QList<Json> tracks)
{
    const std::optional<TidalUser> user = tidalLogin(*state);
    if (!user)
        co_return std::nullopt;
    const qint64 userId = user->userId != 0 ? user->userId : tidalUserIdFromToken(user->authToken);
    if (userId == 0)
        co_return std::nullopt;
    const QStringList ids = cloudClientKeys(tracks, u"TIDAL"_s);
    refuseOver(ids.size(), PlaylistSyncService::TidalMaxIds, u"the new TIDAL playlist"_s);
    TidalContentDioService &tidal = state->in.services.tidal;
    const QString description = memberText(item.raw, "comment");
    const Json answer = co_await tidal.createUserPlaylist(
        user->countryCode, description, item.title, user->authToken, userId);
    const QString uuid = TidalContentDioService::tidalPlaylistId(answer);
    if (uuid.isEmpty()) {
        Logging::w(u"[playlist-sync] tidal create missing uuid: "_s + fromStd(answer.dump()));
        co_return std::nullopt;
    }
    // A batch that fails is left out; the next goes where the ones added so far end, so the
    // order of the rest is kept.
    int added = 0;
    const QList<TidalAddBatch> batches = tidalAddBatches(ids, 0, PlaylistSyncService::TidalBatch);
    for (const TidalAddBatch &batch : batches) {
        try {
            QCoro::Task<Json> adding
                = tidal.addPlaylistItems(batch.itemIds, uuid, user->authToken, added);
            co_await std::move(adding);
            added += int(batch.itemIds.count(u',') + 1);
        } catch (const std::exception &error) {
            Logging::w(u"[playlist-sync] tidal batch not added"_s, Logging::describe(error));
        }
    }
    co_return uuid;
}

QCoro::Task<std::optional<QString>> recreateQobuz(
    StatePtr state, ContentItem item, QList<Json> tracks)
{
    const QString token = qobuzToken(*state);
    if (token.isEmpty())
        co_return std::nullopt;
    const QStringList keys = cloudClientKeys(tracks);
    refuseOver(keys.size(), PlaylistSyncService::QobuzMaxIds, u"the new Qobuz playlist"_s);
    QobuzContentDioService &qobuz = state->in.services.qobuz;
    const QString description = memberText(item.raw, "comment");
    const Json answer = co_await qobuz.createPlaylist(token, description, item.title);
    const QString id = memberText(answer, "id").trimmed();
    if (id.isEmpty())
        co_return std::nullopt;
    for (qsizetype from = 0; from < keys.size(); from += PlaylistSyncService::QobuzBatch) {
        const QString batch = keys.mid(from, PlaylistSyncService::QobuzBatch).join(u',');
        try {
            QCoro::Task<Json> adding = qobuz.editPlaylistTracks(token, id, batch);
            co_await std::move(adding);
        } catch (const std::exception &error) {
            Logging::w(u"[playlist-sync] qobuz batch not added"_s, Logging::describe(error));
        }
    }
    co_return id;
}

QCoro::Task<std::optional<QString>> recreateThirdParty(
    StatePtr state, ContentItem item, PlaylistSyncProvider provider)
{
    const QList<Json> tracks = co_await completeOrviaTracks(state, item);
    switch (provider) {
    case PlaylistSyncProvider::bugs:
        co_return co_await recreateBugs(state, item, tracks);
    case PlaylistSyncProvider::tidal:
        co_return co_await recreateTidal(state, item, tracks);
    case PlaylistSyncProvider::qobuz:
        break;
    }
    co_return co_await recreateQobuz(state, item, tracks);
}

QCoro::Task<> deleteOrviaPlaylist(StatePtr state, ContentItem item)
{
    const QString token = cloudToken(*state);
    const std::optional<qint64> id = memberPlaylistNumber(item);
    if (token.isEmpty() || !id)
        throw AppError(u"delete_failed"_s);
    const QList<qint64> ids{*id};
    QCoro::Task<Json> deleting = state->in.services.cloud.deletePlaylist(ids, token);
    co_await std::move(deleting);
}

QCoro::Task<std::optional<QString>> recreateOrDelete(
    StatePtr state, PlaylistSyncProvider provider, bool recreate, ContentItem item)
{
    if (!recreate) {
        QCoro::Task<> deleting = deleteOrviaPlaylist(state, item);
        co_await std::move(deleting);
        co_return std::nullopt;
    }
    const std::optional<QString> created = co_await recreateThirdParty(state, item, provider);
    if (!created || created->isEmpty())
        throw AppError(u"recreate_failed:"_s + playlistSyncProviderName(provider));
    QCoro::Task<> pausing = state->in.clock.delay(PlaylistSyncService::SettlePause);
    co_await std::move(pausing);
    co_return co_await refreshOrviaTimestamp(state, item, provider, created);
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<std::optional<QString>> PlaylistSyncService::recreateThirdPartyOrDeleteOrvia(
    PlaylistSyncProvider provider, bool recreate, ContentItem item)
{
    return ORVIA_UNIT::recreateOrDelete(m_state, provider, recreate, std::move(item));
}

} // namespace orvia
