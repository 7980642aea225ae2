/*
 * Checks a retrying HTTP interceptor: which failures it counts as transient, how long it pauses
 * before each retry, and what ends a request. The decision and the pause lengths are tested
 * directly through static functions; the rest sends requests over loopback. There a request starts
 * as a coroutine task, the test waits until the observed clock has been asked for the expected
 * pause, and only then advances the fake clock to let the next attempt go. Probes in the
 * interceptor chain write to one shared trail, from which the attempts are counted.
 */
#include "fake_clock.h"
#include "fakes/test_http_server.h"
#include "http_test_support.h"
#include "observed_clock.h"
#include "services/http/http_client.h"
#include "services/http/orvia_dio_retry_interceptor.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace http_test_support;

// Qt Test runs the private slots; a slot named like another plus "_data" fills the table for it,
// and the test then runs once for each row. The tests that send requests each build their own
// Fixture, so no time, trail or client carries over from one to the next.
class RetryInterceptorTest : public QObject
{
    Q_OBJECT

private:
    // A client whose chain is [probe, retry]; the probe counts attempts on its request side.
    struct Fixture
    {
        // The order of these members matters: `observed` is built from `clock`, and since members
        // are destroyed in reverse, the client goes before the trail and the clocks its
        // interceptors were given.
        FakeClock clock;
        ObservedClock observed{clock};
        QStringList trail;
        std::shared_ptr<HttpClient> client;

        Fixture()
        {
            client = HttpClient::create(observed);
            // The probe stands before the retry and still counts every attempt, because a retried
            // request passes through the chain from its start again.
            client->setInterceptors({std::make_shared<Probe>(u"p"_s, &trail),
                std::make_shared<OrviaDioRetryInterceptor>(client, observed)});
        }
        // The first attempt counts too: a request retried twice gives 3. Entries of other probes
        // or of the error side do not match the text.
        [[nodiscard]] int attempts() const { return int(trail.count(u"p.request"_s)); }
        // Turns the event loop until a pause of exactly this length was asked for. The count adds
        // up over the fixture's life, so a second pause of the same length needs `times` set to 2.
        [[nodiscard]] bool pausing(std::chrono::milliseconds pause, int times = 1)
        {
            return waitUntil([this, pause, times] { return observed.askedFor(pause) >= times; });
        }
    };

    // An address and port where nothing listens.
    static QString refusingUrl()
    {
        // Listening first gets a real free port; closing the server then makes a connection to it
        // fail at once, without waiting for a time-out.
        TestHttpServer closed;
        if (!closed.listen())
            return {};
        const QString url = closed.url(u"/x"_s);
        closed.close();
        return url;
    }

private Q_SLOTS:
    void decidesWhatIsTransient_data()
    {
        // The kind travels through the table as an int and is cast back to the enum in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status"); // 0: no answer
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("transient");

        const auto kind = [](HttpFailureKind value) { return int(value); };
        QTest::addRow("connection error")
            << kind(HttpFailureKind::ConnectionError) << 0 << u""_s << true;
        QTest::addRow("connect time-out")
            << kind(HttpFailureKind::ConnectionTimeout) << 0 << u""_s << true;
        QTest::addRow("receive time-out")
            << kind(HttpFailureKind::ReceiveTimeout) << 0 << u""_s << true;
        // Of the three time-outs in this table, this is the one that must not lead to a retry.
        QTest::addRow("send time-out") << kind(HttpFailureKind::SendTimeout) << 0 << u""_s << false;
        // For an unknown failure the message decides: this text is transient, while "boom" in the
        // next row is not.
        QTest::addRow("closed before the header")
            << kind(HttpFailureKind::Unknown) << 0 << u"Connection closed before full header"_s
            << true;
        QTest::addRow("other unknown failure")
            << kind(HttpFailureKind::Unknown) << 0 << u"boom"_s << false;
        QTest::addRow("500") << kind(HttpFailureKind::BadResponse) << 500 << u""_s << false;
        // With an answer, status and message count together: a 500 is transient only when its
        // message names a reset, and a 404 with the same message stays final.
        QTest::addRow("500 naming a reset")
            << kind(HttpFailureKind::BadResponse) << 500 << u"Connection reset by peer"_s << true;
        QTest::addRow("404 naming a reset")
            << kind(HttpFailureKind::BadResponse) << 404 << u"Connection reset by peer"_s << false;
        QTest::addRow("429") << kind(HttpFailureKind::BadResponse) << 429 << u""_s << false;
        // A cancellation stays final even when its message reads like a lost connection.
        QTest::addRow("cancellation naming a close")
            << kind(HttpFailureKind::Cancel) << 0 << u"Connection closed"_s << false;
    }

