#include "co_test.h"
#include "services/http/raw_http_request.h"
#include "services/streamer/orvia_queue_dio_service.h"
#include "streamer_test_support.h"
#include "test_registry.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::queue_test_detail {

using QueueCall = std::function<QCoro::Task<>(OrviaQueueDioService &, const FakeStreamer &)>;

Json track(const QString &title)
{
    return Json{{"#tit", title}, {"#art", "Mira Sol"}, {"#len", "200000"}};
}

} // namespace orvia::test::queue_test_detail

Q_DECLARE_METATYPE(orvia::test::queue_test_detail::QueueCall)

namespace orvia::test {

using namespace streamer_test_support;
using queue_test_detail::QueueCall;
using queue_test_detail::track;

class OrviaQueueDioServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestsCarryTheirBodies_data()
    {
        QTest::addColumn<QueueCall>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");

        using S = OrviaQueueDioService;
        using F = FakeStreamer;
        const auto row = [](const char *name, QueueCall call, QString path, QByteArray body) {
            QTest::addRow("%s", name) << call << path << body;
        };
        row(
            "checksum",
            [](S &s, const F &f) { return discard(s.fetchChecksum(f.controlBase(), u"t1"_s)); },
            u"/total_queue_get_checksum"_s, sq("{'orviaToken':'t1'}"));
        row(
            "position: no body, no token",
            [](S &s, const F &f) { return discard(s.fetchCurrentPosition(f.controlBase())); },
            u"/total_queue_get"_s, "");
        row(
            "play from: no token",
            [](S &s, const F &f) {
                return discard(s.playAt(f.controlBase(), u"c1"_s, u"MUSIC"_s,
                    QString::fromUtf8(sq("{'#tit':'Tide'}")), 2, u"TOTAL"_s));
            },
            u"/total_queue_set"_s,
            sq("{'data':'{\\'#tit\\':\\'Tide\\'}','queueMode':'TOTAL','currentPlayer':'MUSIC',"
               "'remotePositionPlay':2,'checkSum':'c1'}"));
        row(
            "reorder: no token",
            [](S &s, const F &f) {
                return discard(s.reorder(f.controlBase(), u"c1"_s, {2, 0, 1}, u"TOTAL"_s));
            },
            u"/total_queue_modify"_s,
            sq("{'indexArr':[2,0,1],'playType':'TOTAL','checkSum':'c1'}"));
        row(
            "delete: with the token",
            [](S &s, const F &f) {
                return discard(
                    s.deleteItems(f.controlBase(), u"c1"_s, {0, 3}, u"TOTAL"_s, u"t1"_s));
            },
            u"/total_queue_delete"_s,
            sq("{'indexArr':[0,3],'playType':'TOTAL','checkSum':'c1','orviaToken':'t1'}"));
        row(
            "recommendations, the streamer's spelling",
            [](S &s, const F &f) {
                return discard(s.fetchRecommendData(f.controlBase(), u"t1"_s));
            },
            u"/total_recommand_get"_s, sq("{'orviaToken':'t1'}"));
        row(
            "play a recommendation",
            [](S &s, const F &f) {
                return s.playRecommendTrack(f.controlBase(), u"TIDAL"_s, 4, u"{}"_s, u"t1"_s);
            },
            u"/total_recommand_play"_s,
            sq("{'data':'{}','currentPlayer':'TIDAL','position':4,'orviaToken':'t1'}"));
        row(
            "video queue",
            [](S &s, const F &f) { return discard(s.fetchVideoQueue(f.controlBase(), u""_s)); },
            u"/video_queue_data"_s, "{}");
        row(
            "delete videos",
            [](S &s, const F &f) {
                return s.deleteVideoQueueItems(f.controlBase(), {1, 4}, u"t1"_s);
            },
            u"/video_queue_delete"_s, sq("{'arr':[1,4],'orviaToken':'t1'}"));
        row(
            "play a video",
            [](S &s, const F &f) { return s.playVideoQueueAt(f.controlBase(), 1, u"t1"_s); },
            u"/video_queue_play"_s, sq("{'position':1,'orviaToken':'t1'}"));
        row(
            "USB mounts",
            [](S &s, const F &f) { return discard(s.fetchUsbMounts(f.controlBase(), u"t1"_s)); },
            u"/external_usb_get_mount"_s, sq("{'orviaToken':'t1'}"));
        row(
            "audio track read",
            [](S &s, const F &f) { return discard(s.getTubeAudioTrack(f.controlBase(), u"t1"_s)); },
            u"/tube_audio_track_get"_s, sq("{'orviaToken':'t1'}"));
        row(
            "audio track choice: no token",
            [](S &s, const F &f) { return s.setTubeAudioTrack(f.controlBase(), u"ko"_s); },
            u"/tube_audio_track_set"_s, sq("{'lang':'ko'}"));
    }

