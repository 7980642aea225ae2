/*
 * Checks what reaches the streamer when videos and playlists are played. Apart from one check of
 * static helpers, each test builds its own TubeRig, runs calls of the source to their end and
 * reads back what the fakes recorded. Loose videos go to one queue path with a `youtubePlayType`,
 * playlists to another with a `playType`, a playlist envelope and its tracks. Refusals are checked
 * from both sides: the error key that comes out, and in most cases that no queue was sent.
 */
#include "app_error_key.h"
#include "test_registry.h"

#include "core/app_error.h"
#include "repositories/music_repository.h"
#include "sources/cloud/orvia_home_source.h"
#include "tube/tube_test_support.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace tube_test_support;

namespace {
namespace ORVIA_UNIT {

// The two queue paths are told apart throughout: several tests check that one was hit and the
// other stayed untouched.
const QString VideoPath = u"/youtubePlay"_s;
const QString PlaylistPath = u"/total_queue_play_list_add"_s;

// Ids are nine letters plus a two-digit number, eleven characters in all as a video id needs: item
// 3 is "vvvvvvvvv03" with the title "V3". From 100 items on, the ids would grow too long.
QList<ContentItem> videos(int count)
{
    QList<ContentItem> items;
    for (int i = 0; i < count; ++i) {
        const QString id = u"vvvvvvvvv%1"_s.arg(i, 2, 10, QChar(u'0'));
        items.append(itemOf(ContentItemKind::video, id, videoRecord(id, u"V%1"_s.arg(i))));
    }
    return items;
}

// A cloud playlist of `count` videos stored on the fake cloud.
ContentItem storedPlaylist(TubeRig &s, qint64 id, int count)
{
    Json tracks = Json::array();
    // The remainder keeps each id at eleven characters, so ids repeat after 100 tracks: track 100
    // has the id of track 0. A test that stores 1200 tracks and expects 1200 sent therefore also
    // shows that repeated videos are not merged.
    for (int i = 0; i < count; ++i)
        tracks.push_back(videoRecord(u"ccccccccc%1"_s.arg(i % 100, 2, 10, QChar(u'0'))));
    s.rig.cloud.playlists().push_back(
        Json{{"id", id}, {"title", "Videos"}, {"type", "YOUTUBE"}, {"tracks", std::move(tracks)}});
    // Unlike the stored record, the item carries no `tracks`, so playing it has to read them from
    // the cloud by its id.
    return itemOf(ContentItemKind::playlist, QString::number(id),
        Json{{"playlistId", id}, {"isOrvia", true}, {"type", "YOUTUBE"}, {"source", "ZIRUZIRUZ"}});
}

Json bodyOf(const TestHttpRequest &request)
{
    return request.json().value_or(Json());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class TubePlayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Loose videos go out in one request, with the shuffle flag as 1 and no playlist envelope.
    void playItemsGoToTheVideoQueue()
    {
        TubeRig s;
        QVERIFY(s.started);
        QVERIFY(run(done(s.tube->playItems(videos(2), QueuePlayMode::nextAdd, true))));
        const QList<TestHttpRequest> sent = s.streamerSends(VideoPath);
        QCOMPARE(sent.size(), 1);
        const Json body = bodyOf(sent.first());
        // The number follows the queue mode: in these tests nextAdd goes out as 16, lastAdd as 13
        // and replace as 12, under `youtubePlayType` for videos and `playType` for playlists.
        QCOMPARE(body.value("youtubePlayType", 0), 16);
        QCOMPARE(body.value("currentPosition", -1), 0);
        QCOMPARE(body.value("shuffle", -1), 1);
        QCOMPARE(body.value("orviaToken", std::string()), std::string("tok-1"));
        QCOMPARE(body["youtube"].size(), std::size_t(2));
        QCOMPARE(body["youtube"][0].value("id", std::string()), std::string("vvvvvvvvv00"));
        // playItems sends the length as clock text, while playAll sends it in seconds: 1 * 60 + 5
        // = 65.
        QCOMPARE(body["youtube"][0].value("duration", std::string()), std::string("1:05"));
        QVERIFY(!body.contains("playlist"));
        QCOMPARE(s.streamerSends(PlaylistPath).size(), 0);
    }

    // Giving playAll the playlist the items came from moves the request from the video path to the
    // playlist path.
    void playAllOfAMemberPlaylistSendsTheEnvelope()
    {
        TubeRig s;
        QVERIFY(s.started);
        const ContentItem playlist = itemOf(ContentItemKind::playlist, u"42"_s,
            js("{'id': 42, 'type': 'YOUTUBE', 'title': 'Mine'}"));
        QList<ContentItem> items = videos(2);
        // Both members are set here only so that the checks below can show them left out of the
        // sent track.
        items[0].raw["_isPlayable"] = true;
        items[0].raw["source"] = "ZIRUZIRUZ";
        QVERIFY(run(done(s.tube->playAll(items, false, playlist))));
        const QList<TestHttpRequest> sent = s.streamerSends(PlaylistPath);
        QCOMPARE(sent.size(), 1);
        const Json body = bodyOf(sent.first());
        QCOMPARE(body.value("playType", 0), 15);
        // playItems does send a position; the envelope form has no such member at all.
        QVERIFY(!body.contains("currentPosition"));
        QCOMPARE(body["playlist"].value("type", std::string()), std::string("orvia_playlist"));
        const Json &first = body["tracks"][0];
        QCOMPARE(first.value("type", std::string()), std::string("YOUTUBE"));
        QCOMPARE(first.value("duration", std::string()), std::string("65"));
        QVERIFY(!first.contains("source"));
        QVERIFY(!first.contains("_isPlayable"));
        QCOMPARE(s.streamerSends(VideoPath).size(), 0);
    }

    // Without a playlist, playAll falls back to the video path but keeps its own play type, 15,
    // and its length in seconds.
    void playAllWithoutPlaylistSendsSeconds()
    {
        TubeRig s;
        QVERIFY(s.started);
        QVERIFY(run(done(s.tube->playAll(videos(1), true))));
        const Json body = bodyOf(s.streamerSends(VideoPath).first());
        QCOMPARE(body.value("youtubePlayType", 0), 15);
        QCOMPARE(body["youtube"][0].value("duration", std::string()), std::string("65"));
    }

    // An accepted row sends the count less the start: 10 - 3 = 7, 10 - 0 = 10 and 10 - 9 = 1.
    // Start 10 is the first index outside the list and -1 the last one before it, so the two
    // refused rows sit right at the bounds.
    void playFromTakesTheRest_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("sent"); // -1: refused
        QTest::addColumn<int>("playType");
        QTest::newRow("from 3 of 10, clean") << 3 << int(QueueFromMode::clean) << 7 << 18;
        QTest::newRow("from 0, play") << 0 << int(QueueFromMode::play) << 10 << 17;
        QTest::newRow("from 9, end") << 9 << int(QueueFromMode::end) << 1 << 19;
        QTest::newRow("past the end") << 10 << int(QueueFromMode::clean) << -1 << 0;
        QTest::newRow("before the start") << -1 << int(QueueFromMode::clean) << -1 << 0;
    }
    void playFromTakesTheRest()
    {
        QFETCH(int, start);
        QFETCH(int, mode);
        QFETCH(int, sent);
        QFETCH(int, playType);
        TubeRig s;
        QVERIFY(s.started);
        // run puts a thrown exception into `error`, so one body can serve both the accepted and
        // the refused rows.
        std::exception_ptr error;
        (void)run(
            done(s.tube->playFrom(videos(10), start, QueueFromMode(mode), std::nullopt)), &error);
        const QList<TestHttpRequest> sends = s.streamerSends(VideoPath);
        // A refused start must fail before anything is sent; otherwise the streamer's queue would
        // change although the user is told of an error.
        if (sent < 0) {
            QCOMPARE(appErrorKey(error), u"no_playable_tracks"_s);
            QCOMPARE(sends.size(), 0);
            return;
        }
        QVERIFY(!error);
        QCOMPARE(sends.size(), 1);
        const Json body = bodyOf(sends.first());
        QCOMPARE(body.value("youtubePlayType", 0), playType);
        QCOMPARE(body["youtube"].size(), std::size_t(sent));
        // The rest of the list keeps its order, so shuffle goes out as 0 and not as a missing
        // member.
        QCOMPARE(body.value("shuffle", -1), 0);
    }

