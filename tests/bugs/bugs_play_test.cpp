/*
 * Checks how BugsSource turns items into playback: one queue post to the streamer, or a list of
 * stream links in the local engine when this computer is the target. Most tests set up a PlayRig
 * first, with its connection, target and scripted answers, then make their calls and read what the
 * rig recorded: queue bodies, session checks, requests and the engine's tracks. These records
 * build up within a test, so a count taken after several calls covers them together. Refusals are
 * recognised by their error key.
 */
#include "app_error_key.h"
#include "bugs_source_rig.h"
#include "captured_log.h"
#include "test_registry.h"

#include "core/busy_controller.h"
#include "core/device_connection.h"
#include "core/lenient_json.h"
#include "services/network_log/network_log.h"
#include "sources/bugs/bugs_source.h"
#include "usecases/local_playback_engine.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace bugs_test_support;
using namespace bugs_source_rig;

class BugsPlayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The titles column holds what the queue body must show, not what the raw map says. In these
    // rows replace travels as playType 12, lastAdd as 13, directAdd as 15 and nextAdd as 16.
    void oneItemBecomesAQueue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("shuffle");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("playType");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("envelope");

        QTest::addRow("a track, shuffled")
            << int(ContentItemKind::track) << sq("{'track_id':3,'track_title':'x','source':'BUGS'}")
            << int(QueuePlayMode::replace) << true << TrackQueue << 12 << QStringList{u"Shown"_s}
            << false;
        // The entry must lose its source and carry the item's title, Shown, in place of inner.
        QTest::addRow("a cloud track wrapping the Bugs map")
            << int(ContentItemKind::track)
            << sq("{'source':'ORVIA','data':{'track_id':4,'source':'X','title':'inner'}}")
            << int(QueuePlayMode::lastAdd) << false << TrackQueue << 13 << QStringList{u"Shown"_s}
            << false;
        QTest::addRow("an album") << int(ContentItemKind::album)
                                  << sq("{'album_id':70,'source':'BUGS'}")
                                  << int(QueuePlayMode::directAdd) << false << TrackQueue << 15
                                  << QStringList{u"Song 1"_s, u"Song 2"_s, u"Song 3"_s} << false;
        QTest::addRow("a music video")
            << int(ContentItemKind::video) << sq("{'mv_id':6,'source':'BUGS'}")
            << int(QueuePlayMode::nextAdd) << false << VideoQueue << 16 << QStringList{u"Shown"_s}
            << false;
        QStringList mine;
        for (int id = 1; id <= 45; ++id)
            mine.append(u"Track "_s + QString::number(id));
        // The 45 tracks go out in one body, which has a playlist member where the other rows have
        // currentPosition.
        QTest::addRow("a member playlist, page after page")
            << int(ContentItemKind::playlist) << sq("{'playlist_id':501,'source':'BUGS'}")
            << int(QueuePlayMode::replace) << false << TrackQueue << 12 << mine << true;
    }
    void oneItemBecomesAQueue()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, raw);
        QFETCH(int, mode);
        QFETCH(bool, shuffle);
        QFETCH(QString, path);
        QFETCH(int, playType);
        QFETCH(QStringList, titles);
        QFETCH(bool, envelope);
        PlayRig s;
        QVERIFY(s.r.started && s.user);
        // The id is 501 in each row, so the album row can find the songs of album 70 only through
        // the album_id in raw.
        const ContentItem item{.kind = ContentItemKind(kind),
            .id = u"501"_s,
            .title = kind == int(ContentItemKind::album) || kind == int(ContentItemKind::playlist)
                ? u"Box"_s
                : u"Shown"_s,
            .subtitle = {},
            .imageUrl = {},
            .raw = Json::parse(raw.toStdString())};
        const auto played = run(s.source.play(item, QueuePlayMode(mode), shuffle));
        QVERIFY2(!played.failed(), qPrintable(errorText(played)));
        QCOMPARE(s.sessionChecks, 1);
        const QList<Json> bodies = s.bodiesTo(path);
        // One post to the expected path and one post in total: together they rule out a second
        // post to the other queue.
        QCOMPARE(bodies.size(), 1);
        QCOMPARE(s.queueSends(), 1);
        const Json body = bodies.front();
        // The defaults 0 and -1 are values no row expects, so a missing member fails the
        // comparison instead of passing as an unshuffled queue.
        QCOMPARE(body.value("playType", 0), playType);
        QCOMPARE(body.value("shuffle", -1), shuffle ? 1 : 0);
        QCOMPARE(fromStd(body.value("orviaToken", std::string())), u"tok-12345678"_s);
        QCOMPARE(body.contains("playlist"), envelope);
        QCOMPARE(body.contains("currentPosition"), !envelope);
        const Json entries = body.value(path == VideoQueue ? "mvs" : "tracks", Json::array());
        QStringList sent;
        for (const Json &entry : entries) {
            QVERIFY(!entry.contains("source"));
            sent.append(firstPresentMemberText(entry, {"title", "track_title"}));
        }
        QCOMPARE(sent, titles);
        // The 45 tracks take three page requests, so the pages have to be collected before the
        // single post.
        if (envelope)
            QCOMPARE(s.r.bugsRequestsTo(MyAlbumTracks).size(), 3);
        // Every Bugs request names the streamer by its device id.
        for (const TestHttpRequest &request : s.r.bugs.requests()) {
            // The id is the device token without its last four characters, while the queue body
            // above carries the token whole.
            if (request.path.startsWith(u"/open/5/"_s))
                QCOMPARE(request.query.queryItemValue(u"device_id"_s), u"tok-1234"_s);
        }
    }

    // The start column matters to playFrom alone. An empty path marks the row where nothing may be
    // sent.
    void listsBecomeQueues_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("path"); // empty: nothing sent
        QTest::addColumn<int>("playType");
        QTest::addColumn<int>("shuffle");
        QTest::addColumn<int>("entries");
        QTest::addRow("play all, shuffled") << u"playAll"_s << 0 << TrackQueue << 15 << 1 << 3;
        QTest::addRow("play from the second") << u"playFrom"_s << 1 << TrackQueue << 18 << 0 << 2;
        // A start below 0 counts as 0, so the three items go out. A start of 7 in the next row
        // leaves nothing to send, which is not an error.
        QTest::addRow("play from before the start")
            << u"playFrom"_s << -4 << TrackQueue << 18 << 0 << 3;
        QTest::addRow("play from past the end") << u"playFrom"_s << 7 << QString() << 0 << 0 << 0;
        QTest::addRow("add next") << u"enqueue"_s << 0 << TrackQueue << 16 << 0 << 3;
        // The first item picks the queue for the whole list: led by the video, the three entries
        // go under mvs, tracks included.
        QTest::addRow("a list led by a video")
            << u"videoFirst"_s << 0 << VideoQueue << 15 << 0 << 3;
    }
    void listsBecomeQueues()
    {
        QFETCH(QString, call);
        QFETCH(int, start);
        QFETCH(QString, path);
        QFETCH(int, playType);
        QFETCH(int, shuffle);
        QFETCH(int, entries);
        PlayRig s;
        QVERIFY(s.r.started);
        // Tracks first and then a video: the video's map goes among the tracks.
        QList<ContentItem> items{itemOf(ContentItemKind::track, u"1"_s, "{'track_id':1}"),
            itemOf(ContentItemKind::track, u"2"_s, "{'track_id':2}"),
            itemOf(ContentItemKind::video, u"6"_s, "{'mv_id':6}")};
        if (call == u"videoFirst")
            items.move(2, 0);
        // videoFirst matches neither name and falls through to playAll, unshuffled, since the flag
        // is true for the name playAll alone.
        QCoro::Task<> task = call == u"playFrom"
            ? s.source.playFrom(items, start, QueueFromMode::clean, std::nullopt)
            : call == u"enqueue"
            ? s.source.enqueueItems(items, QueuePlayMode::nextAdd, std::nullopt)
            : s.source.playAll(items, call == u"playAll");
        QVERIFY(!run(std::move(task)).failed());
        if (path.isEmpty()) {
            QCOMPARE(s.queueSends(), 0);
            return;
        }
        QCOMPARE(s.queueSends(), 1);
        // An empty object stands in if the post went to the other path, so the checks fail by
        // comparison and do not read past the end of the list.
        const Json body = s.bodiesTo(path).value(0, Json::object());
        QCOMPARE(body.value("playType", 0), playType);
        QCOMPARE(body.value("shuffle", -1), shuffle);
        QCOMPARE(
            int(body.value(path == VideoQueue ? "mvs" : "tracks", Json::array()).size()), entries);
    }

    // The items have an empty id and an empty raw map, so the album offers nothing to look up.
    void refusalsCarryTheirKeys_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("key");
        QTest::addRow("an album without an id")
            << int(ContentItemKind::album) << true << u"no_playable_tracks"_s;
        QTest::addRow("a category")
            << int(ContentItemKind::category) << true << u"no_playable_tracks"_s;
        QTest::addRow("no streamer")
            << int(ContentItemKind::track) << false << u"no_connected_device"_s;
    }
    void refusalsCarryTheirKeys()
    {
        QFETCH(int, kind);
        QFETCH(bool, connected);
        QFETCH(QString, key);
        PlayRig s;
        QVERIFY(s.r.started);
        // A default connection stands for no streamer. It has to be in place before the play call.
        if (!connected)
            s.connection = DeviceConnection{};
        const auto played
            = run(s.source.play(itemOf(ContentItemKind(kind), {}, "{}"), QueuePlayMode::replace));
        QCOMPARE(appErrorKey(played.error), key);
        // A refusal comes before both the session check and the post, so neither counter may move.
        QCOMPARE(s.queueSends(), 0);
        QCOMPARE(s.sessionChecks, 0);
    }

    // The id is the token less its last four characters: abcde gives a. With four characters
    // nothing is left, and the id is empty, as it is without a token.
    void theDeviceIdDropsTheTokensTail_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("deviceId");
        QTest::addRow("a long token") << u"tok-12345678"_s << u"tok-1234"_s;
        QTest::addRow("five characters") << u"abcde"_s << u"a"_s;
        QTest::addRow("four characters") << u"abcd"_s << QString();
        QTest::addRow("none") << QString() << QString();
    }
    void theDeviceIdDropsTheTokensTail()
    {
        QFETCH(QString, token);
        QFETCH(QString, deviceId);
        QCOMPARE(BugsSource::deviceIdFor(token), deviceId);
    }

    void aMemberPlaylistStopsWhereBugsDoesNotGoOn_data()
    {
        QTest::addColumn<QByteArray>("pager");
        QTest::addColumn<int>("requests");
        // After page 1 a next page of 1 would load the same page again, so loading ends with one
        // request.
        QTest::addRow("a next page that is not after this one")
            << sq("{'next_page':1,'last_yn':'N'}") << 1;
        // With no next page named and no last mark, loading simply goes on to the following page;
        // the cap is what ends it.
        QTest::addRow("a last page never marked")
            << sq("{'last_yn':'N'}") << BugsSource::MyAlbumPageCap;
    }
    void aMemberPlaylistStopsWhereBugsDoesNotGoOn()
    {
        QFETCH(QByteArray, pager);
        QFETCH(int, requests);
        PlayRig s;
        QVERIFY(s.r.started);
        // The same one-track answer serves each page, so tracks and requests must be equal in
        // number. Repeats of track 1 are kept.
        s.r.bugs.answerJson("GET", u"/open/5/myalbum/77/track"_s, 200,
            Json{{"list", Json::array({trackMap(1, {})})},
                {"pager", Json::parse(pager.toStdString())}});
        const auto tracks = run(s.source.myAlbumTracksAll(u"77"_s));
        QVERIFY(tracks.value);
        QCOMPARE(int(tracks.value->size()), requests);
        QCOMPARE(int(s.r.bugsRequestsTo(u"/open/5/myalbum/77/track"_s).size()), requests);
    }

    // Pages hold 100 tracks, so 250 tracks take the offsets 0, 100 and 200. Progress reads
    // loaded/total, with a dash for an unknown total.
    void aCloudPlaylistLoadsPageByPage_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("tellsTotal");
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<QStringList>("progress");
        QTest::addRow("a total told") << 250 << true << QList<int>{0, 100, 200}
                                      << QStringList{u"100/250"_s, u"200/250"_s, u"250/250"_s};
        // With no total to aim for, the third page ends the list by being short: 37 tracks instead
        // of 100.
        QTest::addRow("no total, a short last page")
            << 237 << false << QList<int>{0, 100, 200}
            << QStringList{u"100/-"_s, u"200/-"_s, u"237/-"_s};
    }
    void aCloudPlaylistLoadsPageByPage()
    {
        QFETCH(int, total);
        QFETCH(bool, tellsTotal);
        QFETCH(QList<int>, offsets);
        QFETCH(QStringList, progress);
        PlayRig s;
        QVERIFY(s.r.started);
        s.cloudTotal = total;
        s.cloudTellsTotal = tellsTotal;
        QStringList told;
        // The callback refers to told, a local; that holds because run finishes the task before
        // the test goes on.
        const PlayProgress tell = [&told](int loaded, std::optional<int> all) {
            told.append(QString::number(loaded) + u'/' + (all ? QString::number(*all) : u"-"_s));
        };
        const ContentItem playlist
            = itemOf(ContentItemKind::playlist, u"123"_s, "{'source':'UNITED'}");
        // Makes sure the item counts as the cloud's, since the offsets compared below are recorded
        // by the cloud's loader.
        QVERIFY(BugsSource::isOrviaPlaylist(playlist));
        QVERIFY(!run(s.source.playWithProgress(playlist, QueuePlayMode::replace, tell)).failed());
        QCOMPARE(s.cloudOffsets, offsets);
        QCOMPARE(told, progress);
        // Paging concerns the loading alone: the queue still goes out as one body with the 250 or
        // 237 tracks.
        QCOMPARE(int(s.bodiesTo(TrackQueue).value(0).value("tracks", Json::array()).size()), total);
    }

    // The three answers belong together: a cloud playlist has an empty my-album id, and the others
    // take theirs from playlist_id, from clientKey or, with neither, from the item's own id.
    void playlistsAreToldApart_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("musicPd");
        QTest::addColumn<bool>("cloud");
        QTest::addColumn<QString>("myAlbumId");
        // Blanks around the id are trimmed, as they are around the real type in the next row.
        QTest::addRow("a member playlist from Bugs")
            << sq("{'playlist_id':' 501 ','source':'BUGS'}") << false << false << u"501"_s;
        QTest::addRow("an editor playlist by its real type")
            << sq("{'realType':' MUSIC_PD ','clientKey':'9'}") << true << false << u"9"_s;
        QTest::addRow("an editor playlist by its data's real type")
            << sq("{'data':{'realType':'MUSIC_PD'},'source':'BUGS'}") << true << false << u"p"_s;
        // The mark outweighs the Bugs id: with isOrvia set, playlist_id 4 is not used.
        QTest::addRow("a cloud playlist marked so")
            << sq("{'isOrvia':true,'playlist_id':4}") << false << true << QString();
        // A clientKey does not count as a Bugs id here. The next row has a playlist_id instead,
        // and that makes the playlist Bugs' own.
        QTest::addRow("a playlist of another service without Bugs ids is the cloud's")
            << sq("{'source':'TIDAL','clientKey':'c'}") << false << true << QString();
        QTest::addRow("a playlist of another service with a Bugs id")
            << sq("{'source':'TIDAL','playlist_id':'8'}") << false << false << u"8"_s;
    }
    void playlistsAreToldApart()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, musicPd);
        QFETCH(bool, cloud);
        QFETCH(QString, myAlbumId);
        const ContentItem item{.kind = ContentItemKind::playlist,
            .id = u"p"_s,
            .title = {},
            .subtitle = {},
            .imageUrl = {},
            .raw = Json::parse(raw.toStdString())};
        QCOMPARE(BugsSource::isMusicPdPlaylist(item), musicPd);
        QCOMPARE(BugsSource::isOrviaPlaylist(item), cloud);
        QCOMPARE(BugsSource::myAlbumId(item), myAlbumId);
    }

    // The device ids stand for the streamer's device token and for this computer: no log line
    // and no network-log entry shows them, even with the network log at its fullest.
    void theDeviceIdsStayOutOfTheLogs()
    {
        PlayRig s;
        QVERIFY(s.r.started);
        // Switched on before the first play, so that the plays below are recorded, and in the
        // fullest form.
        s.r.networkLog.setEnabled(true);
        s.r.networkLog.setDetailMode(NetworkLogDetailMode::Full);
        const QTemporaryDir streams;
        s.r.bugs.setStreamOrigin(QUrl::fromLocalFile(streams.path()).toString() + u'/');
        const CapturedLog logged;
        const ContentItem album = itemOf(ContentItemKind::album, u"70"_s, "{'album_id':70}");
        QVERIFY(!run(s.source.play(album, QueuePlayMode::replace)).failed());
        // The album goes to the streamer first and then plays here, so both device ids have been
        // in use before the logs are searched.
        s.target = PlaybackTarget::LocalPhone;
        QVERIFY(!run(s.source.play(album, QueuePlayMode::replace)).failed());
        // A refused stream link is logged, without the id it was asked with.
        s.r.bugs.answerJson("GET", u"/open/5/track/2/streaming"_s, 500, Json{{"code", "500"}});
        QVERIFY(!run(s.source.play(album, QueuePlayMode::replace)).failed());
        // Track 2 has no link now and is left out; the other two of the album's three tracks still
        // play.
        QCOMPARE(s.engine.tracks().size(), 2);
        // Proves that the failed look-up reached the captured log. Without such a line the zero
        // counts below would say little.
        QVERIFY(logged.count(u"bugs local stream resolve failed"_s) > 0);

        const QString localId
            = s.r.preferences->getString(PreferenceKeys::LocalPlaybackDeviceId).value_or(QString());
        // An empty id is contained in every string, so it has to be ruled out before the search.
        QVERIFY(!localId.isEmpty());
        // The queue posts are logged; they carry the device token only where the log hides it.
        QVERIFY(!s.r.networkLog.entries().isEmpty());
        // The first id is the beginning of the full device token, so searching for it finds the
        // whole token too.
        for (const QString &id : {u"tok-1234"_s, localId}) {
            QCOMPARE(logged.count(id), 0);
            for (const NetworkLogEntry &entry : s.r.networkLog.entries()) {
                QVERIFY(!entry.path.contains(id));
                QVERIFY2(
                    !entry.requestText.value_or(QString()).contains(id), qPrintable(entry.path));
                QVERIFY(!entry.responseText.value_or(QString()).contains(id));
            }
        }
    }

    // This computer as the output: an album of three tracks plays here, one stream link per
    // track asked for this computer, nothing sent to the streamer.
    void anAlbumPlaysOnThisComputer()
    {
        PlayRig s;
        QVERIFY(s.r.started);
        s.target = PlaybackTarget::LocalPhone;
        // Stream links into a folder of the test's own: the engine opens them, and a file URL
        // keeps the media backend off the network.
        const QTemporaryDir streams;
        // The slash at the end is needed because a link is this text with a name such as 11.flac
        // put straight after it.
        const QString stream = QUrl::fromLocalFile(streams.path()).toString() + u'/';
        s.r.bugs.setStreamOrigin(stream);
        // The arrays name a track's formats. Of aac and flac the link takes flac, an empty array
        // gives flac as well, and 320k alone gives 320k.
        s.r.bugs.setAlbumTracks(u"80"_s,
            Json::array({trackMap(11, Json::array({"aac", "flac"})), trackMap(12, Json::array()),
                trackMap(13, Json::array({"320k"}))}));
        const ContentItem album = itemOf(ContentItemKind::album, u"80"_s, "{'album_id':80}");

        // play accepts lastAdd for this computer and fills the engine's queue, although
        // enqueueItems refuses the same mode further down.
        QVERIFY(!run(s.source.play(album, QueuePlayMode::lastAdd)).failed());
        const QList<LocalTrack> &tracks = s.engine.tracks();
        QCOMPARE(tracks.size(), 3);
        QCOMPARE(tracks[0].url, stream + u"11.flac"_s);
        QCOMPARE(tracks[1].url, stream + u"12.flac"_s);
        QCOMPARE(tracks[2].url, stream + u"13.320k"_s);
        QCOMPARE(tracks[2],
            (LocalTrack{.trackId = u"13"_s,
                .url = stream + u"13.320k"_s,
                .title = u"Song 13"_s,
                .artists = u"Singer"_s,
                .albumTitle = u"Album"_s,
                .imageUrl = u"https://img.invalid/500/a.jpg"_s,
                .durationSec = 200,
                .serviceType = u"BUGS"_s}));
        // The engine's track list and the player's sources are read separately and must agree link
        // by link, in order.
        QCOMPARE(s.engine.player().sources(),
            (QList<QUrl>{QUrl(stream + u"11.flac"_s), QUrl(stream + u"12.flac"_s),
                QUrl(stream + u"13.320k"_s)}));
        // The streamer is left out of it: no queue post, and not even the session check that a
        // play to the streamer makes.
        QCOMPARE(s.queueSends(), 0);
        QCOMPARE(s.sessionChecks, 0);

        // The streams are asked for this computer's own id, made once and kept.
        const QString localId
            = s.r.preferences->getString(PreferenceKeys::LocalPlaybackDeviceId).value_or(QString());
        // Guards the comparison below: with an empty id, three requests that carry no device id
        // would match it.
        QVERIFY(!localId.isEmpty());
        QStringList asked;
        for (const TestHttpRequest &request : s.r.bugs.requests()) {
            if (request.path.endsWith(u"/streaming"_s))
                asked.append(request.query.queryItemValue(u"device_id"_s));
        }
        // Three copies check two things at once: one link request per track, and the same id on
        // each. The list is gathered before the second play, whose requests would add to it.
        QCOMPARE(asked, QStringList(3, localId));

        // A track without a stream link is left out; queueing modes that add, and videos, are
        // refused here, and nothing of theirs plays.
        s.r.bugs.answerJson(
            "GET", u"/open/5/track/11/streaming"_s, 200, Json{{"result", Json{{"url", ""}}}});
        // Track 11 now gets an empty link, so two tracks remain and 12 moves to the front, while
        // the play itself succeeds.
        QVERIFY(!run(s.source.play(album, QueuePlayMode::replace)).failed());
        QCOMPARE(s.engine.tracks().size(), 2);
        QCOMPARE(s.engine.tracks()[0].trackId, u"12"_s);
        const QList<ContentItem> one{itemOf(ContentItemKind::track, u"1"_s, "{'track_id':1}")};
        QCOMPARE(appErrorKey(
                     run(s.source.enqueueItems(one, QueuePlayMode::lastAdd, std::nullopt)).error),
            u"bugs_local_queue_unsupported"_s);
        QCOMPARE(
            appErrorKey(run(s.source.playFrom(one, 0, QueueFromMode::end, std::nullopt)).error),
            u"bugs_local_queue_unsupported"_s);
        const QList<ContentItem> video{itemOf(ContentItemKind::video, u"6"_s, "{'mv_id':6}")};
        QCOMPARE(appErrorKey(run(s.source.playAll(video, false)).error),
            u"bugs_local_video_unsupported"_s);
        // Still the two tracks of the last successful play: the three refused calls must not have
        // touched the queue.
        QCOMPARE(s.engine.tracks().size(), 2);
        QCOMPARE(s.queueSends(), 0);
    }

    // This computer as the output, where nothing can play: each case says why, and the
    // engine's queue stays as it was.
    void whatCannotPlayOnThisComputerIsRefused()
    {
        PlayRig s;
        QVERIFY(s.r.started);
        s.target = PlaybackTarget::LocalPhone;
        const QTemporaryDir streams;
        s.r.bugs.setStreamOrigin(QUrl::fromLocalFile(streams.path()).toString() + u'/');
        // Both tracks lose their links below. A single failed look-up leaves a track out; the play
        // fails when no track is left.
        s.r.bugs.setAlbumTracks(u"80"_s,
            Json::array(
                {trackMap(11, Json::array({"flac"})), trackMap(12, Json::array({"flac"}))}));
        const ContentItem album = itemOf(ContentItemKind::album, u"80"_s, "{'album_id':80}");

        // Every stream look-up fails.
        for (const char *path : {"/open/5/track/11/streaming", "/open/5/track/12/streaming"})
            s.r.bugs.answerJson("GET", QString::fromLatin1(path), 500, Json{{"code", "500"}});
        QCOMPARE(appErrorKey(run(s.source.play(album, QueuePlayMode::replace)).error),
            u"bugs_local_stream_failed"_s);
        // A music video.
        const QList<ContentItem> video{itemOf(ContentItemKind::video, u"6"_s, "{'mv_id':6}")};
        QCOMPARE(appErrorKey(run(s.source.playAll(video, false)).error),
            u"bugs_local_video_unsupported"_s);
        // Signed out of Bugs.
        s.user.reset();
        const QList<ContentItem> one{itemOf(ContentItemKind::track, u"11"_s, "{'track_id':11}")};
        // Track 11's look-up is still scripted to fail, yet the sign-in key comes back, so being
        // signed out is reported ahead of a stream failure.
        QCOMPARE(appErrorKey(run(s.source.playAll(one, false)).error), u"bugs_login_required"_s);
        // None of the calls in this test succeeded, so nothing may have entered the queue.
        QVERIFY(s.engine.tracks().isEmpty());
        QCOMPARE(s.queueSends(), 0);
    }
};

} // namespace orvia::test

using orvia::test::BugsPlayTest;
// As with the other test classes defined in a .cpp, the moc output below has to follow the class,
// since it refers to its full definition.
ORVIA_TEST(BugsPlayTest)
#include "bugs_play_test.moc"
