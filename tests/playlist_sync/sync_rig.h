#pragma once

#include "mirror_rig.h"

#include "core/clock.h"
#include "usecases/playlist/playlist_sync_service.h"

#include <QList>

#include <chrono>

namespace orvia::test::sync_rig {

using namespace Qt::Literals::StringLiterals;
using namespace mirror_rig;

// The system clock, except that the sync's settling pauses are written down and taken at once,
// so the copies against the fakes run without sleeping. Every other timer keeps its real delay.
class PauseClock final : public Clock
{
public:
    [[nodiscard]] QDateTime now() const override { return m_system.now(); }
    [[nodiscard]] std::chrono::milliseconds monotonicNow() const override
    {
        return m_system.monotonicNow();
    }
    [[nodiscard]] TimerHandle singleShot(
        std::chrono::milliseconds delay, QObject *context, Callback callback) override
    {
        if (delay == PlaylistSyncService::SettlePause) {
            pauses.append(delay);
            delay = std::chrono::milliseconds(0);
        }
        return m_system.singleShot(delay, context, std::move(callback));
    }
    [[nodiscard]] TimerHandle periodic(
        std::chrono::milliseconds interval, QObject *context, Callback callback) override
    {
        return m_system.periodic(interval, context, std::move(callback));
    }

    QList<std::chrono::milliseconds> pauses;

private:
    SystemClock m_system;
};

// A cloud track record of `type` with the service key `key`.
inline Json cloudTrack(const QString &type, const QString &key)
{
    return Json{{"title", toStd(u"Track "_s + key)}, {"type", toStd(type)},
        {"clientKey", toStd(key)}, {"playUrl", toStd(key)}};
}
inline Json cloudTracks(const QString &type, int first, int count)
{
    Json tracks = Json::array();
    for (int i = 0; i < count; ++i)
        tracks.push_back(cloudTrack(type, QString::number(first + i)));
    return tracks;
}

// The member's cloud playlists (ids from 9001 on) linked to service playlists, the detail page
// header of each, and the sync service over the fakes, signed in to every service.
struct SyncRig : MirrorRig
{
    SyncRig()
        : service(PlaylistSyncService::Inputs{.services = {.cloud = services->orviaPlaylist,
                                                  .qobuz = services->qobuzContent,
                                                  .tidal = services->tidalContent,
                                                  .bugs = services->bugsContent},
            .clock = clock,
            .cloudToken = [this] { return memberToken; },
            .qobuzToken = [this] { return qobuzToken; },
            .tidalUser = [this] { return tidalUser; },
            .bugsToken = [this] { return bugsToken; },
            .bugsDeviceId = [this] { return bugsDeviceId; }})
    {
        cloudMemberId = QString::number(cloud.account(u"mina@example.invalid"_s)->id);
    }

    // Adds a cloud playlist of `type` linked to `clientKey`, holding `tracks`; gives its
    // header as the detail page has it.
    ContentItem addCloudPlaylist(const QString &type, const QString &clientKey,
        const QString &lastUpdate, Json tracks = Json::array())
    {
        const qint64 id = 9001 + qint64(cloud.playlists().size());
        Json record{{"id", id}, {"title", "Cloud list"}, {"comment", "for the car"},
            {"share", "ALL"}, {"isOrvia", true}, {"type", toStd(type)},
            {"clientKey", toStd(clientKey)}, {"lastUpdateDateTime", toStd(lastUpdate)},
            {"ownerId", toStd(cloudMemberId)}, {"trackCount", tracks.size()}};
        Json stored = record;
        stored["tracks"] = std::move(tracks);
        cloud.playlists().push_back(std::move(stored));
        record["source"] = "ORVIA";
        return ContentItem{.kind = ContentItemKind::playlist,
            .id = QString::number(id),
            .title = u"Cloud list"_s,
            .subtitle = {},
            .imageUrl = {},
            .raw = std::move(record)};
    }
    // The cloud's record of the playlist `header` stands for; null when it is gone.
    [[nodiscard]] Json *cloudRecord(const ContentItem &header)
    {
        for (Json &playlist : cloud.playlists()) {
            if (lenientTextForm(playlist["id"]) == header.id)
                return &playlist;
        }
        return nullptr;
    }
    // A Tidal playlist `uuid` of `count` tracks (ids 1000 on) last updated at `stamp`.
    void addTidalPlaylist(const QString &uuid, int count, const QString &stamp)
    {
        tidal.addPlaylist(uuid, u"  Road trip  "_s, count);
        tidal.playlists()[uuid]["lastUpdated"] = toStd(stamp);
    }
    // A Bugs playlist `id` of the catalogue tracks `trackIds`, last updated at `stamp`.
    void addBugsPlaylist(qint64 id, const QList<qint64> &trackIds, const QString &stamp)
    {
        bugs.seedTracks(20);
        Json ids = Json::array();
        for (const qint64 track : trackIds)
            ids.push_back(track);
        bugs.myAlbums().push_back(
            Json{{"playlist_id", id}, {"title", "Bugs list"}, {"track_ids", std::move(ids)},
                {"upd_dt", toStd(stamp)}, {"track_count", trackIds.size()}});
    }

    PauseClock clock;
    QString cloudMemberId;
    PlaylistSyncService service;
};

} // namespace orvia::test::sync_rig
