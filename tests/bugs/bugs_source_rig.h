/*
 * Builds a `BugsSource` whose surroundings are all under the test's control: Bugs and the streamer
 * are fakes reached over HTTP, while the user, the device, the playback target and the cloud are
 * callbacks into `PlayRig`. The callbacks read the rig's fields when they are called, so a test
 * can change a field between two actions and the source sees the new value. What the source asks
 * of the cloud is recorded in lists, and what it sends to the streamer is read back from the
 * fake's requests.
 */
#pragma once

#include "bugs_test_support.h"
#include "test_registry.h"

#include "core/busy_controller.h"
#include "core/device_connection.h"
#include "core/lenient_json.h"
#include "sources/bugs/bugs_source.h"
#include "usecases/local_playback_engine.h"

#include <QTest>

namespace orvia::test::bugs_source_rig {

using namespace Qt::Literals::StringLiterals;
using namespace bugs_test_support;

inline const QString TrackQueue = u"/bugs_set_queue"_s;
inline const QString VideoQueue = u"/bugs_set_queue.video"_s;
// The 501 is the id of the playlist that the `PlayRig` constructor adds; the two must change
// together.
inline const QString MyAlbumTracks = u"/open/5/myalbum/501/track"_s;

// `raw` is JSON written with single quotes, which `sq` makes parseable. Malformed text throws
// while the test is being set up.
inline ContentItem itemOf(
    ContentItemKind kind, const QString &id, const char *raw, const QString &title = {})
{
    return ContentItem{.kind = kind,
        .id = id,
        .title = title,
        .subtitle = {},
        .imageUrl = {},
        .raw = Json::parse(sq(raw).toStdString())};
}

// A track as Bugs would list it, with its title made from the id: 7 gives `Song 7`. The other
// fields are the same for every track, so tests should tell tracks apart by id or title.
inline Json trackMap(int id, Json bitrates)
{
    Json track = Json::object();
    track["track_id"] = id;
    track["track_title"] = "Song " + std::to_string(id);
    track["len"] = "03:20";
    track["artists"] = Json::array({Json{{"artist_nm", "Singer"}}});
    track["album"] = Json{
        {"title", "Album"}, {"image", Json{{"url", "https://img.invalid/"}, {"path", "/a.jpg"}}}};
    // Null leaves the key out altogether, while an empty array is kept as an empty list, so a test
    // can ask for either case.
    if (!bitrates.is_null())
        track["bitrates"] = std::move(bitrates);
    return track;
}

// The Bugs source over the fake Bugs and the fake streamer, signed in as Mina.
struct PlayRig
{
    // The callbacks capture `this`, so a rig must stay where it was built and not be copied or
    // moved. They are handed over before the body below fills in `connection` and `user`, which
    // works because they read those only when called.
    PlayRig()
        : source({.currentUser = [this] { return user; },
            .busy = busy,
            .device = [this] { return connection; },
            .sessionCheck = [this](QString) { return countCheck(); },
            .localEngine = engine,
            .playbackTarget = [this] { return target; },
            .memberToken = [] { return std::optional<QString>(u"member"_s); },
            .localDeviceId = [this] { return r.preferences->getOrCreateLocalPlaybackDeviceId(); },
            .services = {.content = r.services.bugsContent, .play = r.services.bugsPlay},
            .cloud = {.tracksPage =
                          [this](BugsSource::CloudPlaylists::PageRequest request) {
                              return cloudPage(std::move(request));
                          },
                .memberTrack =
                    [this](QString id, QString member) {
                        return cloudMemberTrack(std::move(id), std::move(member));
                    },
                .sharedPlaylist = [this](QString id) { return cloudPlaylist(std::move(id)); },
                .shareLink
                = [this](ContentItem, QString param) { return cloudShareLink(std::move(param)); }}})
    {
        connection = DeviceConnection{.ip = r.streamer.host(), .orviaToken = u"tok-12345678"_s};
        FakeBugs::Member &member = r.bugs.addMember(u"Mina"_s, u"code-1"_s);
        // The user is set only if the exchange succeeds, and its token is read from the member
        // afterwards. Otherwise `user` stays empty and the source sees nobody signed in.
        if (run(r.services.bugsAuth.exchangeToken(u"code-1"_s)).value)
            user = BugsUser{.accessToken = member.accessToken};
        // The `{}` passed as bit rates becomes a null value, so these three tracks have no
        // `bitrates` key.
        r.bugs.setAlbumTracks(
            u"70"_s, Json::array({trackMap(1, {}), trackMap(2, {}), trackMap(3, {})}));
        Json ids = Json::array();
        for (int id = 1; id <= 45; ++id)
            ids.push_back(id);
        r.bugs.myAlbums().push_back(
            Json{{"playlist_id", 501}, {"title", "Mine"}, {"track_ids", ids}});
    }

