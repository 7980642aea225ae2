// The playlist sync's copies in either direction, and the cloud playlist's link refreshed after
// a write.
#include "usecases/playlist/playlist_sync_service.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/dtos/queue_artwork.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/qobuz/qobuz_content_dio_service.h"
#include "services/tidal/tidal_content_dio_service.h"
#include "usecases/playlist/playlist_service_failures.h"
#include "usecases/playlist/playlist_service_reads.h"
#include "usecases/playlist/playlist_sync_service_p.h"
#include "usecases/playlist/tidal_index_edits.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace playlist_sync_detail;

// The service playlist's tracks as cloud track records, and whether the read held them all.
struct ServiceTracks
{
    QList<Json> records = {};
    bool complete = true;
};

// One track as the cloud stores it in a playlist, keys in the cloud's order.
Json trackRecord(const QString &title, qsizetype sort, const QString &thumbnail, const char *type,
    const QString &id, const Json &data)
{
    Json record = Json::object();
    record["title"] = title;
    record["sort"] = sort;
    record["favorite"] = false;
    record["star"] = 0;
    record["duration"] = 0;
    record["thumbnailUrl"] = thumbnail;
    record["type"] = type;
    record["clientKey"] = id;
    record["playUrl"] = id;
    record["data"] = data;
    return record;
}

Json mapOr(const Json &object, std::string_view key)
{
    const Json *value = presentObjectMember(object, key);
    return value ? *value : Json::object();
}

// The first track of N is sorted N, the last 1, so the cloud's descending order is the
// service's order.
void sortRecords(QList<Json> &records)
{
    const qsizetype count = records.size();
    for (qsizetype i = 0; i < count; ++i)
        records[i]["sort"] = count - i;
}

[[noreturn]] void refuseSignedOut(const QString &what)
{
    Logging::w(u"[playlist-sync] refused: no sign-in for "_s + what);
    throw AppError(PlaylistSyncService::SignedOutKey);
}

QCoro::Task<ServiceTracks> bugsTracksAll(StatePtr state, QString key)
{
    const std::optional<BugsCaller> caller = bugsCaller(*state);
    if (!caller)
        refuseSignedOut(u"Bugs"_s);
    const QList<Json> entries = co_await bugsPlaylistEntries(state->in.services.bugs, *caller, key);
    ServiceTracks read;
    for (const Json &track : entries) {
        const Json image = mapOr(mapOr(track, "album"), "image");
        const QString thumbnail = memberText(image, "url") + u"500"_s + memberText(image, "path");
        read.records.append(trackRecord(memberText(track, "track_title"), 0, thumbnail, "BUGS",
            memberText(track, "track_id"), track));
    }
    co_return read;
}

QCoro::Task<ServiceTracks> tidalTracksAll(StatePtr state, QString key)
{
    const std::optional<TidalUser> user = tidalLogin(*state);
    if (!user)
        refuseSignedOut(u"TIDAL"_s);
    const QString kind = u"playlists"_s;
    const TidalItemList list = co_await state->in.services.tidal.playlistItems(
        key, kind, user->countryCode, user->authToken);
    ServiceTracks read{.records = {}, .complete = !list.truncated};
    for (const Json &entry : list.items) {
        const Json *item = presentMember(entry, "item");
        const Json &track = item && item->is_object() ? *item : entry;
        const QString thumbnail
            = queue_artwork::tidalImage(presentMember(mapOr(track, "album"), "cover"));
        read.records.append(trackRecord(
            memberText(track, "title"), 0, thumbnail, "TIDAL", memberText(track, "id"), track));
    }
    co_return read;
}

void appendQobuzTracks(QList<Json> &maps, const Json &detail)
{
    const Json *items = presentMember(mapOr(detail, "tracks"), "items");
    if (!items || !items->is_array())
        return;
    for (const Json &entry : *items) {
        if (entry.is_object())
            maps.append(entry);
    }
}

