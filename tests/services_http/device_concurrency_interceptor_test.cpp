/*
 * Checks the gate that limits how many requests run at once against one host and port: three run,
 * later ones wait in order, a wait ends after 15 seconds, a place is held for 30 at most, and some
 * requests skip the queue. The requests travel over real loopback connections, while the gate and
 * the retries take their time from a fake clock that the tests advance by hand. The servers hold
 * each request until the test answers it, so the counts stay still while they are checked. A test
 * therefore waits for arrivals first, then compares counts or moves the clock, and answers what is
 * left before it ends.
 */
#include "fake_clock.h"
#include "fakes/test_http_server.h"
#include "http_test_support.h"
#include "observed_clock.h"
#include "services/http/http_client.h"
#include "services/http/orvia_dio_device_concurrency_interceptor.h"
#include "services/http/orvia_dio_retry_interceptor.h"
#include "test_registry.h"

#include <QTest>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace http_test_support;

class DeviceConcurrencyInterceptorTest : public QObject
{
    Q_OBJECT

private:
    using Gate = OrviaDioDeviceConcurrencyInterceptor;

    // A streamer port on an address of its own; every request waits until the test answers.
    static std::unique_ptr<TestHttpServer> streamerPort(const QHostAddress &address, quint16 port)
    {
        auto server = std::make_unique<TestHttpServer>();
        server->setFallback(TestHttpServer::hold());
        // Null when the address and port cannot be bound; the tests check for it before they use
        // the server.
        if (!server->listen(address, port))
            return nullptr;
        return server;
    }

    // [probe, retry, gate] over the fake clock. The transport's own timers are far away, so
    // only the gate's timers run out.
    struct Fixture
    {
        // The order of these members matters: `observed` wraps `clock`, and the gate takes
        // `observed` in its own initialiser. Destruction runs the other way, so the clocks and the
        // trail outlast the gate and the client that use them.
        FakeClock clock;
        ObservedClock observed{clock};
        QStringList trail;
        std::shared_ptr<Gate> gate = std::make_shared<Gate>(observed);
        std::shared_ptr<HttpClient> client;

        Fixture()
        {
            client = HttpClient::create(observed, {.connectTimeout = 24h, .receiveTimeout = 24h});
            // The probe stands first and notes every attempt that enters the chain, retries
            // included, which lets a test count attempts in the trail.
            client->setInterceptors({std::make_shared<Probe>(u"p"_s, &trail),
                std::make_shared<OrviaDioRetryInterceptor>(client, observed), gate});
        }
    };

    static QString key(const TestHttpServer &server)
    {
        return server.address().toString() + u':' + QString::number(server.port());
    }

    // Answers the requests that have been held longest. pending() is asked anew on each turn
    // because an answered request leaves it and the next becomes the first, so at least `count`
    // requests must be pending.
    static void answerOldest(TestHttpServer &server, int count = 1)
    {
        for (int i = 0; i < count; ++i)
            server.pending().first()->respond(200, "ok");
    }

private Q_SLOTS:
    void letsThreeRunPerHostAndPortInOrder()
    {
        Fixture fixture;
        auto server = streamerPort(nextLoopbackAddress(), 8000);
        QVERIFY(server);
        std::vector<QCoro::Task<Outcome>> tasks;
        // Five requests compete for three places: 1 to 3 are sent, 4 and 5 wait. The first answer
        // lets 4 through and the second lets 5 through.
        for (int i = 1; i <= 5; ++i) {
            tasks.push_back(
                attempt(fixture.client, RequestOptions::get(server->url(u"/q?n=%1"_s.arg(i)))));
        }
        QVERIFY(server->waitForRequests(3));
        QCOMPARE(fixture.gate->inFlight(key(*server)), 3);
        QCOMPARE(fixture.gate->waiting(key(*server)), 2);

        answerOldest(*server);
        QVERIFY(server->waitForRequests(4));
        // requests() keeps answered requests too, in order of arrival, so index 3 is the fourth to
        // arrive; n=4 there shows that the longest waiter goes first.
        QCOMPARE(server->requests().at(3).query.queryItemValue(u"n"_s), u"4"_s);
        answerOldest(*server);
        QVERIFY(server->waitForRequests(5));
        QCOMPARE(server->requests().at(4).query.queryItemValue(u"n"_s), u"5"_s);
        // Five were sent and two are answered, so three are still held.
        answerOldest(*server, 3);
        for (auto &task : tasks)
            QVERIFY(QCoro::waitFor(std::move(task)).response);
        QCOMPARE(fixture.gate->inFlight(key(*server)), 0);
    }