    // Finishes at once and never fails, so a test sees how often the source checks the session
    // without the check changing anything.
    QCoro::Task<> countCheck()
    {
        ++sessionChecks;
        co_return;
    }
    // A cloud playlist of `cloudTotal` tracks, its total told when `cloudTellsTotal`.
    QCoro::Task<ContentPage> cloudPage(BugsSource::CloudPlaylists::PageRequest request)
    {
        // Recorded before the page is built, so a request past the end is seen too. With
        // `cloudTotal` 150, offset 100 and limit 100, the loop ends at 150 and the page holds the
        // 50 tracks with ids 101 to 150; offset 150 gives an empty page.
        cloudOffsets.append(request.offset);
        ContentPage page;
        for (int i = request.offset; i < qMin(cloudTotal, request.offset + request.limit); ++i)
            page.items.append(ContentItem{.kind = ContentItemKind::track,
                .id = QString::number(i + 1),
                .title = {},
                .subtitle = {},
                .imageUrl = {},
                .raw = Json{{"track_id", i + 1}, {"source", "BUGS"}}});
        if (cloudTellsTotal)
            page.total = cloudTotal;
        co_return page;
    }

    // The cloud's record of one track, as cloudTrack answers it.
    QCoro::Task<Json> cloudMemberTrack(QString id, QString member)
    {
        // Stored as id and member token in one string, for example `7/member`, so one comparison
        // checks both.
        cloudTrackAsks.append(id + u'/' + member);
        co_return cloudTrack;
    }

    // Notes the id and finds no playlist, whatever is asked.
    QCoro::Task<std::optional<ContentItem>> cloudPlaylist(QString id)
    {
        cloudPlaylistAsks.append(id);
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> cloudShareLink(QString param)
    {
        shareParams.append(param);
        co_return u"https://share.invalid/x"_s;
    }

    // In the order the streamer received them. A body that isn't JSON becomes a null entry, so the
    // length always equals the number of requests.
    [[nodiscard]] QList<Json> bodiesTo(const QString &path) const
    {
        QList<Json> bodies;
        for (const FakeStreamerRequest &request : r.streamer.requestsTo(path))
            bodies.append(request.json().value_or(Json()));
        return bodies;
    }
    // Tracks and videos go to separate paths, so both are added to tell that nothing was queued at
    // all.
    [[nodiscard]] int queueSends() const
    {
        return int(bodiesTo(TrackQueue).size() + bodiesTo(VideoQueue).size());
    }

    BugsRig r;
    BusyController busy{Clock::instance()};
    LocalPlaybackEngine engine;
    DeviceConnection connection;
    PlaybackTarget target = PlaybackTarget::RemoteDevice;
    std::optional<BugsUser> user;
    int sessionChecks = 0;
    int cloudTotal = 0;
    bool cloudTellsTotal = true;
    QList<int> cloudOffsets;
    Json cloudTrack = Json::object();
    QStringList cloudTrackAsks;
    QStringList cloudPlaylistAsks;
    QStringList shareParams;
    // Declared last so that it is built after the members it refers to and destroyed before them.
    BugsSource source;
};

} // namespace orvia::test::bugs_source_rig
