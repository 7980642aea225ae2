/*
 * Drives OrviaPlayerDioService against a fake streamer and checks both directions: the bytes,
 * ports, timeouts and headers that go out, and the values or failures that come back. A typical
 * test builds its own StreamerRig, lets run() carry a coroutine to its end, then looks at the
 * outcome, at the request the fake received or at the options recorded in rig.sent. Canned answers
 * set through rig.fake.route have to be in place before the call they are meant for. Slots ending
 * in _data fill the table for the slot of the same name, which QTest then runs once per row.
 */
#include "captured_log.h"
#include "co_test.h"
#include "services/http/http_exceptions.h"
#include "services/streamer/orvia_player_dio_service.h"
#include "streamer_test_support.h"
#include "test_registry.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::player_test_detail {

using PlayerCall = std::function<QCoro::Task<>(OrviaPlayerDioService &, const FakeStreamer &)>;

} // namespace orvia::test::player_test_detail

// QTest keeps table cells by meta-type, so the call type is made known here. The macro specialises
// a template in the global namespace, which is why it stands outside orvia::test and spells out
// the full name.
Q_DECLARE_METATYPE(orvia::test::player_test_detail::PlayerCall)

namespace orvia::test {

using namespace streamer_test_support;
using player_test_detail::PlayerCall;

// QTest finds the tests through the meta-object, so a new test has to be a private slot with no
// arguments. State lives in local rigs rather than in members, which keeps one test's routes and
// counters from leaking into the next.
class OrviaPlayerDioServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows pair a call with the exact request it must produce. A failing row therefore means a
    // change in what the device sees, even if the service still returns normally.
    void requestsFollowTheDeviceCallConventions_data()
    {
        QTest::addColumn<PlayerCall>("call");
        QTest::addColumn<quint16>("port");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("noRetry");
        QTest::addColumn<int>("connectMs");
        QTest::addColumn<int>("receiveMs");

        // The typed parameters turn a lambda into PlayerCall and a literal into QByteArray before
        // streaming, since QTest insists that a cell has exactly its column's type. A timeout of 0
        // means the request carries none of its own. The name goes through "%s" because addRow
        // expects a printf format.
        const auto row
            = [](const char *name, PlayerCall call, quint16 port, QString path, QByteArray body,
                  bool noRetry = false, int connectMs = 0, int receiveMs = 0) {
                  QTest::addRow("%s", name)
                      << call << port << path << body << noRetry << connectMs << receiveMs;
              };
        using S = OrviaPlayerDioService;
        using F = FakeStreamer;
        const quint16 control = streamer_port::Control;

        row(
            "state poll on the polling base, 3 s, never retried",
            [](S &s, const F &f) {
                // discard drops the typed result so that the call fits PlayerCall, which returns
                // QCoro::Task<>. The nullptr is the place of the cancel token.
                return discard(s.fetchState(f.statePollingBase(), nullptr, u"t1"_s));
            },
            streamer_port::StatePolling, u"/get_current_state"_s, sq("{'orviaToken':'t1'}"), true,
            3000, 3000);
        row(
            "play or pause, 8 s to receive, never retried",
            [](S &s, const F &f) { return s.sendCommand(f.controlBase(), 17, u"t1"_s); }, control,
            u"/current_play_state"_s, sq("{'currentPlayState':17,'orviaToken':'t1'}"), true, 0,
            8000);
        // Position 0 is a real target, the start of the track, and must not be mistaken for "no
        // position". Passing nullopt as the token leaves orviaToken out of the body.
        row(
            "seek to 0 sends the position",
            [](S &s, const F &f) { return s.sendCommand(f.controlBase(), 22, std::nullopt, 0); },
            control, u"/current_play_state"_s, sq("{'currentPlayState':22,'currentPlaySeekto':0}"),
            true, 0, 8000);
        row(
            "a negative seek position is left out",
            [](S &s, const F &f) { return s.sendCommand(f.controlBase(), 22, u""_s, -5); }, control,
            u"/current_play_state"_s, sq("{'currentPlayState':22}"), true, 0, 8000);
        row(
            "volume read",
            [](S &s, const F &f) { return discard(s.fetchVolumeRaw(f.controlBase(), u"t1"_s)); },
            control, u"/volume"_s, sq("{'volumeType':'volume_get','orviaToken':'t1'}"));
        // This row and the next pin both ends of the volume range: 150 becomes 99 and -3 becomes
        // 0, so out-of-range input is clamped rather than refused.
        row(
            "volume above the scale is sent as 99",
            [](S &s, const F &f) { return s.setVolume(f.controlBase(), 150, std::nullopt); },
            control, u"/volume"_s, sq("{'volumeType':'volume_set','volumeValue':99}"));
        row(
            "volume below the scale is sent as 0",
            [](S &s, const F &f) { return s.setVolume(f.controlBase(), -3, u"t1"_s); }, control,
            u"/volume"_s, sq("{'volumeType':'volume_set','volumeValue':0,'orviaToken':'t1'}"));
        // The body is the JSON value true by itself, not an object with a field.
        row(
            "volume step up is the bare value true",
            [](S &s, const F &f) { return s.setVolumeUpDown(f.controlBase(), true); }, control,
            u"/remote_volume_up_down"_s, "true");
        row(
            "HDMI without a token sends an empty object",
            [](S &s, const F &f) { return s.toggleHdmi(f.controlBase(), u""_s); }, control,
            u"/hdmi_on_off"_s, "{}");
        row(
            "mute read",
            [](S &s, const F &f) { return discard(s.fetchMute(f.controlBase(), u"t1"_s)); },
            control, u"/mute.state.get"_s, sq("{'orviaToken':'t1'}"));
        row(
            "signal path",
            [](S &s, const F &f) { return discard(s.fetchSignalPath(f.controlBase())); }, control,
            u"/signal.path.get"_s, "{}");
        row(
            "now-playing view",
            [](S &s, const F &f) { return s.remoteCurrentPlayView(f.controlBase()); }, control,
            u"/remote_current_play_view"_s, "{}");
        // Direction travels in isPlus alone; moveValue stays at positive 10000 when moving back.
        row(
            "fast seek back still moves 10 s",
            [](S &s, const F &f) { return s.setFastMoveSeek(f.controlBase(), false); }, control,
            u"/set_fast_move_seek"_s, sq("{'moveValue':10000,'isPlus':false}"));
        // The odd spelling of the path is part of the device's interface. Correcting it here or in
        // the service would make the two disagree with what the streamer listens for.
        row(
            "song recognition, the streamer's spelling",
            [](S &s, const F &f) { return s.shazamSearch(f.controlBase(), u"t1"_s, std::nullopt); },
            control, u"/set.shazm.serarch"_s, sq("{'orviaToken':'t1'}"));
        row(
            "song recognition cancelled",
            [](S &s, const F &f) {
                return s.shazamSearchCancel(f.controlBase(), std::nullopt, std::nullopt);
            },
            control, u"/set.shazm.serarch_cancel"_s, "{}");
        // Page 3 must leave as the string '3'; a JSON number would fail the byte comparison.
        row(
            "cached contents page as decimal text",
            [](S &s, const F &f) { return discard(s.cacheContentsPage(f.controlBase(), 3)); },
            control, u"/tube_cache_contents_get"_s, sq("{'page':'3'}"));
    }