    void requestsCarryTheirBodies()
    {
        QFETCH(QueueCall, call);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        StreamerRig rig;
        QVERIFY(rig.started);
        const auto outcome = run(call(rig.service<OrviaQueueDioService>(), rig.fake));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        const FakeStreamerRequest received = rig.received(path);
        QCOMPARE(received.port, streamer_port::Control);
        QCOMPARE(received.request.method, QByteArray("POST"));
        QCOMPARE(received.request.body, body);
    }

    void addingToTheQueue_data()
    {
        QTest::addColumn<bool>("withPlaylist");
        QTest::addColumn<QByteArray>("body");
        QTest::addRow("without a playlist, from the start")
            << false
            << sq("{'playType':13,'shuffle':1,'tracks':[{'#tit':'Tide','#art':'Mira Sol',"
                  "'#len':'200000'}],'currentPosition':0,'orviaToken':'t1'}");
        QTest::addRow("a playlist envelope replaces the position")
            << true
            << sq("{'playType':13,'shuffle':1,'tracks':[{'#tit':'Tide','#art':'Mira Sol',"
                  "'#len':'200000'}],'playlist':{'title':'Mix'},'orviaToken':'t1'}");
    }

    void addingToTheQueue()
    {
        QFETCH(bool, withPlaylist);
        QFETCH(QByteArray, body);
        StreamerRig rig;
        const std::optional<Json> playlist
            = withPlaylist ? std::optional<Json>(Json{{"title", "Mix"}}) : std::nullopt;
        const auto outcome = run(rig.service<OrviaQueueDioService>().addToQueue(
            rig.fake.controlBase(), 13, playlist, u"t1"_s, true, {track(u"Tide"_s)}));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        QCOMPARE(rig.received(u"/total_queue_play_list_add"_s).request.body, body);
        QCOMPARE(rig.fake.state().queue.size(), 1);
        QCOMPARE(rig.fake.state().titleName, u"Tide"_s);
    }

    void anEmptyTrackListSendsNothing()
    {
        StreamerRig rig;
        const auto outcome = run(rig.service<OrviaQueueDioService>().addToQueue(
            rig.fake.controlBase(), 12, std::nullopt, u"t1"_s, false, {}));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        QCOMPARE(rig.fake.requests().size(), 0);
    }

    void queueFileComesByTheRawRequestAsItStands()
    {
        StreamerRig rig;
        auto &queue = rig.service<OrviaQueueDioService>();
        // A track text with spacing and key order of its own: it goes back to the streamer
        // when the entry is played, so it must arrive exactly as stored.
        const std::string spaced = sq("{ '#tit' : 'Tide',  '#idx':'3'}").toStdString();
        rig.fake.state().queue = {
            Json{{"PLAY_TAG", "MUSIC"}, {"addTime", 7}, {"track", spaced}},
            Json{{"PLAY_TAG", "TIDAL"}, {"addTime", 8}, {"track", sq("{'title':'한국어 ✓'}")}},
        };
        const auto file = run(queue.fetchQueueFileRaw(rig.fake.queueFileBase()));
        QVERIFY2(!file.failed(), qPrintable(errorText(file)));
        QCOMPARE(*file.value, rig.fake.queueFile());

        const FakeStreamerRequest request = rig.received(u"/total_queue_get_file"_s);
        QCOMPARE(request.port, streamer_port::QueueFile);
        QCOMPARE(request.request.method, QByteArray("POST"));
        QCOMPARE(request.request.header("content-length"), QByteArray("0"));
        QCOMPARE(request.request.header("connection"), QByteArray("close"));
        // The raw request carries none of the client's interceptors.
        QCOMPARE(rig.sent->sent.size(), 0);
    }

    void queueFileRefusesAnythingButPlainHttp()
    {
        StreamerRig rig;
        const QString base = u"https://"_s + rig.fake.host() + u":9285"_s;
        const auto outcome = run(rig.service<OrviaQueueDioService>().fetchQueueFileRaw(base));
        const auto error = outcome.errorAs<std::invalid_argument>();
        QVERIFY(error);
        QCOMPARE(QString::fromStdString(error->what()),
            u"RawHttp는 평문 http만 지원: "_s + base + u"/total_queue_get_file"_s);
        QCOMPARE(rig.fake.requests().size(), 0);
    }