QCoro::Task<ServiceTracks> qobuzTracksAll(StatePtr state, QString key)
{
    const QString token = qobuzToken(*state);
    if (token.isEmpty())
        refuseSignedOut(u"Qobuz"_s);
    QobuzContentDioService &qobuz = state->in.services.qobuz;
    const QString extra = u"tracks"_s;
    const Json first
        = co_await qobuz.playlistDetail(token, key, extra, PlaylistSyncService::QobuzReadPage, 0);
    const qint64 total = integerPartOrDecimalText(presentMember(first, "tracks_count")).value_or(0);
    QList<Json> maps;
    appendQobuzTracks(maps, first);
    bool complete = true;
    while (maps.size() < total) {
        const qsizetype before = maps.size();
        const Json page = co_await qobuz.playlistDetail(
            token, key, extra, PlaylistSyncService::QobuzReadPage, int(before));
        appendQobuzTracks(maps, page);
        if (maps.size() == before) {
            complete = false;
            break;
        }
    }
    ServiceTracks read{.records = {}, .complete = complete};
    for (const Json &track : std::as_const(maps)) {
        read.records.append(trackRecord(memberText(track, "title"), 0,
            memberText(mapOr(mapOr(track, "album"), "image"), "small"), "QOBUZ",
            memberText(track, "id"), track));
    }
    co_return read;
}

QCoro::Task<ServiceTracks> fetchThirdPartyTracks(StatePtr state, PlaylistSyncSnapshot snapshot)
{
    const QString key = playlistSyncClientKey(snapshot);
    ServiceTracks read;
    switch (snapshot.provider) {
    case PlaylistSyncProvider::bugs:
        read = co_await bugsTracksAll(state, key);
        break;
    case PlaylistSyncProvider::tidal:
        read = co_await tidalTracksAll(state, key);
        break;
    case PlaylistSyncProvider::qobuz:
        read = co_await qobuzTracksAll(state, key);
        break;
    }
    sortRecords(read.records);
    co_return read;
}

QCoro::Task<QString> syncThirdToOrvia(
    StatePtr state, ContentItem item, PlaylistSyncSnapshot snapshot)
{
    const ServiceTracks read = co_await fetchThirdPartyTracks(state, snapshot);
    if (!read.complete)
        refuseCut(snapshot.displayName + u" read"_s);
    const std::optional<qint64> id = memberPlaylistNumber(item);
    if (!id)
        throw AppError(u"invalid_orvia_id"_s);
    const QString title = playlistSyncServiceTitle(snapshot);
    Json tracks = Json::array();
    for (const Json &record : read.records)
        tracks.push_back(record);
    Json body = Json::object();
    body["id"] = *id;
    body["title"] = title.isEmpty() ? item.title : title;
    body["comment"] = memberText(item.raw, "comment");
    body["type"] = memberText(item.raw, "type");
    body["share"] = memberText(item.raw, "share");
    body["isOrvia"] = true;
    body["favorite"] = false;
    body["lastUpdateDateTime"] = snapshot.lastUpdate;
    body["clientKey"] = playlistSyncClientKey(snapshot);
    body["tracks"] = std::move(tracks);
    const QString token = cloudToken(*state);
    if (token.isEmpty())
        throw AppError(u"no_orvia_token"_s);
    OrviaPlaylistDioService &cloud = state->in.services.cloud;
    QCoro::Task<Json> replacing = cloud.replacePlaylistBulk(std::move(body), token);
    co_await std::move(replacing);
    const QString thumbnail = playlistThumbnail(snapshot, read.records);
    if (!thumbnail.isEmpty()) {
        try {
            QCoro::Task<Json> picturing = cloud.updatePlaylistThumbnail(*id, thumbnail, token);
            co_await std::move(picturing);
        } catch (const std::exception &error) {
            Logging::w(u"[playlist-sync] thumbnail update failed: "_s, Logging::describe(error));
        }
    }
    co_return snapshot.lastUpdate;
}

void throwIfBugsMissing(const Json &answer)
{
    if (memberText(answer, "ret_code") == u"2"_s)
        throw playlist_failures::ServiceRefusal(u"BUGS"_s, answer);
}