    // Checks the outcome first, so that a call which failed reports its own error instead of a
    // confusing mismatch in the request.
    void requestsFollowTheDeviceCallConventions()
    {
        QFETCH(PlayerCall, call);
        QFETCH(quint16, port);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, noRetry);
        QFETCH(int, connectMs);
        QFETCH(int, receiveMs);

        StreamerRig rig;
        QVERIFY(rig.started);
        const auto outcome = run(call(rig.service<OrviaPlayerDioService>(), rig.fake));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));

        const FakeStreamerRequest received = rig.received(path);
        // The port tells the polling base from the control base, which the path alone would not
        // show.
        QCOMPARE(received.port, port);
        QCOMPARE(received.request.method, QByteArray("POST"));
        // Byte for byte: the keys in their order, nothing added.
        QCOMPARE(received.request.body, body);
        // One recorded request proves that the call caused neither a retry nor an extra round
        // trip. It also makes last() below the request under test.
        QCOMPARE(rig.sent->sent.size(), 1);
        const RequestOptions &sent = rig.sent->last();
        QCOMPARE(sent.extra.isTrue(u"noRetry"_s), noRetry);
        // An unset timeout reads as 0 here, matching the default in the table.
        QCOMPARE(sent.connectTimeout.value_or(std::chrono::milliseconds(0)).count(), connectMs);
        QCOMPARE(sent.receiveTimeout.value_or(std::chrono::milliseconds(0)).count(), receiveMs);
    }

    // The address is given without scheme or port and with a blank on both sides. The service has
    // to trim it and complete it to the same base the fake reports. TLS is off so that this base
    // is the plain one.
    void bareAddressGoesToThePlainControlPort()
    {
        StreamerRig rig({.controlTls = false});
        QVERIFY(rig.started);
        const auto outcome = run(rig.service<OrviaPlayerDioService>().sendCommand(
            u" "_s + rig.fake.address().toString() + u" "_s, 17, std::nullopt));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        QCOMPARE(
            rig.sent->last().uri().toString(), rig.fake.controlBase() + u"/current_play_state"_s);
        // The fake's own state changed, so the command arrived and was understood, not merely
        // sent.
        QVERIFY(rig.fake.state().isPlaying);
    }

    // The answer mixes two levels and several types: duration stands only at the top, the title
    // only inside data, and numbers come both bare and quoted. The reader must see one flat state
    // with settled types.
    void statePollIsNormalisedBeforeReading()
    {
        StreamerRig rig;
        rig.fake.route(streamer_port::StatePolling, "POST", u"/get_current_state"_s,
            TestHttpServer::reply(200,
                sq("{'curPosition':83,'duration':'240','data':{"
                   "'titleName':'Tide','curPosition':'',"
                   "'isPlaying':1,'volume':35,'ui_state':' 2 '}}"),
                "application/json"));
        const auto outcome = run(rig.service<OrviaPlayerDioService>().fetchState(
            rig.fake.statePollingBase(), nullptr, std::nullopt));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        QVERIFY(outcome.value->data);
        const PlayerStateResponse &state = *outcome.value->data;
        QCOMPARE(state.titleName, u"Tide"_s);
        // Blank inside "data": the top level's value, as text.
        QCOMPARE(state.curPosition, u"83"_s);
        // Taken from the top level because data has no duration at all. Volume, by contrast, comes
        // from data as the number 35 and turns into text.
        QCOMPARE(state.duration, u"240"_s);
        QCOMPARE(state.volume, u"35"_s);
        // The number 1 is read as true, and a field that is absent, such as isFavorite, stays
        // nullopt instead of becoming false. The text ' 2 ' is trimmed and read as the integer 2.
        QCOMPARE(state.isPlaying, true);
        QCOMPARE(state.isFavorite, std::nullopt);
        QCOMPARE(state.uiState, 2);
    }

    // Both answer shapes must lead to the same state, so the expectations in the test do not
    // depend on the row.
    void commandsShowInTheNextPoll_data()
    {
        QTest::addColumn<bool>("stateInData");
        QTest::addRow("flat answer, numbers as text") << false;
        QTest::addRow("answer inside data, numbers as numbers") << true;
    }

    // Sends a chain of commands and reads their combined effect from one poll. The order matters:
    // volume is set to 42 and then stepped to 43, and the seek to 60000 comes before the 10000
    // jump, giving 70000. With either pair swapped the result would be 42 or 60000.
    void commandsShowInTheNextPoll()
    {
        QFETCH(bool, stateInData);
        StreamerRig rig;
        rig.fake.state().stateInData = stateInData;
        rig.fake.state().durationMs = 200000;
        auto &player = rig.service<OrviaPlayerDioService>();
        const QString base = rig.fake.controlBase();

        QVERIFY(!run(player.sendCommand(base, int(PlayerCommandCode::PlayPause), u"t"_s)).failed());
        QVERIFY(!run(player.setVolume(base, 42, u"t"_s)).failed());
        QVERIFY(!run(player.setVolumeUpDown(base, true)).failed());
        QVERIFY(
            !run(player.sendCommand(base, int(PlayerCommandCode::Seek), u"t"_s, 60000)).failed());
        QVERIFY(!run(player.setFastMoveSeek(base, true)).failed());
        // A toggle, so it is sent once; a second call would be expected to undo the first.
        QVERIFY(!run(player.toggleHdmi(base, u"t"_s)).failed());

        const auto poll = run(player.fetchState(rig.fake.statePollingBase(), nullptr, u"t"_s));
        QVERIFY2(!poll.failed(), qPrintable(errorText(poll)));
        QVERIFY(poll.value->data);
        const PlayerStateResponse &state = *poll.value->data;
        QCOMPARE(state.isPlaying, true);
        QCOMPARE(state.volume, u"43"_s);
        QCOMPARE(state.curPosition, u"70000"_s);
        QCOMPARE(state.isHdmiOn, true);
    }

    // The held route leaves the poll unanswered, so a reply cannot win the race against the
    // cancellation.
    void statePollCanBeCancelled()
    {
        StreamerRig rig;
        rig.fake.route(
            streamer_port::StatePolling, "POST", u"/get_current_state"_s, TestHttpServer::hold());
        const auto cancel = std::make_shared<CancelToken>();
        // The task is kept instead of being passed to run(), because the test has to act while it
        // is pending. catching turns the exception into an outcome that can be examined after the
        // wait.
        auto task = catching(rig.service<OrviaPlayerDioService>().fetchState(
            rig.fake.statePollingBase(), cancel, std::nullopt));
        // Cancelling before the request has reached the fake would exercise a different path from
        // aborting one in flight.
        QVERIFY(rig.fake.waitForRequests(1));
        cancel->cancel();
        const auto outcome = QCoro::waitFor(std::move(task));
        const auto failure = outcome.errorAs<HttpFailure>();
        QVERIFY2(failure, qPrintable(errorText(outcome)));
        QCOMPARE(failure->kind(), HttpFailureKind::Cancel);
    }

    // Pins which failures come back as a response and which are thrown: a 500 and an unreadable
    // body are returned, while a 401 is thrown. Callers of typed calls therefore need to check
    // data as well as catch.
    void typedCallsKeepFailingStatusesInTheResponse()
    {
        StreamerRig rig;
        auto &player = rig.service<OrviaPlayerDioService>();
        // Swaps the answer for the mute route between calls, so one rig and one service serve the
        // whole sequence.
        const auto answerMute = [&rig](TestHttpHandler handler) {
            rig.fake.route(
                streamer_port::Control, "POST", u"/mute.state.get"_s, std::move(handler));
        };

        answerMute(TestHttpServer::reply(500, "streamer busy"));
        const auto failed = run(player.fetchMute(rig.fake.controlBase(), u"t"_s));
        QVERIFY2(!failed.failed(), qPrintable(errorText(failed)));
        QCOMPARE(failed.value->statusCode, 500);
        QVERIFY(!failed.value->data);
        // The cast gives null both for a missing exception and for one of another type, so this
        // one check covers both.
        QVERIFY(dynamic_cast<const InternalServerException *>(failed.value->errorException()));

        answerMute(TestHttpServer::reply(200, "{not json", "application/json"));
        const auto unreadable = run(player.fetchMute(rig.fake.controlBase(), u"t"_s));
        QVERIFY2(!unreadable.failed(), qPrintable(errorText(unreadable)));
        // The status stays 200 even though the body could not be parsed; the absent data is what
        // marks the answer as unusable.
        QCOMPARE(unreadable.value->statusCode, 200);
        QVERIFY(!unreadable.value->data);

        answerMute(TestHttpServer::reply(401, "who are you"));
        QVERIFY(
            run(player.fetchMute(rig.fake.controlBase(), u"t"_s)).errorAs<UnauthorisedException>());

        answerMute(TestHttpServer::json(200, Json{{"mute", 1}}));
        const auto muted = run(player.fetchMute(rig.fake.controlBase(), u"t"_s));
        QVERIFY(muted.value && muted.value->data);
        QCOMPARE(muted.value->data->mute, 1);
    }

    void failuresOfPlainCallsAreThrownOnce_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<HttpFailureKind>("kind");
        QTest::addRow("refused connection") << true << HttpFailureKind::ConnectionError;
        QTest::addRow("HTTP 500") << false << HttpFailureKind::BadResponse;
    }

    // Unlike the typed calls, sendCommand throws on a 500. The route is installed for both rows,
    // but with a refused base the request does not get as far as the fake.
    void failuresOfPlainCallsAreThrownOnce()
    {
        QFETCH(bool, refused);
        QFETCH(HttpFailureKind, kind);
        StreamerRig rig({.controlTls = false});
        rig.fake.route(streamer_port::Control, "POST", u"/current_play_state"_s,
            TestHttpServer::reply(500, "no"));
        const QString base = refused ? refusedBase(streamer_port::Control) : rig.fake.controlBase();
        const auto outcome
            = run(rig.service<OrviaPlayerDioService>().sendCommand(base, 18, u"t"_s));
        const auto failure = outcome.errorAs<HttpFailure>();
        QVERIFY2(failure, qPrintable(errorText(outcome)));
        QCOMPARE(failure->kind(), kind);
        // Commands are never retried: a second "next" would skip two tracks.
        QCOMPARE(rig.sent->sent.size(), 1);
    }

    // The result has two layers: the outer value says that the call ended without throwing, the
    // inner one whether a volume map was read. A refused connection gives an outer value with an
    // empty inner one, plus one log line.
    void volumeReadLogsAndGivesNothingOnFailure()
    {
        StreamerRig rig;
        auto &player = rig.service<OrviaPlayerDioService>();
        const CapturedLog log;
        const QString base = refusedBase(streamer_port::Control);
        const auto refused = run(player.fetchVolumeRaw(base, u"t"_s));
        QVERIFY2(!refused.failed(), qPrintable(errorText(refused)));
        QCOMPARE(refused.value->has_value(), false);
        // Counted before the later calls, so the single line belongs to the refused read.
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().contains(
                     u"[http_dio :: volume_get] url: "_s + base + u"/volume | error: "_s),
            qPrintable(log.lines().first()));

        const auto read = run(player.fetchVolumeRaw(rig.fake.controlBase(), u"t"_s));
        QVERIFY(read.value && read.value->has_value());
        // The fallback 0 differs from the expected 20, so a missing key fails the comparison.
        QCOMPARE((**read.value).value("volumeValue", 0), 20);

        // Valid JSON of the wrong kind: a list with status 200 is no volume map and gives an empty
        // result, not an exception.
        rig.fake.route(streamer_port::Control, "POST", u"/volume"_s,
            TestHttpServer::json(200, Json::array({1, 2})));
        const auto list = run(player.fetchVolumeRaw(rig.fake.controlBase(), u"t"_s));
        QVERIFY(list.value);
        QCOMPARE(list.value->has_value(), false);
    }

    void signalPathComesFromTheItem()
    {
        StreamerRig rig;
        auto &player = rig.service<OrviaPlayerDioService>();
        const auto path = run(player.fetchSignalPath(rig.fake.controlBase()));
        QVERIFY(path.value && path.value->has_value());
        QCOMPARE((*path.value)->model, u"FAKE-100"_s);
        // An empty map carries nothing to show.
        QCOMPARE((*path.value)->hwEqBand, std::nullopt);

        // An item that is a list instead of a map counts as no signal path, and the call itself
        // still succeeds.
        rig.fake.route(streamer_port::Control, "POST", u"/signal.path.get"_s,
            TestHttpServer::json(200, Json{{"item", Json::array()}}));
        const auto none = run(player.fetchSignalPath(rig.fake.controlBase()));
        QVERIFY(none.value);
        QCOMPARE(none.value->has_value(), false);
    }

    // The first two rows use the same member token and differ in the scheme alone, so they show
    // that the scheme decides whether the header is sent.
    void memberTokenTravelsOnlyOverHttps_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("memberToken");
        QTest::addColumn<QByteArray>("authorization");
        QTest::addRow("https control base") << true << u"m1"_s << QByteArray("Bearer m1");
        QTest::addRow("plain http control base") << false << u"m1"_s << QByteArray();
        QTest::addRow("no member token") << true << u""_s << QByteArray();
    }

    void memberTokenTravelsOnlyOverHttps()
    {
        QFETCH(bool, tls);
        QFETCH(QString, memberToken);
        QFETCH(QByteArray, authorization);
        StreamerRig rig({.controlTls = tls});
        const auto outcome = run(rig.service<OrviaPlayerDioService>().shazamSearch(
            rig.fake.controlBase(), u"t"_s, memberToken));
        QVERIFY2(!outcome.failed(), qPrintable(errorText(outcome)));
        const TestHttpRequest request = rig.received(u"/set.shazm.serarch"_s).request;
        // Presence is checked apart from the value, because an empty header and an absent one
        // could compare equal by value.
        QCOMPARE(request.hasHeader("authorization"), !authorization.isEmpty());
        QCOMPARE(request.header("authorization"), authorization);
    }

    // Entries that are not maps are dropped, so [{'id':1},'x',{'id':2}] gives 2 items. Where no
    // flag is present the item count decides: a page without items is the last one, a page with
    // items is not. Malformed answers thus end the paging instead of prolonging it.
    void cachedContentsPages_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("isLast");
        QTest::addRow("arr with two maps and a text, isLast 0")
            << sq("{'data':{'arr':[{'id':1},'x',{'id':2}],'isLast':0}}") << 2 << false;
        QTest::addRow("isLast as the number 1")
            << sq("{'data':{'arr':[{'id':1}],'isLast':1}}") << 1 << true;
        QTest::addRow("last true") << sq("{'data':{'list':[{'id':1}],'last':true}}") << 1 << true;
        QTest::addRow("empty list in data") << sq("{'data':{'list':[]}}") << 0 << true;
        QTest::addRow("list that is not a list") << sq("{'data':{'arr':{'id':1}}}") << 0 << true;
        QTest::addRow("top-level list") << sq("{'list':[{'id':1}]}") << 1 << false;
        QTest::addRow("answer is a list") << sq("[{'id':1}]") << 0 << true;
    }

    // Tests the reader directly, without a rig. The parse result is dereferenced unchecked, so
    // bodies in the table must be valid JSON.
    void cachedContentsPages()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, items);
        QFETCH(bool, isLast);
        const auto page = OrviaPlayerDioService::readCacheContentsPage(*parseJson(body));
        QCOMPARE(page.items.size(), items);
        QCOMPARE(page.isLast, isLast);
    }

    // Pages count from 0 and the fake hands out 20 entries at a time. Of ids 0 to 24, page 0 holds
    // 0 to 19 and page 1 the remaining five, beginning with id 20. A first request for page 1
    // would skip the first 20 entries.
    void cachedContentsThroughTheStreamer()
    {
        StreamerRig rig;
        for (int i = 0; i < 25; ++i)
            rig.fake.state().cacheContents.append(Json{{"videoId", i}});
        auto &player = rig.service<OrviaPlayerDioService>();
        const auto first = run(player.cacheContentsPage(rig.fake.controlBase(), 0));
        QVERIFY(first.value);
        QCOMPARE(first.value->items.size(), 20);
        QCOMPARE(first.value->isLast, false);
        const auto second = run(player.cacheContentsPage(rig.fake.controlBase(), 1));
        QVERIFY(second.value);
        QCOMPARE(second.value->items.size(), 5);
        QCOMPARE(toJsonBytes(second.value->items.first()), sq("{'videoId':20}"));
        QCOMPARE(second.value->isLast, true);
    }
};

} // namespace orvia::test

using orvia::test::OrviaPlayerDioServiceTest;
// The .moc include below has to follow the class, because Q_OBJECT is used in a .cpp file and the
// generated meta-object code needs the full definition. Without it the test would not link.
ORVIA_TEST(OrviaPlayerDioServiceTest)
#include "orvia_player_dio_service_test.moc"