    // 1200 tracks take three pages, 500 + 500 + 200, and the progress reports the running sum
    // after each. 1000 is the edge case: its last page is full, and still no third report may
    // follow.
    void cloudPlaylistIsReadInPagesOf500_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("failingPage"); // -1: none
        QTest::addColumn<QStringList>("progress");
        QTest::addColumn<int>("sent");
        QTest::newRow("1200 tracks")
            << 1200 << -1 << QStringList{u"500/1200"_s, u"1000/1200"_s, u"1200/1200"_s} << 1200;
        QTest::newRow("exactly 1000")
            << 1000 << -1 << QStringList{u"500/1000"_s, u"1000/1000"_s} << 1000;
    }
    void cloudPlaylistIsReadInPagesOf500()
    {
        QFETCH(int, count);
        QFETCH(int, failingPage);
        QFETCH(QStringList, progress);
        QFETCH(int, sent);
        TubeRig s;
        QVERIFY(s.started);
        const ContentItem playlist = storedPlaylist(s, 600, count);
        if (failingPage >= 0)
            s.rig.cloud.failPlaylistTrackPage(failingPage);
        QStringList told;
        const PlayProgress onProgress = [&told](int collected, std::optional<int> total) {
            // A missing total would show up as -1 in the text and so fail the comparison.
            told.append(u"%1/%2"_s.arg(collected).arg(total.value_or(-1)));
        };
        QVERIFY(run(done(s.tube->playWithProgress(playlist, QueuePlayMode::replace, onProgress))));
        QCOMPARE(told, progress);
        const QList<TestHttpRequest> pages = s.cloudRequests(u"/v1/member/playlist/600"_s);
        // One request for each progress report: 3 for 1200 tracks and 2 for 1000, so a full last
        // page is not followed by a read of an empty one.
        QCOMPARE(pages.size(), progress.size() + (failingPage >= 0 ? 1 : 0));
        // The last page asks for 500 as well, even when only 200 tracks are left.
        for (const TestHttpRequest &page : pages)
            QCOMPARE(page.query.queryItemValue(u"size"_s), u"500"_s);
        // The pages are gathered first and queued in a single request, not page by page.
        const QList<TestHttpRequest> sends = s.streamerSends(PlaylistPath);
        QCOMPARE(sends.size(), 1);
        const Json body = bodyOf(sends.first());
        QCOMPARE(body["tracks"].size(), std::size_t(sent));
        QCOMPARE(body.value("playType", 0), 12);
        QCOMPARE(body["playlist"].value("type", std::string()), std::string("orvia_playlist"));
    }