QCoro::Task<> orviaToTidal(
    StatePtr state, ContentItem item, PlaylistSyncSnapshot snapshot, QList<Json> tracks)
{
    const std::optional<TidalUser> user = tidalLogin(*state);
    const QString uuid = memberText(item.raw, "clientKey");
    if (!user || uuid.isEmpty())
        refuseSignedOut(u"TIDAL"_s);
    const QStringList ids = cloudClientKeys(tracks, u"TIDAL"_s);
    refuseOver(ids.size(), PlaylistSyncService::TidalMaxIds, u"the TIDAL copy"_s);
    TidalContentDioService &tidal = state->in.services.tidal;
    const QString description = memberText(item.raw, "comment");
    const int status
        = co_await tidal.updatePlaylist(description, uuid, item.title, user->authToken);
    // Adding to a playlist whose old items could not be cleared would leave both lists in it.
    if (status != 200)
        throw playlist_failures::ServiceRefusal(u"TIDAL"_s, Json{{"status", status}}, status);
    const qint64 count
        = integerPartOrDecimalText(presentMember(snapshot.raw, "numberOfTracks")).value_or(0)
        + integerPartOrDecimalText(presentMember(snapshot.raw, "numberOfVideos")).value_or(0);
    if (count > 0) {
        QStringList positions;
        for (qint64 i = 0; i < count; ++i)
            positions.append(QString::number(i));
        QCoro::Task<> clearing
            = tidal.deletePlaylistItems(positions.join(u','), uuid, user->authToken);
        co_await std::move(clearing);
    }
    const QList<TidalAddBatch> batches = tidalAddBatches(ids, 0, PlaylistSyncService::TidalBatch);
    for (const TidalAddBatch &batch : batches) {
        QCoro::Task<Json> adding
            = tidal.addPlaylistItems(batch.itemIds, uuid, user->authToken, batch.toIndex);
        co_await std::move(adding);
    }
}

QCoro::Task<> orviaToQobuz(StatePtr state, ContentItem item, QList<Json> tracks)
{
    const QString token = qobuzToken(*state);
    const QString playlistId = memberText(item.raw, "clientKey");
    if (token.isEmpty() || playlistId.isEmpty())
        refuseSignedOut(u"Qobuz"_s);
    const QStringList keys = cloudClientKeys(tracks);
    refuseOver(keys.size(), PlaylistSyncService::QobuzMaxIds, u"the Qobuz copy"_s);
    QobuzContentDioService &qobuz = state->in.services.qobuz;
    // The first request always goes: with no tracks its empty list clears the playlist, which
    // is what copying an empty cloud playlist means.
    const std::optional<QString> first = keys.mid(0, PlaylistSyncService::QobuzBatch).join(u',');
    const QString description = memberText(item.raw, "comment");
    QCoro::Task<Json> replacing
        = qobuz.updatePlaylist(token, description, item.title, playlistId, first);
    co_await std::move(replacing);
    for (qsizetype from = PlaylistSyncService::QobuzBatch; from < keys.size();
         from += PlaylistSyncService::QobuzBatch) {
        const QString batch = keys.mid(from, PlaylistSyncService::QobuzBatch).join(u',');
        QCoro::Task<Json> adding = qobuz.editPlaylistTracks(token, playlistId, batch);
        co_await std::move(adding);
    }
}

QCoro::Task<> orviaToBugs(StatePtr state, ContentItem item, QList<Json> tracks)
{
    const std::optional<BugsCaller> caller = bugsCaller(*state);
    const QString key = memberText(item.raw, "clientKey");
    const std::optional<qint64> playlistId = parseIntegerText(key);
    if (!caller || !playlistId)
        refuseSignedOut(u"Bugs"_s);
    const QList<qint64> ids = cloudIntegerKeys(tracks);
    refuseOver(ids.size(), PlaylistSyncService::BugsMaxIds, u"the Bugs copy"_s);
    BugsContentDioService &bugs = state->in.services.bugs;
    const Json edited = co_await bugs.editMyAlbum(*caller, *playlistId, item.title);
    throwIfBugsMissing(edited);
    const QList<qint64> entries = co_await bugsPlaylistEntryIds(bugs, *caller, key);
    if (!entries.isEmpty()) {
        const Json removed = co_await bugs.deleteMyAlbumTracks(*caller, *playlistId, entries);
        throwIfBugsMissing(removed);
    }
    if (!ids.isEmpty()) {
        const Json added = co_await bugs.addMyAlbumTracks(*caller, *playlistId, ids);
        throwIfBugsMissing(added);
    }
}