    void editsCarryTheChecksumOfTheCopyRead()
    {
        StreamerRig rig;
        auto &queue = rig.service<OrviaQueueDioService>();
        const QString base = rig.fake.controlBase();
        QVERIFY(!run(queue.addToQueue(base, 12, std::nullopt, u"t"_s, false,
                         {track(u"A"_s), track(u"B"_s), track(u"C"_s)}))
                     .failed());
        const auto checksum = run(queue.fetchChecksum(base, u"t"_s));
        QVERIFY(checksum.value && checksum.value->data);
        const QString read = checksum.value->data->checkSum.value_or(QString());
        QCOMPARE(read, rig.fake.queueChecksum());

        // Each edit answers its flag in another of the streamer's shapes.
        const auto played = run(queue.playAt(base, read, u"MUSIC"_s, u"{}"_s, 2, u"TOTAL"_s));
        QCOMPARE(played.value, true);
        QCOMPARE(rig.fake.state().titleName, u"C"_s);
        const auto moved = run(queue.reorder(base, read, {2, 0, 1}, u"TOTAL"_s));
        QCOMPARE(moved.value, true);
        const auto stale = run(queue.deleteItems(base, read, {0}, u"TOTAL"_s, u"t"_s));
        QCOMPARE(stale.value, false);
        QCOMPARE(rig.fake.state().queue.size(), 3);

        const auto fresh = run(queue.fetchChecksum(base, u"t"_s));
        const auto deleted = run(queue.deleteItems(
            base, fresh.value->data->checkSum.value_or(QString()), {0}, u"TOTAL"_s, u"t"_s));
        QCOMPARE(deleted.value, true);
        QCOMPARE(rig.fake.state().queue.size(), 2);

        const auto position = run(queue.fetchCurrentPosition(base));
        QVERIFY(position.value && position.value->data);
        QCOMPARE(position.value->data->position, u"0"_s);
    }

    void typedCallsKeepFailingStatusesInTheResponse()
    {
        StreamerRig rig;
        rig.fake.route(streamer_port::Control, "POST", u"/total_queue_get_checksum"_s,
            TestHttpServer::reply(500, "queue locked"));
        const auto outcome = run(
            rig.service<OrviaQueueDioService>().fetchChecksum(rig.fake.controlBase(), u"t"_s));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        QCOMPARE(outcome.value->statusCode, 500);
        QVERIFY(outcome.value->errorException());
    }

    void plainCallsThrowWhatTheClientThrows()
    {
        StreamerRig rig;
        auto &queue = rig.service<OrviaQueueDioService>();
        rig.fake.route(streamer_port::Control, "POST", u"/total_queue_set"_s,
            TestHttpServer::reply(500, "no"));
        const auto failed
            = run(queue.playAt(rig.fake.controlBase(), u"c"_s, u"MUSIC"_s, u"{}"_s, 0, u"TOTAL"_s));
        QVERIFY(failed.errorAs<HttpFailure>());
        QCOMPARE(failed.errorAs<HttpFailure>()->kind(), HttpFailureKind::BadResponse);

        const auto refused
            = run(queue.fetchVideoQueue(refusedBase(streamer_port::Control, true), u"t"_s));
        QVERIFY(refused.errorAs<HttpFailure>());
        QCOMPARE(refused.errorAs<HttpFailure>()->kind(), HttpFailureKind::ConnectionError);
    }

