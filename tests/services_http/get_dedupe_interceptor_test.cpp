/*
 * Sends GETs through an HttpClient to a local TestHttpServer and checks when the de-duplication
 * interceptor lets several callers share one request. A typical test holds the server's answer,
 * starts a few requests so that they overlap, then answers and looks at three things: the outcome
 * of each caller, the server's request count and, where a Probe is in the chain, m_trail. init()
 * must have run before makeClient(), which hands the client the current m_dedupe and the address
 * of m_trail. The key that decides what counts as the same GET is also tested by itself, without a
 * server.
 */
#include "fake_clock.h"
#include "fakes/test_http_server.h"
#include "http_test_support.h"
#include "observed_clock.h"
#include "services/http/http_client.h"
#include "services/http/orvia_dio_get_dedupe_interceptor.h"
#include "services/http/orvia_dio_retry_interceptor.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace http_test_support;

class GetDedupeInterceptorTest : public QObject
{
    Q_OBJECT

private:
    // [dedupe, probe]: the probe after de-duplication sees what reaches the rest of the chain.
    std::shared_ptr<HttpClient> makeClient()
    {
        auto client = HttpClient::create(Clock::instance());
        // The order counts: a caller that joins another's request is stopped in m_dedupe and
        // leaves nothing in the trail. With the probe first, each caller would be logged and the
        // trail could not tell a shared request from a sent one.
        client->setInterceptors({m_dedupe, std::make_shared<Probe>(u"after"_s, &m_trail)});
        return client;
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<TestHttpServer>();
        QVERIFY(m_server->listen());
        m_dedupe = std::make_shared<OrviaDioGetDedupeInterceptor>();
        m_trail.clear();
    }
    void cleanup()
    {
        m_server.reset();
        m_dedupe.reset();
    }

    // Three callers start before the server has answered the first, so the second and third join
    // it as followers while the first, the leader, does the sending.
    void identicalGetsShareOneRequest()
    {
        m_server->route("GET", u"/library"_s, TestHttpServer::hold());
        auto client = makeClient();
        const QString url = m_server->url(u"/library?page=0"_s);
        auto first = attempt(client, RequestOptions::get(url));
        auto second = attempt(client, RequestOptions::get(url));
        auto third = attempt(client, RequestOptions::get(url));
        // This returns at the first arrival and so does not rule out a second one; the request
        // count further down does that, once all three callers have their outcome.
        QVERIFY(m_server->waitForRequests(1));
        // The count goes by shared requests, not by callers: three callers wait here, and it is 1.
        QCOMPARE(m_dedupe->inFlightCount(), 1);
        m_server->pending().first()->respondJson(200, Json{{"items", Json::array({1, 2})}});

        const Outcome outcomes[] = {QCoro::waitFor(std::move(first)),
            QCoro::waitFor(std::move(second)), QCoro::waitFor(std::move(third))};
        for (const Outcome &outcome : outcomes) {
            QVERIFY(outcome.response);
            QCOMPARE(outcome.response->statusCode, 200);
            QCOMPARE(toJsonText(*outcome.response->data.json()), u"{\"items\":[1,2]}"_s);
        }
        // One body for all, and each caller keeps its own options.
        QCOMPARE(outcomes[1].response->data.json(), outcomes[0].response->data.json());
        // The mark sits in the options of the caller that did the sending. A follower showing it
        // would mean that it was handed the leader's options along with the answer.
        QVERIFY(outcomes[0].response->requestOptions.extra.isTrue(u"_dedupeOwner"_s));
        QVERIFY(!outcomes[1].response->requestOptions.extra.contains(u"_dedupeOwner"_s));
        QCOMPARE(m_server->requestCount(), 1);
        // Only the leader's answer passes the rest of the chain.
        QCOMPARE(m_trail, (QStringList{u"after.request"_s, u"after.response"_s}));
        // An entry left behind here would let the next GET join a request that has already ended.
        QCOMPARE(m_dedupe->inFlightCount(), 0);

        // Once the leader is done, the same GET goes out again.
        m_server->route("GET", u"/library"_s, TestHttpServer::reply(200, "again"));
        QVERIFY(QCoro::waitFor(attempt(client, RequestOptions::get(url))).response);
        QCOMPARE(m_server->requestCount(), 2);
    }

