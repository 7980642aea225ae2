/*
 * Runs QueueSender against a fake streamer to pin down, by route, the endpoint, the request body
 * and the outcome a caller sees. A test builds the rig, a fake clock and a busy controller, hands
 * one request to send, and lets run wait for a value or an error. On success the value is the list
 * of tracks that was sent; a failure leaves it empty and keeps the exception. After each send that
 * has tracks, the busy count must be back at zero, whether the send worked or not.
 */
#include "core/busy_controller.h"
#include "dio_services_rig.h"
#include "fake_clock.h"
#include "repositories/process_streamer_rig.h"
#include "services/http/http_exceptions.h"
#include "services/http/http_response.h"
#include "test_registry.h"
#include "usecases/queue_sender.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

// Lets the route be a column of the test table. The macro has to stand outside every namespace,
// with the type's full name.
Q_DECLARE_METATYPE(orvia::QueueRoute)

namespace orvia::test {

using namespace streamer_test_support;

namespace queue_sender_test_detail {

// Every endpoint a queue can go to, answered as the streamer answers a queue it took.
void routeEveryQueueEndpoint(ProcessStreamerRig &rig)
{
    // All endpoints answer with success, so a request sent to the wrong one does not fail by
    // itself. It shows up in the test's check of the path and of the number of requests.
    for (const QString &path : {u"/music_song"_s, u"/total_queue_play_list_add"_s,
             u"/tidalPlay_set_queue"_s, u"/tidalPlay_set_queue.video"_s, u"/qobuz_set_queue"_s,
             u"/bugs_set_queue"_s, u"/bugs_set_queue.video"_s, u"/kugouPlay_set_queue"_s,
             u"/apple_music_set_queue"_s, u"/youtubePlay"_s, u"/ruzadev_music_set_queue"_s,
             u"/dovarude_vozezav_music_set_queue"_s, u"/external_usb"_s, u"/music_network_play"_s})
        rig.fake.route(streamer_port::Control, "POST", path,
            TestHttpServer::json(200, Json::parse(R"({"code":"G0000"})")));
}

// A playlist envelope as the sources make it, and the one of a cloud playlist of videos.
const char *const Envelope = "{'playlist':'{}','type':'playlist'}";
// Only the type differs from the plain envelope, and for the Tube route that alone changes the
// endpoint and the body.
const char *const CloudVideoEnvelope = "{'playlist':'{}','type':'orvia_playlist'}";

} // namespace queue_sender_test_detail

namespace detail = queue_sender_test_detail;

class QueueSenderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each source's route and play type, with or without a playlist and shuffled or not, gives
    // the request the streamer gets.
    void eachRouteSendsTheStreamersRequest_data()
    {
        QTest::addColumn<QueueRoute>("route");
        QTest::addColumn<int>("playType");
        QTest::addColumn<QString>("envelope");
        QTest::addColumn<bool>("shuffle");
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");

        // A null string serves as "no envelope": the test leaves the optional unset when this
        // column is empty.
        const QString none;
        const QString envelope = QString::fromUtf8(sq(detail::Envelope));
        using R = QueueRoute;
        // The bodies are compared whole, so a missing or an extra key fails a row just as a wrong
        // value does.
        QTest::addRow("library, play now")
            << R::Library << 12 << none << false << u"tok"_s << 0 << u"/music_song"_s
            << u"{'music':[{'id':'t1'}],'currentPosition':0,"
               "'musicPlayType':12,'shuffle':0,'orviaToken':'tok'}"_s;
        // With a playlist the body has no currentPosition. ENV only marks the place where the test
        // puts the row's envelope.
        QTest::addRow("library, a playlist shuffled")
            << R::Library << 15 << envelope << true << u"tok"_s << 0 << u"/music_song"_s
            << u"{'music':[{'id':'t1'}],'musicPlayType':15,'shuffle':1,'playlist':'ENV',"
               "'orviaToken':'tok'}"_s;
        QTest::addRow("total queue, add next")
            << R::Total << 13 << none << false << u"tok"_s << 0 << u"/total_queue_play_list_add"_s
            << u"{'playType':13,'shuffle':0,'tracks':[{'id':'t1'}],'currentPosition':0,"
               "'orviaToken':'tok'}"_s;
        QTest::addRow("tidal, a playlist")
            << R::Tidal << 12 << envelope << false << u"tok"_s << 0 << u"/tidalPlay_set_queue"_s
            << u"{'playType':12,'shuffle':0,'tidalModeItem':[{'id':'t1'}],'playlist':'ENV',"
               "'orviaToken':'tok'}"_s;
        // Videos differ from Tidal tracks in two places: the path ends in .video, and the list
        // goes under tidalVedioItem, a key that must be spelled exactly so.
        QTest::addRow("tidal videos, shuffled")
            << R::TidalVideo << 15 << none << true << u"tok"_s << 0
            << u"/tidalPlay_set_queue.video"_s
            << u"{'playType':15,'shuffle':1,'tidalVedioItem':[{'id':'t1'}],'currentPosition':0,"
               "'orviaToken':'tok'}"_s;
        QTest::addRow("qobuz, add last")
            << R::Qobuz << 16 << none << false << u"tok"_s << 0 << u"/qobuz_set_queue"_s
            << u"{'playType':16,'shuffle':0,'tracks':[{'id':'t1'}],'currentPosition':0,"
               "'orviaToken':'tok'}"_s;
        // Without a token the orviaToken key is left out altogether, not sent as an empty text.
        QTest::addRow("qobuz, no device token")
            << R::Qobuz << 12 << none << false << QString() << 0 << u"/qobuz_set_queue"_s
            << u"{'playType':12,'shuffle':0,'tracks':[{'id':'t1'}],'currentPosition':0}"_s;
        QTest::addRow("bugs, a playlist")
            << R::Bugs << 12 << envelope << false << u"tok"_s << 0 << u"/bugs_set_queue"_s
            << u"{'playType':12,'shuffle':0,'tracks':[{'id':'t1'}],'playlist':'ENV',"
               "'orviaToken':'tok'}"_s;
        // The same split as for Tidal: a .video path, and mvs in place of tracks.
        QTest::addRow("bugs music videos, shuffled")
            << R::BugsMusicVideo << 12 << none << true << u"tok"_s << 0
            << u"/bugs_set_queue.video"_s
            << u"{'playType':12,'shuffle':1,'mvs':[{'id':'t1'}],'currentPosition':0,"
               "'orviaToken':'tok'}"_s;
        QTest::addRow("kugou, add next")
            << R::Kugou << 13 << none << false << u"tok"_s << 0 << u"/kugouPlay_set_queue"_s
            << u"{'playType':13,'shuffle':0,'tracks':[{'id':'t1'}],'currentPosition':0,"
               "'orviaToken':'tok'}"_s;
        QTest::addRow("apple music, a playlist shuffled")
            << R::AppleMusic << 15 << envelope << true << u"tok"_s << 0
            << u"/apple_music_set_queue"_s
            << u"{'playType':15,'shuffle':1,'tracks':[{'id':'t1'}],'playlist':'ENV',"
               "'orviaToken':'tok'}"_s;
        // This endpoint has its own names for both the play type and the list, youtubePlayType and
        // youtube.
        QTest::addRow("videos, play now")
            << R::Tube << 12 << none << false << u"tok"_s << 0 << u"/youtubePlay"_s
            << u"{'youtubePlayType':12,'shuffle':0,'youtube':[{'id':'t1'}],'currentPosition':0,"
               "'orviaToken':'tok'}"_s;
        // An envelope of type playlist is dropped here, so the body equals the one of the row
        // above, currentPosition included.
        QTest::addRow("videos, a plain playlist left out")
            << R::Tube << 12 << envelope << false << u"tok"_s << 0 << u"/youtubePlay"_s
            << u"{'youtubePlayType':12,'shuffle':0,'youtube':[{'id':'t1'}],'currentPosition':0,"
               "'orviaToken':'tok'}"_s;
        // An envelope of type orvia_playlist moves the request to the total queue. The body then
        // takes that endpoint's keys, playType and tracks, and carries the playlist instead of a
        // position.
        QTest::addRow("videos of a cloud playlist to the total queue")
            << R::Tube << 12 << QString::fromUtf8(sq(detail::CloudVideoEnvelope)) << true
            << u"tok"_s << 0 << u"/total_queue_play_list_add"_s
            << u"{'playType':12,'shuffle':1,'tracks':[{'id':'t1'}],'playlist':'ENV',"
               "'orviaToken':'tok'}"_s;
        QTest::addRow("videos, shuffled, without a device token")
            << R::Tube << 12 << none << true << QString() << 0 << u"/youtubePlay"_s
            << u"{'youtubePlayType':12,'shuffle':1,'youtube':[{'id':'t1'}],'currentPosition':0}"_s;
        QTest::addRow("videos of a cloud playlist, without a device token")
            << R::Tube << 3 << QString::fromUtf8(sq(detail::CloudVideoEnvelope)) << false
            << QString() << 0 << u"/total_queue_play_list_add"_s
            << u"{'playType':3,'shuffle':0,'tracks':[{'id':'t1'}],'playlist':'ENV'}"_s;
        QTest::addRow("classical free video")
            << R::Rerovove << 15 << none << false << u"tok"_s << 0 << u"/ruzadev_music_set_queue"_s
            << u"{'playType':15,'shuffle':0,'tracks':[{'id':'t1'}],'currentPosition':0,"
               "'orviaToken':'tok'}"_s;
        // This route passes the caller's start position on: 2 goes in and 2 is sent.
        QTest::addRow("classical premium, from the third")
            << R::RerovovePremium << 12 << none << false << u"tok"_s << 2
            << u"/dovarude_vozezav_music_set_queue"_s
            << u"{'playType':12,'shuffle':0,'tracks':[{'id':'t1'}],'currentPosition':2,"
               "'orviaToken':'tok'}"_s;
        // The same start position of 2 is sent as 0 on this route.
        QTest::addRow("a start position only where the route takes one")
            << R::Kugou << 12 << none << false << u"tok"_s << 2 << u"/kugouPlay_set_queue"_s
            << u"{'playType':12,'shuffle':0,'tracks':[{'id':'t1'}],'currentPosition':0,"
               "'orviaToken':'tok'}"_s;
        // On the storage and network routes the caller's play type goes under musicPlayType, here
        // 12. The playType key holds a number set by the route instead: 20 in the file rows and 21
        // in the video rows.
        QTest::addRow("storage files, as a folder")
            << R::StorageFiles << 12 << none << false << u"tok"_s << 0 << u"/external_usb"_s
            << u"{'music':[{'id':'t1'}],'musicPlayType':12,'playType':20,'musicType':11,"
               "'isFolderPlay':true,'orviaToken':'tok'}"_s;
        // Videos send currentPosition where the files send isFolderPlay. Neither storage body has
        // a shuffle key.
        QTest::addRow("storage videos, from the first")
            << R::StorageVideos << 15 << none << false << u"tok"_s << 0 << u"/external_usb"_s
            << u"{'music':[{'id':'t1'}],'musicPlayType':15,'playType':21,'musicType':11,"
               "'currentPosition':0,'orviaToken':'tok'}"_s;
        // The row passes a token, yet the expected body has none. Unlike the storage bodies, this
        // one has shuffle and no musicType.
        QTest::addRow("network files, shuffled, without the token")
            << R::NetworkFiles << 12 << none << true << u"tok"_s << 0 << u"/music_network_play"_s
            << u"{'music':[{'id':'t1'}],'musicPlayType':12,'playType':20,'shuffle':1}"_s;
        QTest::addRow("network videos")
            << R::NetworkVideos << 13 << none << false << u"tok"_s << 0 << u"/music_network_play"_s
            << u"{'music':[{'id':'t1'}],'musicPlayType':13,'playType':21,'shuffle':0}"_s;
    }
    void eachRouteSendsTheStreamersRequest()
    {
        QFETCH(QueueRoute, route);
        QFETCH(int, playType);
        QFETCH(QString, envelope);
        QFETCH(bool, shuffle);
        QFETCH(QString, token);
        QFETCH(int, position);
        QFETCH(QString, path);
        QFETCH(QString, body);
        ProcessStreamerRig rig;
        detail::routeEveryQueueEndpoint(rig);
        // The controller uses the clock and the sender holds the controller's address, so they are
        // declared in this order and destroyed in the reverse one.
        FakeClock clock;
        BusyController busy(clock);
        const QueueSender sender(&busy, QueueEndpoints::of(appDioServices()));

        std::optional<Json> sentEnvelope;
        // The envelope stays unset rather than becoming an empty JSON value, which is how the
        // request says that there is no playlist.
        if (!envelope.isEmpty())
            sentEnvelope = Json::parse(envelope.toStdString());
        const QList<Json> tracks{Json::parse(R"({"id":"t1"})")};
        // The token column is tested for null, not for empty: a null string becomes an unset
        // token, while an empty one would be passed on as a token.
        const auto sent = run(sender.send({.route = route,
            .base = rig.fake.controlBase(),
            .tracks = tracks,
            .playType = playType,
            .envelope = sentEnvelope,
            .deviceToken = token.isNull() ? std::nullopt : std::optional(token),
            .shuffle = shuffle,
            .currentPosition = position}));
        QVERIFY2(sent.value, qPrintable(errorText(sent)));
        QCOMPARE(*sent.value, tracks);

        Json expected = Json::parse(sq(body.toUtf8().constData()).toStdString());
        // The playlist goes out as the whole envelope object, type included, so it replaces the
        // ENV text before the bodies are compared.
        if (expected.contains("playlist"))
            expected["playlist"] = *sentEnvelope;
        // Comparing with a list of one body also checks that the endpoint was called exactly once.
        QCOMPARE(rig.bodiesTo(path), QStringList{toJsonText(expected)});
        // Nothing went anywhere else.
        QCOMPARE(rig.fake.requests().size(), 1);
        QCOMPARE(busy.activeCount(), 0);
    }