QCoro::Task<> syncOrviaToThird(StatePtr state, ContentItem item, PlaylistSyncSnapshot snapshot)
{
    const QList<Json> tracks = co_await completeOrviaTracks(state, item);
    switch (snapshot.provider) {
    case PlaylistSyncProvider::bugs: {
        QCoro::Task<> copying = orviaToBugs(state, item, tracks);
        co_await std::move(copying);
        break;
    }
    case PlaylistSyncProvider::tidal: {
        QCoro::Task<> copying = orviaToTidal(state, item, snapshot, tracks);
        co_await std::move(copying);
        break;
    }
    case PlaylistSyncProvider::qobuz: {
        QCoro::Task<> copying = orviaToQobuz(state, item, tracks);
        co_await std::move(copying);
        break;
    }
    }
    QCoro::Task<> pausing = state->in.clock.delay(PlaylistSyncService::SettlePause);
    co_await std::move(pausing);
}

QCoro::Task<std::optional<QString>> syncDirectionOf(
    StatePtr state, ContentItem item, PlaylistSyncSnapshot snapshot, bool fromService)
{
    if (fromService)
        co_return co_await syncThirdToOrvia(state, item, snapshot);
    QCoro::Task<> copying = syncOrviaToThird(state, item, snapshot);
    co_await std::move(copying);
    const std::optional<QString> storedKey;
    co_return co_await refreshOrviaTimestamp(state, item, snapshot.provider, storedKey);
}

} // namespace ORVIA_UNIT
} // namespace

namespace playlist_sync_detail {

QCoro::Task<QList<Json>> completeOrviaTracks(StatePtr state, ContentItem item)
{
    const CloudTracks read = co_await orviaTracksAll(state, item);
    if (!read.complete)
        refuseCut(u"the cloud read"_s);
    co_return read.tracks;
}

QCoro::Task<std::optional<QString>> refreshOrviaTimestamp(StatePtr state, ContentItem item,
    PlaylistSyncProvider provider, std::optional<QString> clientKey)
{
    const QString key = clientKey.value_or(memberText(item.raw, "clientKey"));
    const ThirdPartyRead read = co_await fetchThirdParty(state, provider, key);
    if (!read.snapshot)
        co_return std::nullopt;
    const PlaylistSyncSnapshot &snapshot = *read.snapshot;
    const QString token = cloudToken(*state);
    const std::optional<qint64> id = memberPlaylistNumber(item);
    if (token.isEmpty() || !id)
        co_return snapshot.lastUpdate;
    try {
        Json body = item.raw.is_object() ? item.raw : Json::object();
        body.erase("source");
        body.erase("PLAY_TAG");
        body["id"] = *id;
        body["clientKey"] = playlistSyncClientKey(snapshot);
        body["title"] = item.title;
        body["isOrvia"] = true;
        body["lastUpdateDateTime"] = snapshot.lastUpdate;
        OrviaPlaylistDioService &cloud = state->in.services.cloud;
        QCoro::Task<Json> updating = cloud.updatePlaylist(std::move(body), token);
        co_await std::move(updating);
        const QString thumbnail = firstThumbnail(
            {presentMemberText(item.raw, "thumbnailUrl"), presentMemberText(item.raw, "thumbnail"),
                item.imageUrl, playlistThumbnail(snapshot, {})});
        if (!thumbnail.isEmpty()) {
            QCoro::Task<Json> picturing = cloud.updatePlaylistThumbnail(*id, thumbnail, token);
            co_await std::move(picturing);
        }
    } catch (const std::exception &error) {
        Logging::w(u"[playlist-sync] cloud link not refreshed"_s, Logging::describe(error));
    }
    co_return snapshot.lastUpdate;
}

} // namespace playlist_sync_detail

QCoro::Task<std::optional<QString>> PlaylistSyncService::syncDirection(
    ContentItem item, PlaylistSyncSnapshot snapshot, bool fromService)
{
    return ORVIA_UNIT::syncDirectionOf(m_state, std::move(item), std::move(snapshot), fromService);
}

} // namespace orvia