    // A page that fails to load fails the play: the part read before it is not queued as if
    // it were the whole playlist.
    void aFailingPlaylistPageFailsThePlay()
    {
        TubeRig s;
        QVERIFY(s.started);
        const ContentItem playlist = storedPlaylist(s, 600, 1200);
        // Pages count from 0, so the second one fails: the first has already been reported as
        // 500/1200 when the error comes.
        s.rig.cloud.failPlaylistTrackPage(1);
        QStringList told;
        const PlayProgress onProgress = [&told](int collected, std::optional<int> total) {
            told.append(u"%1/%2"_s.arg(collected).arg(total.value_or(-1)));
        };
        std::exception_ptr error;
        (void)run(
            done(s.tube->playWithProgress(playlist, QueuePlayMode::replace, onProgress)), &error);
        QCOMPARE(appErrorKey(error), u"load_failed"_s);
        QCOMPARE(told, QStringList{u"500/1200"_s});
        QCOMPARE(s.streamerSends(PlaylistPath).size(), 0);
    }

    // A playlist that already holds its tracks is queued from them, without asking the cloud or
    // the video proxy.
    void playlistWithItsOwnTracksFetchesNothing()
    {
        TubeRig s;
        QVERIFY(s.started);
        Json raw{{"title", "Given"}, {"type", "YOUTUBE"},
            {"tracks", Json::array({videoRecord(VideoA), videoRecord(VideoB)})}};
        const ContentItem playlist = itemOf(ContentItemKind::playlist, u"p1"_s, std::move(raw));
        // Drops whatever the setup sent, so that the count of zero below speaks only of the play.
        s.rig.cloud.clearRequests();
        QVERIFY(run(done(s.tube->play(playlist, QueuePlayMode::lastAdd))));
        QCOMPARE(s.rig.cloud.requests().size(), 0);
        QCOMPARE(s.proxy.requests().size(), 0);
        const Json body = bodyOf(s.streamerSends(PlaylistPath).first());
        QCOMPARE(body.value("playType", 0), 13);
        QCOMPARE(body["tracks"].size(), std::size_t(2));
    }