    // A read asked after a change is sent by itself, not answered with the read asked before
    // the change; reads asked after it share again.
    void aReadAfterAChangeIsNotAnsweredByOneBefore()
    {
        // The read is held while the POST is answered at once, so the change completes with the
        // older read still on its way.
        m_server->route("GET", u"/thread"_s, TestHttpServer::hold());
        m_server->route("POST", u"/reply"_s, TestHttpServer::reply(200, "{}"));
        auto client = makeClient();
        const QString url = m_server->url(u"/thread?post=31"_s);
        auto before = attempt(client, RequestOptions::get(url));
        QVERIFY(m_server->waitForRequests(1));
        QVERIFY(QCoro::waitFor(attempt(client, RequestOptions::post(m_server->url(u"/reply"_s))))
                    .response);
        // Both have the same URL and headers as `before`, so it is the POST in between that must
        // keep them from joining it.
        auto after = attempt(client, RequestOptions::get(url));
        auto alongside = attempt(client, RequestOptions::get(url));
        // Three arrivals: `before`, the POST and `after`. `alongside` shares the request of
        // `after` and adds none.
        QVERIFY(m_server->waitForRequests(3));
        // Two GETs are out, yet the count is 1: the one asked before the change is no longer there
        // to be joined.
        QCOMPARE(m_dedupe->inFlightCount(), 1);
        const QList<std::shared_ptr<TestHttpExchange>> held = m_server->pending();
        QCOMPARE(held.size(), 2);
        // The bodies differ so that each caller's text shows which request served it: 0 replies
        // from before the change, 1 from after it.
        held.at(0)->respondJson(200, Json{{"replies", 0}});
        held.at(1)->respondJson(200, Json{{"replies", 1}});
        QCOMPARE(toJsonText(*QCoro::waitFor(std::move(before)).response->data.json()),
            u"{\"replies\":0}"_s);
        QCOMPARE(toJsonText(*QCoro::waitFor(std::move(after)).response->data.json()),
            u"{\"replies\":1}"_s);
        QCOMPARE(toJsonText(*QCoro::waitFor(std::move(alongside)).response->data.json()),
            u"{\"replies\":1}"_s);
        QCOMPARE(m_server->requestCount(), 3);
    }