    void decidesWhatIsTransient()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, transient);

        // Status 0 leaves the optional empty, so the failure carries no answer at all rather than
        // an answer with status 0.
        std::optional<HttpResponse> answer;
        if (status != 0) {
            answer.emplace();
            answer->statusCode = status;
        }
        const HttpFailure failure(RequestOptions(), HttpFailureKind(kind), message, answer);
        QCOMPARE(OrviaDioRetryInterceptor::isTransient(failure), transient);
    }

    void pausesDoubleWithinBounds()
    {
        // The default base of 600 ms doubles with each retry already made and stops at 8000 ms:
        // one retry gives 1200, four would give 600 * 16 = 9600 and are cut to 8000, as are ten.
        QCOMPARE(OrviaDioRetryInterceptor::pauseBefore(0), 600ms);
        QCOMPARE(OrviaDioRetryInterceptor::pauseBefore(1), 1200ms);
        QCOMPARE(OrviaDioRetryInterceptor::pauseBefore(4), 8000ms);
        QCOMPARE(OrviaDioRetryInterceptor::pauseBefore(10), 8000ms);
    }

    void shorterBasePausesDoubleWithinBounds_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("retriesMade");
        QTest::addColumn<int>("pause");

        QTest::addRow("first of 5 ms") << 5 << 0 << 5;
        QTest::addRow("second of 5 ms") << 5 << 1 << 10;
        // 5 * 2^16 would be 327680 ms, so the maximum applies.
        QTest::addRow("many of 5 ms: the maximum") << 5 << 16 << 8000;
        QTest::addRow("none") << 0 << 1 << 0;
        // A negative base is raised to zero instead of giving a pause that ends in the past.
        QTest::addRow("negative counts as none") << -5 << 0 << 0;
        // The maximum holds for the first pause too, before anything was doubled.
        QTest::addRow("above the maximum") << 9000 << 0 << 8000;
    }

    void shorterBasePausesDoubleWithinBounds()
    {
        QFETCH(int, base);
        QFETCH(int, retriesMade);
        QFETCH(int, pause);
        QCOMPARE(
            OrviaDioRetryInterceptor::pauseBefore(retriesMade, std::chrono::milliseconds(base)),
            std::chrono::milliseconds(pause));
    }

    // The interceptor waits the pauses of the base it was given, not the app's.
    void waitsThePausesOfItsBase()
    {
        Fixture fixture;
        // Replaces the fixture's whole chain. The new probe keeps the name "p" and the same trail,
        // so attempts() goes on working.
        fixture.client->setInterceptors({std::make_shared<Probe>(u"p"_s, &fixture.trail),
            std::make_shared<OrviaDioRetryInterceptor>(fixture.client, fixture.observed, 5ms)});
        auto task = attempt(fixture.client, RequestOptions::get(refusingUrl()));

        QVERIFY(fixture.pausing(5ms));
        // One millisecond short of the pause nothing may be sent; the fifth releases the second
        // attempt, which must be on the trail by the time advance() returns.
        fixture.clock.advance(4);
        QCOMPARE(fixture.attempts(), 1);
        fixture.clock.advance(1);
        QCOMPARE(fixture.attempts(), 2);
        // The second pause is asked for only after the second connection was refused, which needs
        // the event loop, hence another wait before the clock moves.
        QVERIFY(fixture.pausing(10ms));
        fixture.clock.advance(10);
        QCOMPARE(fixture.attempts(), 3);

        // After the third attempt no pause follows, so the task has to end without the clock
        // moving again.
        QVERIFY(waitUntil([&task] { return task.isReady(); }));
        const Outcome outcome = QCoro::waitFor(std::move(task));
        QVERIFY(outcome.failure);
        // A single request for 600 ms would mean the default base was still in use.
        QCOMPARE(fixture.observed.askedFor(600ms), 0);
    }

    void refusedConnectionIsTriedThreeTimesAndReportsTheFirstFailure()
    {
        Fixture fixture;
        const QString url = refusingUrl();
        auto task = attempt(fixture.client, RequestOptions::get(url));

        QVERIFY(fixture.pausing(600ms));
        QCOMPARE(fixture.attempts(), 1);
        // Stopping at 599 and then adding 1 pins the pause from both sides: not sent early, and
        // sent as soon as it is over.
        fixture.clock.advance(599);
        QCOMPARE(fixture.attempts(), 1);
        fixture.clock.advance(1);
        QCOMPARE(fixture.attempts(), 2);

        QVERIFY(fixture.pausing(1200ms));
        fixture.clock.advance(1199);
        QCOMPARE(fixture.attempts(), 2);
        fixture.clock.advance(1);
        QCOMPARE(fixture.attempts(), 3);

        QVERIFY(waitUntil([&task] { return task.isReady(); }));
        const Outcome outcome = QCoro::waitFor(std::move(task));
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), HttpFailureKind::ConnectionError);
        // The first attempt's failure: it was made before any retry was counted.
        QVERIFY(!outcome.failure->requestOptions().extra.contains(u"retryCount"_s));
        // Each length was seen at least once above, so a sum of 2 means exactly one pause of each
        // and none after the last attempt.
        QCOMPARE(fixture.observed.askedFor(600ms) + fixture.observed.askedFor(1200ms), 2);
    }

    void answersWithTheRetryThatSucceeds()
    {
        Fixture fixture;
        TestHttpServer server;
        QVERIFY(server.listen());
        int calls = 0;
        server.route(
            "GET", u"/flaky"_s, [&calls](const std::shared_ptr<TestHttpExchange> &exchange) {
                // The first call breaks the connection while answering, which the client sees as a
                // transient failure; later calls answer in full.
                if (++calls == 1)
                    TestHttpServer::breakMidAnswer()(exchange);
                else
                    exchange->respond(200, "second time");
            });
        auto task = attempt(fixture.client, RequestOptions::get(server.url(u"/flaky"_s)));
        QVERIFY(fixture.pausing(600ms));
        fixture.clock.advance(600);
        const Outcome outcome = QCoro::waitFor(std::move(task));
        QVERIFY(outcome.response);
        QCOMPARE(outcome.response->data.text(), u"second time"_s);
        // The retry marks the request it sends with its number, so the answer shows that it
        // belongs to the first retry and not to the original request.
        QCOMPARE(outcome.response->requestOptions.extra.integer(u"retryCount"_s), 1);
    }

    void answersAndMarkedRequestsAreNotRetried_data()
    {
        QTest::addColumn<int>("status"); // 0: the connection breaks mid-answer
        QTest::addColumn<bool>("noRetry");

        QTest::addRow("404") << 404 << false;
        QTest::addRow("401") << 401 << false;
        QTest::addRow("429") << 429 << false;
        QTest::addRow("500") << 500 << false;
        // The same break is retried in answersWithTheRetryThatSucceeds, so here it is the mark
        // alone that prevents it.
        QTest::addRow("broken connection with noRetry") << 0 << true;
    }

    void answersAndMarkedRequestsAreNotRetried()
    {
        QFETCH(int, status);
        QFETCH(bool, noRetry);

        Fixture fixture;
        TestHttpServer server;
        QVERIFY(server.listen());
        server.route("GET", u"/x"_s,
            status == 0 ? TestHttpServer::breakMidAnswer() : TestHttpServer::reply(status, "no"));
        RequestOptions options = RequestOptions::get(server.url(u"/x"_s));
        if (noRetry)
            options.extra.set(u"noRetry"_s, true);

        // The clock never moves in this test, so a request that went into a pause would not come
        // back from this wait.
        const Outcome outcome = QCoro::waitFor(attempt(fixture.client, options));
        QVERIFY(outcome.failure);
        QCOMPARE(fixture.attempts(), 1);
        // Counted on the server as well, so a resend that bypassed the probe would also show.
        QCOMPARE(server.requestCount(), 1);
        QCOMPARE(fixture.observed.askedFor(600ms), 0);
    }

    void cancelledDuringThePauseIsNotSentAgain()
    {
        Fixture fixture;
        RequestOptions options = RequestOptions::get(refusingUrl());
        // The token is shared: cancelling it through the local `options` reaches the request
        // already under way.
        options.cancelToken = std::make_shared<CancelToken>();
        auto task = attempt(fixture.client, options);
        QVERIFY(fixture.pausing(600ms));
        options.cancelToken->cancel();
        // Lets the full pause run out after the cancellation, the moment at which a retry would
        // otherwise be sent.
        fixture.clock.advance(600);

        QVERIFY(waitUntil([&task] { return task.isReady(); }));
        const Outcome outcome = QCoro::waitFor(std::move(task));
        QVERIFY(outcome.failure);
        // The caller gets the failure that led to the pause, not a cancellation.
        QCOMPARE(outcome.failure->kind(), HttpFailureKind::ConnectionError);
        QCOMPARE(fixture.attempts(), 1);
    }

    void aWaitingRetryEndsWithItsClientOrRequest_data()
    {
        QTest::addColumn<QString>("end");
        // Whether the probe placed after the retry still sees the failure.
        QTest::addColumn<bool>("restOfTheErrorSide");

        QTest::addRow("the client closed") << u"close"_s << true;
        QTest::addRow("the client retired") << u"retire"_s << false;
        QTest::addRow("the request cancelled") << u"cancel"_s << true;
    }

    // A request whose client or owner goes during a retry's pause ends at once with its first
    // failure, and lets the client go: the pause does not wait for a clock that may never
    // reach it (a test's, which goes with the test). A retired client's members after the
    // retry do not see the failure: they may have gone with its owner.
    void aWaitingRetryEndsWithItsClientOrRequest()
    {
        QFETCH(QString, end);
        QFETCH(bool, restOfTheErrorSide);

        // Declared outside the block so that it can tell, once the fixture is gone, whether
        // something still holds the client.
        std::weak_ptr<HttpClient> weak;
        {
            Fixture fixture;
            weak = fixture.client;
            // Added behind the retry, so its error side is reached only when the retry passes the
            // failure on.
            fixture.client->addInterceptor(std::make_shared<Probe>(u"q"_s, &fixture.trail));
            RequestOptions options = RequestOptions::get(refusingUrl());
            options.cancelToken = std::make_shared<CancelToken>();
            auto task = attempt(fixture.client, options);
            QVERIFY(fixture.pausing(600ms));
            if (end == u"close"_s)
                fixture.client->close();
            else if (end == u"retire"_s)
                fixture.client->retire();
            else
                options.cancelToken->cancel();

            // Checked without turning the event loop or moving the clock: the task must have ended
            // within close(), retire() or cancel() itself.
            QVERIFY(task.isReady());
            const Outcome outcome = QCoro::waitFor(std::move(task));
            QVERIFY(outcome.failure);
            QCOMPARE(outcome.failure->kind(), HttpFailureKind::ConnectionError);
            QCOMPARE(fixture.attempts(), 1);
            QCOMPARE(fixture.trail.contains(u"q.error"_s), restOfTheErrorSide);
        }
        // Fails if the abandoned pause still keeps the client alive.
        QVERIFY(weak.expired());
    }

    void receiveTimeoutIsRetried()
    {
        Fixture fixture;
        TestHttpServer server;
        QVERIFY(server.listen());
        int calls = 0;
        server.route("GET", u"/db"_s, [&calls](const std::shared_ptr<TestHttpExchange> &exchange) {
            // The first request is left without an answer, so that the client runs into its
            // receive time-out; the second gets the page.
            if (++calls > 1)
                exchange->respond(200, "page");
        });
        auto task = attempt(fixture.client, RequestOptions::get(server.url(u"/db"_s)));
        QVERIFY(server.waitForRequests(1));
        // The client has heard the request went out (its first reading of the time).
        QVERIFY(waitUntil([&fixture] { return fixture.observed.timeReadings >= 1; }));
        // Carries the clock past the receive time-out. The retry's own pause begins only after
        // that, so it needs a separate advance.
        fixture.clock.advance(30'000);
        QVERIFY(fixture.pausing(600ms));
        fixture.clock.advance(600);
        const Outcome outcome = QCoro::waitFor(std::move(task));
        QVERIFY(outcome.response);
        QCOMPARE(fixture.attempts(), 2);
    }
};

} // namespace orvia::test

using orvia::test::RetryInterceptorTest;
// The macro takes the bare class name, which the using line brings into scope. The .moc include
// has to follow because a Q_OBJECT class is defined in this source file.
ORVIA_TEST(RetryInterceptorTest)
#include "retry_interceptor_test.moc"