    void recommendModeTravelsInAHeader_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addRow("with a token") << u"t1"_s;
        QTest::addRow("without one") << u""_s;
    }

    void recommendModeTravelsInAHeader()
    {
        QFETCH(QString, token);
        StreamerRig rig;
        const auto outcome = run(
            rig.service<OrviaQueueDioService>().toggleRecommendMode(rig.fake.controlBase(), token));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        const TestHttpRequest request = rig.received(u"/total_queue_play_relate_state"_s).request;
        QCOMPARE(request.body, QByteArray());
        QCOMPARE(request.hasHeader("orviaToken"), !token.isEmpty());
        QCOMPARE(QString::fromUtf8(request.header("orviaToken")), token);
        QVERIFY(rig.fake.state().recommendMode);
    }

    void checkQueueFlag_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("current");
        QTest::addRow("text TRUE at the top") << sq("{'checkQueue':' TRUE '}") << true;
        QTest::addRow("1 inside data") << sq("{'data':{'checkQueue':1}}") << true;
        QTest::addRow("boolean true") << sq("{'checkQueue':true}") << true;
        QTest::addRow("text yes") << sq("{'checkQueue':'yes'}") << false;
        QTest::addRow("no such key") << sq("{'result':'ok'}") << false;
        QTest::addRow("a list") << sq("[{'checkQueue':true}]") << false;
        QTest::addRow("the top wins over data")
            << sq("{'checkQueue':false,'data':{'checkQueue':true}}") << false;
        QTest::addRow("a null top lets data decide")
            << sq("{'checkQueue':null,'data':{'checkQueue':'1'}}") << true;
        QTest::addRow("number 0") << sq("{'checkQueue':0}") << false;
    }

    void checkQueueFlag()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, current);
        QCOMPARE(OrviaQueueDioService::readCheckQueue(*parseJson(body)), current);
    }

    void videoQueuePage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("videos");
        QTest::addRow("position as text") << sq("{'data':{'position':'3','videos':[]}}") << 3 << 0;
        QTest::addRow("position that is no number") << sq("{'data':{'position':'x'}}") << 0 << 0;
        QTest::addRow("two maps and a number")
            << sq("{'position':1,'videos':[{'id':'a'},7,{'id':'b'}]}") << 1 << 2;
        QTest::addRow("not a map") << sq("'busy'") << 0 << 0;
    }

    void videoQueuePage()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, position);
        QFETCH(int, videos);
        const auto page = OrviaQueueDioService::readVideoQueue(*parseJson(body));
        QCOMPARE(page.position, position);
        QCOMPARE(page.videos.size(), videos);
    }

    void usbMounts_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("paths");
        QTest::addRow("display path, empty text, path")
            << sq("{'data':{'mounts':[{'uiPath':'  /mnt/usb1 '},'',"
                  "{'path':'/mnt/usb2','uiPath':'USB2'}]}}")
            << QStringList{u"/mnt/usb1"_s, u"/mnt/usb2"_s};
        QTest::addRow("arr before mounts")
            << sq("{'arr':['/a'],'mounts':['/b']}") << QStringList{u"/a"_s};
        QTest::addRow("a null arr falls through to list")
            << sq("{'arr':null,'list':[' /c ']}") << QStringList{u"/c"_s};
        QTest::addRow("no list") << sq("{'externalArr':{'path':'/d'}}") << QStringList{};
        QTest::addRow("a null element is no path")
            << sq("{'arr':[null,'/e']}") << QStringList{u"/e"_s};
    }

    void usbMounts()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, paths);
        QCOMPARE(OrviaQueueDioService::readUsbMounts(*parseJson(body)), paths);
    }

    void tubeAudioTrack_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("lang");
        QTest::addRow("only blank texts")
            << sq("{'audioTrack':[' ','']}") << false << QStringList{} << QString();
        QTest::addRow("two languages, no lang")
            << sq("{'data':{'audioTrack':['en',' ko ']}}") << true << QStringList{u"en"_s, u"ko"_s}
            << QString();
        QTest::addRow("with the language in use")
            << sq("{'audioTrack':['en'],'lang':' en '}") << true << QStringList{u"en"_s} << u"en"_s;
        QTest::addRow("not a map") << sq("['en']") << false << QStringList{} << QString();
    }

    void tubeAudioTrack()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, offered);
        QFETCH(QStringList, languages);
        QFETCH(QString, lang);
        const auto choice = OrviaQueueDioService::readTubeAudioTrack(*parseJson(body));
        QCOMPARE(choice.has_value(), offered);
        if (!choice)
            return;
        QCOMPARE(choice->audioTrack, languages);
        QCOMPARE(choice->lang, lang);
    }

    void recommendationsAndVideosThroughTheStreamer()
    {
        StreamerRig rig;
        auto &queue = rig.service<OrviaQueueDioService>();
        rig.fake.state().recommendations = {Json{{"PLAY_TAG", "MUSIC"}, {"track", "{}"}}};
        rig.fake.state().videoQueue
            = {Json{{"title", "One"}}, Json{{"title", "Two"}}, Json{{"title", "Three"}}};
        const QString base = rig.fake.controlBase();

        const auto data = run(queue.fetchRecommendData(base, u"t"_s));
        QVERIFY(data.value);
        QCOMPARE(toJsonBytes((*data.value)["arr"]), sq("[{'PLAY_TAG':'MUSIC','track':'{}'}]"));

        QVERIFY(!run(queue.deleteVideoQueueItems(base, {0, 2}, u"t"_s)).failed());
        QVERIFY(!run(queue.playVideoQueueAt(base, 0, u"t"_s)).failed());
        const auto page = run(queue.fetchVideoQueue(base, u"t"_s));
        QVERIFY(page.value);
        QCOMPARE(page.value->videos.size(), 1);
        QCOMPARE(page.value->position, 0);
        QCOMPARE(rig.fake.state().titleName, u"Two"_s);

        const auto mounts = run(queue.fetchUsbMounts(base, u"t"_s));
        QCOMPARE(mounts.value, QStringList{u"/storage/usb1"_s});
        QVERIFY(!run(queue.setTubeAudioTrack(base, u"ko"_s)).failed());
        const auto audio = run(queue.getTubeAudioTrack(base, u"t"_s));
        QVERIFY(audio.value && audio.value->has_value());
        QCOMPARE((*audio.value)->lang, u"ko"_s);
    }
};

} // namespace orvia::test

using orvia::test::OrviaQueueDioServiceTest;
ORVIA_TEST(OrviaQueueDioServiceTest)
#include "orvia_queue_dio_service_test.moc"