    void differentRequestsAreNotMerged_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addRow("another page in the query map") << u"page map"_s;
        QTest::addRow("another page in the path") << u"page path"_s;
        QTest::addRow("another Authorization") << u"authorization"_s;
        QTest::addRow("a POST") << u"post"_s;
        // The test has no branch named for this variant: it is what the final else handles, so a
        // misspelt variant would run as this row.
        QTest::addRow("a health check") << u"offline"_s;
    }

    void differentRequestsAreNotMerged()
    {
        QFETCH(QString, variant);
        // Any method is held, since one variant sends POSTs. Holding matters: if the first were
        // answered before the second started, two arrivals would prove nothing.
        m_server->route("*", u"/items"_s, TestHttpServer::hold());
        auto client = makeClient();

        RequestOptions first = RequestOptions::get(m_server->url(u"/items"_s));
        first.queryParameters = Json{{"page", 0}};
        first.headers.set(u"Authorization"_s, u"Bearer a"_s);
        // Copied once the common parts are set, so the pair differs just in what the branch below
        // changes.
        RequestOptions second = first;
        if (variant == u"page map"_s) {
            second.queryParameters = Json{{"page", 1}};
        } else if (variant == u"page path"_s) {
            // The maps are emptied on both sides so that the page stands in the path alone;
            // otherwise page=0 from the map would be added to both.
            first.queryParameters = Json::object();
            second.queryParameters = Json::object();
            first.path = m_server->url(u"/items?page=0"_s);
            second.path = m_server->url(u"/items?page=1"_s);
        } else if (variant == u"authorization"_s) {
            second.headers.set(u"Authorization"_s, u"Bearer b"_s);
        } else if (variant == u"post"_s) {
            // The two POSTs are equal in everything: the method alone must keep them apart.
            first.method = u"POST"_s;
            second.method = u"POST"_s;
        } else {
            second.extra.set(u"allowWhenDeviceOffline"_s, true);
        }
        auto a = attempt(client, first);
        auto b = attempt(client, second);
        // This is the actual check: a merged second request would not arrive, and the wait would
        // fail.
        QVERIFY(m_server->waitForRequests(2));
        for (const auto &exchange : m_server->pending())
            exchange->respond(200, "ok");
        QVERIFY(QCoro::waitFor(std::move(a)).response);
        QVERIFY(QCoro::waitFor(std::move(b)).response);
    }

    void keyIgnoresQueryOrderAndOtherHeaders()
    {
        // For `a`, the path gives b=2 and the map a=1, while the null `skip` is dropped; sorted,
        // that is a=1&b=2. For `b` the two sources are swapped and the 2 is a string, which yields
        // the same text. X-Agent, set on `a` alone, leaves no trace in the key.
        RequestOptions a = RequestOptions::get(u"http://192.168.0.5:8000/tracks?b=2"_s);
        a.queryParameters = Json{{"a", 1}, {"skip", nullptr}};
        a.headers.set(u"X-Agent"_s, u"one"_s);
        a.headers.set(u"authorization"_s, u"Bearer t"_s);
        RequestOptions b = RequestOptions::get(u"http://192.168.0.5:8000/tracks?a=1"_s);
        b.queryParameters = Json{{"b", "2"}};
        b.headers.set(u"Authorization"_s, u"Bearer t"_s);

        QCOMPARE(OrviaDioGetDedupeInterceptor::requestKey(a),
            u"GET http://192.168.0.5:8000/tracks?a=1&b=2|Bearer t"_s);
        QCOMPARE(OrviaDioGetDedupeInterceptor::requestKey(b),
            OrviaDioGetDedupeInterceptor::requestKey(a));
    }

    void followerOfACancelledLeaderIsSentByItself()
    {
        m_server->route("GET", u"/slow"_s, TestHttpServer::hold());
        auto client = makeClient();
        RequestOptions leader = RequestOptions::get(m_server->url(u"/slow"_s));
        // The options are copied into the request but the token is shared, so cancelling through
        // `leader` later still reaches it. The follower has no token and must not be cancelled
        // along with it.
        leader.cancelToken = std::make_shared<CancelToken>();
        auto led = attempt(client, leader);
        auto followed = attempt(client, RequestOptions::get(m_server->url(u"/slow"_s)));
        QVERIFY(m_server->waitForRequests(1));
        leader.cancelToken->cancel();

        const Outcome cancelled = QCoro::waitFor(std::move(led));
        QVERIFY(cancelled.failure);
        QCOMPARE(cancelled.failure->kind(), HttpFailureKind::Cancel);
        QVERIFY(m_server->waitForRequests(2));
        // The follower's own request is the newest one, so last() finds it even if the cancelled
        // exchange is still listed.
        m_server->pending().last()->respond(200, "mine");
        const Outcome own = QCoro::waitFor(std::move(followed));
        QVERIFY(own.response);
        QCOMPARE(own.response->data.text(), u"mine"_s);
    }

    void followersShareTheLeadersFailureWithTheirOwnOptions()
    {
        m_server->route("GET", u"/broken"_s, TestHttpServer::hold());
        auto client = makeClient();
        auto led = attempt(client, RequestOptions::get(m_server->url(u"/broken"_s)));
        RequestOptions follower = RequestOptions::get(m_server->url(u"/broken"_s));
        // This extra does not keep the caller from joining, unlike allowWhenDeviceOffline above.
        // Were it sent by itself, its exchange would stay held and the wait for its outcome would
        // not end.
        follower.extra.set(u"mine"_s, true);
        auto followed = attempt(client, follower);
        QVERIFY(m_server->waitForRequests(1));
        TestHttpServer::breakMidAnswer()(m_server->pending().first());

        const Outcome leaderOutcome = QCoro::waitFor(std::move(led));
        const Outcome followerOutcome = QCoro::waitFor(std::move(followed));
        QVERIFY(leaderOutcome.failure);
        QVERIFY(followerOutcome.failure);
        QCOMPARE(followerOutcome.failure->kind(), HttpFailureKind::ConnectionError);
        QVERIFY(followerOutcome.failure->requestOptions().extra.isTrue(u"mine"_s));
        // The follower's failure skips the error side: only the leader's is seen there.
        QCOMPARE(m_trail.count(u"after.error"_s), 1);
    }

    void followersGetTheLeadersOutcomeAfterItsRetry()
    {
        FakeClock clock;
        ObservedClock observed(clock);
        int calls = 0;
        m_server->route(
            "GET", u"/flaky"_s, [&calls](const std::shared_ptr<TestHttpExchange> &exchange) {
                if (++calls == 1)
                    TestHttpServer::breakMidAnswer()(exchange);
                else
                    exchange->respond(200, "recovered");
            });
        auto client = HttpClient::create(observed);
        // De-duplication stands before the retry, so the follower waits for what the leader ends
        // with, not for its first failure.
        client->setInterceptors(
            {m_dedupe, std::make_shared<OrviaDioRetryInterceptor>(client, observed)});

        const QString url = m_server->url(u"/flaky"_s);
        auto led = attempt(client, RequestOptions::get(url));
        auto followed = attempt(client, RequestOptions::get(url));
        // The clock may move only after the retry has asked it for the 600 ms; an earlier advance
        // would pass before there was a wait to end.
        QVERIFY(waitUntil([&observed] { return observed.askedFor(600ms) == 1; }));
        // The leader's first attempt failed; the follower still waits for the retry.
        QVERIFY(!followed.isReady());
        clock.advance(600);

        const Outcome leaderOutcome = QCoro::waitFor(std::move(led));
        const Outcome followerOutcome = QCoro::waitFor(std::move(followed));
        QVERIFY(leaderOutcome.response);
        QVERIFY(followerOutcome.response);
        QCOMPARE(followerOutcome.response->data.text(), u"recovered"_s);
        // The broken attempt and its retry make two; the follower adds none.
        QCOMPARE(m_server->requestCount(), 2);
    }

private:
    std::unique_ptr<TestHttpServer> m_server;
    std::shared_ptr<OrviaDioGetDedupeInterceptor> m_dedupe;
    // Probes write here through a pointer taken in makeClient(), so init() empties the list in
    // place.
    QStringList m_trail;
};

} // namespace orvia::test

using orvia::test::GetDedupeInterceptorTest;
ORVIA_TEST(GetDedupeInterceptorTest)
#include "get_dedupe_interceptor_test.moc"