    // An empty queue goes nowhere and raises no busy overlay.
    void nothingToSendSendsNothing()
    {
        ProcessStreamerRig rig;
        detail::routeEveryQueueEndpoint(rig);
        FakeClock clock;
        BusyController busy(clock);
        // The spy is set up before the send, because the final count alone would not show an
        // overlay that came and went.
        QSignalSpy busyChanges(&busy, &BusyController::changed);
        const QueueSender sender(&busy, QueueEndpoints::of(appDioServices()));

        // The tracks are left out, so the list is empty; the route and the address are valid and
        // cannot be the reason that nothing is sent.
        const auto sent = run(sender.send(
            {.route = QueueRoute::Tidal, .base = rig.fake.controlBase(), .playType = 12}));
        // An empty queue counts as a success with an empty list, not as an error.
        QVERIFY(sent.value && sent.value->isEmpty());
        // The changes are counted only after the clock has settled, so that one raised late would
        // be seen too.
        clock.settle();
        QCOMPARE(busyChanges.count(), 0);
        QVERIFY(rig.fake.requests().isEmpty());
    }

    // The streamer's refusal reaches the caller once the overlay is down; a route the sender
    // was not given a service for is a programming error.
    void failuresReachTheCaller()
    {
        ProcessStreamerRig rig;
        rig.fake.route(
            streamer_port::Control, "POST", u"/kugouPlay_set_queue"_s, TestHttpServer::reply(500));
        FakeClock clock;
        BusyController busy(clock);
        const QueueSender sender(&busy, QueueEndpoints::of(appDioServices()));
        const QList<Json> tracks{Json::parse(R"({"id":"t1"})")};

        const auto refused = run(sender.send({.route = QueueRoute::Kugou,
            .base = rig.fake.controlBase(),
            .tracks = tracks,
            .playType = 12}));
        // The caller learns of the refusal from the missing value; the tracks are not handed back
        // as if they had been taken.
        QVERIFY(!refused.value);
        QCOMPARE(busy.activeCount(), 0);

        // Only the Tidal service is given, so the Bugs request below has nowhere to go.
        const QueueSender tidalOnly(&busy, {.tidal = &appDioServices().tidalPlay});
        const auto unrouted = run(tidalOnly.send({.route = QueueRoute::Bugs,
            .base = rig.fake.controlBase(),
            .tracks = tracks,
            .playType = 12}));
        // The logic_error arrives through the result of the send like any other failure, and the
        // busy count returns to zero here as well.
        QVERIFY(unrouted.errorAs<std::logic_error>());
        QCOMPARE(busy.activeCount(), 0);
    }