    // An empty playlist loads without trouble and is refused afterwards, before the streamer hears
    // of it.
    void playlistWithoutRowsIsRefused()
    {
        TubeRig s;
        QVERIFY(s.started);
        const ContentItem playlist = storedPlaylist(s, 601, 0);
        std::exception_ptr error;
        (void)run(done(s.tube->play(playlist, QueuePlayMode::replace)), &error);
        QCOMPARE(appErrorKey(error), u"no_playable_tracks"_s);
        QCOMPARE(s.rig.streamer.requests().size(), 0);
    }

    void singleVideoIdIsFound_data()
    {
        QTest::addColumn<QString>("itemId");
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("sentId"); // empty: refused
        // The item id "x" cannot be a video id, so the `v` value of the record's link is taken.
        QTest::newRow("the record's own link")
            << u"x"_s << sq("{'url': 'https://www.youtube.com/watch?v=aaaaaaaaaa1'}")
            << u"aaaaaaaaaa1"_s;
        QTest::newRow("the item id of the video form")
            << u"Ab-_cdEFgh1"_s << sq("{}") << u"Ab-_cdEFgh1"_s;
        // Eleven digits have the right length but look like a plain number id, so they are
        // refused, while eleven characters with letters among them pass in the row above.
        QTest::newRow("eleven digits are no video id") << u"12345678901"_s << sq("{}") << QString();
    }
    void singleVideoIdIsFound()
    {
        QFETCH(QString, itemId);
        QFETCH(QByteArray, raw);
        QFETCH(QString, sentId);
        TubeRig s;
        QVERIFY(s.started);
        ContentItem item = itemOf(ContentItemKind::video, itemId, Json::parse(raw.toStdString()));
        item.raw["title"] = "One";
        std::exception_ptr error;
        (void)run(done(s.tube->play(item, QueuePlayMode::replace)), &error);
        const QList<TestHttpRequest> sends = s.streamerSends(VideoPath);
        if (sentId.isEmpty()) {
            QCOMPARE(appErrorKey(error), u"no_playable_tracks"_s);
            QCOMPARE(sends.size(), 0);
            return;
        }
        QVERIFY(!error);
        const Json body = bodyOf(sends.first());
        QCOMPARE(QString::fromStdString(body["youtube"][0].value("id", std::string())), sentId);
        QCOMPARE(body.value("youtubePlayType", 0), 12);
    }

    // An id with a slash in it is not copied into the entry: in both entry forms the id stays
    // empty.
    void videoFormsNeverTakeAPathAsClientKey()
    {
        const ContentItem item = itemOf(ContentItemKind::video, u"a/b"_s, js("{'title': 'T'}"));
        QCOMPARE(memberText(TubeSource::videoEntry(item), "id"), QString());
        QCOMPARE(memberText(TubeSource::playAllEntry(item), "id"), QString());
    }