    // All nine requests must arrive before any is answered. Counting by host alone would stop the
    // shared address at three of its six, and counting by port alone would do the same to the two
    // servers on 8000.
    void hostsAndPortsAreCountedApart()
    {
        Fixture fixture;
        const QHostAddress shared = nextLoopbackAddress();
        auto music = streamerPort(shared, 8000);
        auto control = streamerPort(shared, 9283);
        auto other = streamerPort(nextLoopbackAddress(), 8000);
        QVERIFY(music && control && other);
        std::vector<QCoro::Task<Outcome>> tasks;
        for (TestHttpServer *server : {music.get(), control.get(), other.get()}) {
            for (int i = 0; i < 3; ++i)
                tasks.push_back(attempt(fixture.client, RequestOptions::get(server->url(u"/q"_s))));
        }
        QVERIFY(music->waitForRequests(3));
        QVERIFY(control->waitForRequests(3));
        QVERIFY(other->waitForRequests(3));
        for (TestHttpServer *server : {music.get(), control.get(), other.get()})
            answerOldest(*server, 3);
        for (auto &task : tasks)
            QVERIFY(QCoro::waitFor(std::move(task)).response);
    }

    // On the fake clock the three hanging requests take their places at 0 ms. The late one starts
    // then too and gives up at 15'000; the patient one starts at 20'000 and gets its place at
    // 30'000, when the leases end, after ten seconds of its own fifteen.
    void waitsAtMostFifteenSecondsAndLeasesLastThirty()
    {
        Fixture fixture;
        auto server = streamerPort(nextLoopbackAddress(), 9283);
        QVERIFY(server);
        std::vector<QCoro::Task<Outcome>> hanging;
        for (int i = 0; i < 3; ++i)
            hanging.push_back(
                attempt(fixture.client, RequestOptions::get(server->url(u"/hang"_s))));
        QVERIFY(server->waitForRequests(3));

        // A QCoro task runs at once up to its first suspension, so the request is already queued
        // when the next line counts the waiters.
        auto late = attempt(fixture.client, RequestOptions::get(server->url(u"/late"_s)));
        QCOMPARE(fixture.gate->waiting(key(*server)), 1);
        fixture.clock.advance(14'999);
        QVERIFY(!late.isReady());
        // The clock's timers fire within advance(), so the task can be asked right away, without
        // running the event loop in between.
        fixture.clock.advance(1);
        QVERIFY(late.isReady());
        const Outcome timedOut = QCoro::waitFor(std::move(late));
        QVERIFY(timedOut.failure);
        QCOMPARE(timedOut.failure->kind(), HttpFailureKind::ReceiveTimeout);
        QCOMPARE(timedOut.failure->message(), u"device concurrency acquire timeout"_s);
        // Failed on the request side: no error side saw it.
        QCOMPARE(fixture.trail.count(u"p.error"_s), 0);
        QCOMPARE(fixture.gate->waiting(key(*server)), 0);

        fixture.clock.advance(5'000);
        auto patient = attempt(fixture.client, RequestOptions::get(server->url(u"/patient"_s)));
        fixture.clock.advance(9'999);
        // At 29'999 ms the leases have one millisecond left, so the server still knows only the
        // three hanging requests.
        QCOMPARE(server->requestCount(), 3);
        fixture.clock.advance(1);
        QVERIFY(server->waitForRequests(4));
        QCOMPARE(server->requests().at(3).path, u"/patient"_s);
        // The leases of the three hanging requests ran out; one place went to the patient one.
        QCOMPARE(fixture.gate->inFlight(key(*server)), 1);

        // A lease that runs out frees the place but does not end the request, so all three are
        // still held along with the patient one. Their late answers must not give a place back a
        // second time, which the count of 0 below confirms.
        answerOldest(*server, 4);
        for (auto &task : hanging)
            QVERIFY(QCoro::waitFor(std::move(task)).response);
        QVERIFY(QCoro::waitFor(std::move(patient)).response);
        QCOMPARE(fixture.gate->inFlight(key(*server)), 0);
        // The request whose wait timed out was never sent.
        QCOMPARE(server->requestCount(), 4);
    }

    void someRequestsNeverWait_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<quint16>("port");
        QTest::addRow("health check") << u"/check_server"_s << quint16(9283);
        QTest::addRow("set queue") << u"/tidalPlay_set_queue"_s << quint16(9283);
        QTest::addRow("state poll on 9300") << u"/get_current_state"_s << quint16(9300);
    }

    // Fills the three places of the control port, then sends one request that has to arrive all
    // the same. An ordinary fourth request to that port would wait, as the tests above show.
    void someRequestsNeverWait()
    {
        QFETCH(QString, path);
        QFETCH(quint16, port);
        Fixture fixture;
        const QHostAddress address = nextLoopbackAddress();
        auto control = streamerPort(address, 9283);
        // Rows on 9283 send to the busy control server itself; the 9300 row needs a second server
        // on the same address.
        auto target = port == 9283 ? nullptr : streamerPort(address, port);
        TestHttpServer *server = target ? target.get() : control.get();
        QVERIFY(control && server);

        std::vector<QCoro::Task<Outcome>> busy;
        for (int i = 0; i < 3; ++i)
            busy.push_back(attempt(fixture.client, RequestOptions::get(control->url(u"/busy"_s))));
        QVERIFY(control->waitForRequests(3));
        auto passing = attempt(fixture.client, RequestOptions::post(server->url(path)));
        // On the control server the passing request is the fourth after the three busy ones; on a
        // server of its own it is the first. The numbers of answers below follow the same split.
        QVERIFY(server->waitForRequests(target ? 1 : 4));
        QCOMPARE(fixture.gate->waiting(key(*control)), 0);
        if (target)
            answerOldest(*target);
        answerOldest(*control, target ? 3 : 4);
        for (auto &task : busy)
            QVERIFY(QCoro::waitFor(std::move(task)).response);
        QVERIFY(QCoro::waitFor(std::move(passing)).response);
    }

    // Rows on 8000 and 9283 expect a host:port key unless their path or body exempts them; the
    // rows on other ports all expect none.
    void tellsGatedRequestsApart_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("key"); // empty: never gated

        QTest::addRow("music database")
            << u"http://192.168.0.5:8000/tracks"_s << ""_ba << u"192.168.0.5:8000"_s;
        QTest::addRow("control over https")
            << u"https://192.168.0.5:9283/mute.state.get"_s << ""_ba << u"192.168.0.5:9283"_s;
        QTest::addRow("amplifier on port 80")
            << u"http://192.168.0.7/state"_s << ""_ba << QString();
        QTest::addRow("cloud on 443") << u"https://api.example/v1/me"_s << ""_ba << QString();
        QTest::addRow("state poll on 9300")
            << u"http://192.168.0.5:9300/get_current_state"_s << ""_ba << QString();
        QTest::addRow("session hand-over")
            << u"http://192.168.0.5:9283/tidal_session_info"_s << ""_ba << QString();
        // musicType counts by its value and not by its JSON type: 22, the text " 22" with a
        // leading blank and 22.0 all exempt the play, while 11 leaves it gated.
        QTest::addRow("USB play of type 22")
            << u"http://192.168.0.5:9283/external_usb"_s << R"({"musicType":22})"_ba << QString();
        QTest::addRow("USB play of type 22 as text") << u"http://192.168.0.5:9283/external_usb"_s
                                                     << R"({"musicType":" 22"})"_ba << QString();
        QTest::addRow("USB play of type 22.0")
            << u"http://192.168.0.5:9283/external_usb"_s << R"({"musicType":22.0})"_ba << QString();
        QTest::addRow("USB play of type 11") << u"http://192.168.0.5:9283/external_usb"_s
                                             << R"({"musicType":11})"_ba << u"192.168.0.5:9283"_s;
        // The path is compared whole: this one also begins with /external_usb and carries type 22,
        // yet it stays gated.
        QTest::addRow("USB mount listing") << u"http://192.168.0.5:9283/external_usb_get_mount"_s
                                           << R"({"musicType":22})"_ba << u"192.168.0.5:9283"_s;
    }

    void tellsGatedRequestsApart()
    {
        QFETCH(QString, url);
        QFETCH(QByteArray, body);
        // Hides the helper function key() inside this slot.
        QFETCH(QString, key);
        RequestOptions options = RequestOptions::post(url);
        if (!body.isEmpty())
            options.data = *parseJson(body);
        // A request waits only if it has a key and is not exempt. Both questions are static and
        // look at the options alone, so neither a client nor a server is needed here.
        const bool gated = !Gate::gateKey(options).isEmpty() && !Gate::bypasses(options);
        QCOMPARE(gated ? Gate::gateKey(options) : QString(), key);
    }

    // There are three attempts, with pauses of 600 ms and 1200 ms between them on the fake clock.
    // A place kept by any failed attempt would show in the counts along the way or at the end.
    void retriedFailuresGiveEveryPlaceBack()
    {
        Fixture fixture;
        const QHostAddress address = nextLoopbackAddress();
        QString url;
        QString gateKey;
        {
            // Listening once supplies the address and the key; leaving the block destroys the
            // server, so every attempt finds nobody listening on that port.
            TestHttpServer closed;
            QVERIFY(closed.listen(address, 9283));
            url = closed.url(u"/queue"_s);
            gateKey = key(closed);
        }
        auto task = attempt(fixture.client, RequestOptions::get(url));
        // Waits until the pause has been asked of the clock. Advancing earlier would move the time
        // on before the timer exists, and the retry would then never come due.
        QVERIFY(waitUntil([&fixture] { return fixture.observed.askedFor(600ms) == 1; }));
        // The failed attempt still holds its place while the pause before its retry runs.
        QCOMPARE(fixture.gate->inFlight(gateKey), 1);
        fixture.clock.advance(600);
        QVERIFY(waitUntil([&fixture] { return fixture.observed.askedFor(1200ms) == 1; }));
        // The second attempt holds the one place; the first gave its place back.
        QCOMPARE(fixture.gate->inFlight(gateKey), 1);
        fixture.clock.advance(1200);
        QVERIFY(waitUntil([&task] { return task.isReady(); }));
        QVERIFY(QCoro::waitFor(std::move(task)).failure);
        QCOMPARE(fixture.gate->inFlight(gateKey), 0);
        // One entry for the first attempt and one for each of the two retries.
        QCOMPARE(fixture.trail.count(u"p.request"_s), 3);
    }

    void cancelledWaiterLeavesTheQueue()
    {
        Fixture fixture;
        auto server = streamerPort(nextLoopbackAddress(), 8000);
        QVERIFY(server);
        std::vector<QCoro::Task<Outcome>> busy;
        for (int i = 0; i < 3; ++i)
            busy.push_back(attempt(fixture.client, RequestOptions::get(server->url(u"/q"_s))));
        QVERIFY(server->waitForRequests(3));
        RequestOptions waiting = RequestOptions::get(server->url(u"/w"_s));
        // The token is shared by pointer, so cancelling it through the test's options reaches the
        // request that is already queued.
        waiting.cancelToken = std::make_shared<CancelToken>();
        auto cancelled = attempt(fixture.client, waiting);
        QCOMPARE(fixture.gate->waiting(key(*server)), 1);
        waiting.cancelToken->cancel();
        const Outcome outcome = QCoro::waitFor(std::move(cancelled));
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), HttpFailureKind::Cancel);
        QCOMPARE(fixture.gate->waiting(key(*server)), 0);
        answerOldest(*server, 3);
        for (auto &task : busy)
            QVERIFY(QCoro::waitFor(std::move(task)).response);
        QCOMPARE(fixture.gate->inFlight(key(*server)), 0);
        // The cancelled request was not sent later either, when the three answers freed their
        // places.
        QCOMPARE(server->requestCount(), 3);
    }
};

} // namespace orvia::test

using orvia::test::DeviceConcurrencyInterceptorTest;
ORVIA_TEST(DeviceConcurrencyInterceptorTest)
#include "device_concurrency_interceptor_test.moc"