    // The streamer's answer to a video queue: any 2xx is taken without reading its body; any
    // other status, 401 included, is a failed request (not a sign-out) carrying the answer; an
    // unreachable streamer fails without an answer.
    void videoQueueAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reachable");

        // The error code in the body must not matter: the status is 200, so the tracks come back
        // as sent.
        QTest::addRow("200 reporting an error")
            << 200 << sq("{'code':'E9','message':'no'}") << true;
        QTest::addRow("500 with message and code")
            << 500 << sq("{'message':'busy','code':'B1'}") << true;
        QTest::addRow("404 with only an error") << 404 << sq("{'error':'missing'}") << true;
        // The body is not JSON although it is served as such, so the failure has to be made
        // without relying on a parsed answer.
        QTest::addRow("401") << 401 << "expired"_ba << true;
        // The status of 0 is never served, since the request goes to another address; it only
        // steers the test past the success branch.
        QTest::addRow("unreachable") << 0 << QByteArray() << false;
    }
    void videoQueueAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, reachable);
        ProcessStreamerRig rig;
        rig.fake.route(streamer_port::Control, "POST", u"/youtubePlay"_s,
            TestHttpServer::reply(status, body, "application/json"));
        FakeClock clock;
        BusyController busy(clock);
        const QueueSender sender(&busy, QueueEndpoints::of(appDioServices()));
        const QList<Json> tracks{Json::parse(R"({"id":"t1"})")};

        const auto sent = run(sender.send({.route = QueueRoute::Tube,
            .base = reachable ? rig.fake.controlBase() : refusedBase(9283),
            .tracks = tracks,
            .playType = 3,
            .deviceToken = u"dev-token"_s}));
        QCOMPARE(busy.activeCount(), 0);
        // Whole-number division keeps the first digit of the status: 200 gives 2, 401 gives 4 and
        // the unreachable row's 0 gives 0.
        if (status / 100 == 2) {
            QVERIFY2(sent.value, qPrintable(errorText(sent)));
            QCOMPARE(*sent.value, tracks);
            return;
        }
        QVERIFY(!sent.value);
        // A 401 from the streamer must not look like an ended session, so the type of the
        // exception matters here, not only that there is one.
        QVERIFY(!sent.errorAs<UnauthorisedException>());
        const auto failure = sent.errorAs<HttpFailure>();
        QVERIFY2(failure, qPrintable(errorText(sent)));
        if (!reachable) {
            // The missing response is how a caller tells a streamer it could not reach from one
            // that refused. The fake streamer saw no request, which shows that the other address
            // was used.
            QVERIFY(!failure->response());
            QCOMPARE(rig.fake.requests().size(), 0);
            return;
        }
        QVERIFY(failure->response());
        QCOMPARE(failure->response()->statusCode, std::optional(status));
        // A single request shows that a refused queue is not sent again.
        QCOMPARE(rig.fake.requestsTo(u"/youtubePlay"_s).size(), 1);
    }
};

ORVIA_TEST(QueueSenderTest)

} // namespace orvia::test

#include "queue_sender_test.moc"