    void noStreamerNoQueue()
    {
        TubeRig s;
        QVERIFY(s.started);
        // A default connection stands for no chosen streamer.
        s.connection = DeviceConnection{};
        std::exception_ptr error;
        (void)run(
            done(s.tube->enqueueItems(videos(1), QueuePlayMode::lastAdd, std::nullopt)), &error);
        QCOMPARE(appErrorKey(error), u"no_connected_device"_s);
        // Cleared so that the error of the first call cannot be taken for one of the second.
        // Queueing an empty list succeeds even without a streamer, so emptiness is decided before
        // the connection is looked at.
        error = {};
        QVERIFY(run(done(s.tube->enqueueItems({}, QueuePlayMode::lastAdd, std::nullopt)), &error));
        QVERIFY(!error);
    }

    void aRefusedQueueFails()
    {
        TubeRig s;
        QVERIFY(s.started);
        s.rig.streamer.route("POST", VideoPath, TestHttpServer::json(500, Json::object()));
        std::exception_ptr error;
        (void)run(done(s.tube->playItems(videos(1), QueuePlayMode::replace, false)), &error);
        QCOMPARE(appErrorKey(error), u"set_queue_failed"_s);
        // The same refusal seen one level down: requestSetQueue does not throw but returns a
        // result whose `error` is set, which playItems turns into set_queue_failed.
        const auto direct
            = run(s.tube->requestSetQueue(u"http://"_s + s.rig.streamerAddress() + u":9283"_s, 12,
                std::nullopt, {videoRecord(VideoA)}));
        QVERIFY(direct);
        QVERIFY(direct->error.has_value());
    }

    // Follows a play call from the home source through its repository lookup into this source and
    // on to the streamer.
    void theCloudHomeHandsChannelVideosToThisSource()
    {
        TubeRig s;
        QVERIFY(s.started);
        MusicRepository music{s.rig.services.orviaMusic};
        // The rig keeps ownership; the lookup below only holds the bare pointer. The rig is
        // declared before `home`, so it outlives it.
        TubeSource *tube = s.tube.get();
        OrviaHomeSource home(OrviaHomeSource::Inputs{.device = [&s] { return s.connection; },
                                 .memberToken = [&s] { return std::optional(s.rig.token()); },
                                 .memberId = [] { return std::optional(u"7"_s); },
                                 .repositories = [tube](QString service) -> ContentRepository * {
                                     // Other service names get null, so the video can reach the
                                     // streamer's video path only if the home source asks for this
                                     // name.
                                     return service == u"ZIRUZIRUZ" ? tube : nullptr;
                                 },
                                 .busy = &s.busy},
            OrviaHomeSource::Services{.favorite = s.rig.services.orviaFavorite,
                .playlist = s.rig.services.orviaPlaylist,
                .recent = s.rig.services.orviaRecent,
                .member = s.rig.services.orviaMember,
                .folders = s.rig.services.orviaLibraryFolder,
                .queue = s.rig.services.orviaQueue,
                .music = music,
                .clock = Clock::instance()});
        Json raw = videoRecord(VideoA);
        raw["source"] = "ZIRUZIRUZ";
        raw["orviaHomeChannelRelated"] = true;
        const ContentItem video = itemOf(ContentItemKind::video, VideoA, raw);
        QVERIFY(run(done(home.play(video, QueuePlayMode::nextAdd))));
        const QList<TestHttpRequest> sends = s.streamerSends(VideoPath);
        QCOMPARE(sends.size(), 1);
        // The same number as a direct playItems with nextAdd: the mode passes through the home
        // source unchanged.
        QCOMPARE(bodyOf(sends.first()).value("youtubePlayType", 0), 16);
    }
};

} // namespace orvia::test

using orvia::test::TubePlayTest;
ORVIA_TEST(TubePlayTest)
#include "tube_play_test.moc"
