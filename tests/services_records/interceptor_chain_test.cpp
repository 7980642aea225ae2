/*
 * Sends play requests through a real HttpClient with three interceptors to a local TestHttpServer
 * and checks what each side sees. init() rebuilds the server, the log, the event list and the
 * client before each test, and the interceptors write into that shared log and list. Each test
 * first sets up a route, then fetches, then compares the caller's result with the recorded entry
 * and the reported events. The client has to be closed before the server goes away, which
 * cleanup() takes care of.
 */
#include "core/clock.h"
#include "fakes/test_http_server.h"
#include "services/http/http_client.h"
#include "services/interceptors/network_log_interceptor.h"
#include "services/interceptors/orvia_dio_log_interceptor.h"
#include "services/interceptors/play_analytics_interceptor.h"
#include "services/network_log/network_log.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// QCoro's waitFor never returns for a task that throws; catch inside a coroutine instead.
QCoro::Task<std::optional<HttpFailure>> chainFailureOf(
    std::shared_ptr<HttpClient> client, RequestOptions options)
{
    try {
        QCoro::Task<HttpResponse> fetching = client->fetch(std::move(options));
        co_await std::move(fetching);
    } catch (const HttpFailure &failure) {
        co_return failure;
    }
    // An empty result means the fetch succeeded, so a test that expects a failure must check the
    // optional before reading it.
    co_return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The three watching members in a real client against a loopback streamer: they record and
// report, and the caller gets the answer or the failure exactly as the server sent it.
class InterceptorChainTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<TestHttpServer>();
        QVERIFY(m_server->listen());
        m_log = std::make_unique<NetworkLog>();
        // A disabled log keeps no entries, and Full mode is needed for both the request and the
        // response text to be captured.
        m_log->setEnabled(true);
        m_log->setDetailMode(NetworkLogDetailMode::Full);
        m_events.clear();
        // This is the real clock, so the tests here compare no durations or times.
        m_client = HttpClient::create(Clock::instance());
        m_client->addInterceptor(std::make_shared<OrviaDioLogInterceptor>());
        m_client->addInterceptor(
            std::make_shared<NetworkLogInterceptor>(*m_log, Clock::instance()));
        m_client->addInterceptor(std::make_shared<OrviaDioPlayAnalyticsInterceptor>(
            [this](const Json &event) { m_events.append(event); }));
    }
    void cleanup()
    {
        // The client goes first, while the server and m_log still exist; m_log is replaced only in
        // the next init(), when no client from this test is held here any more.
        m_client->close();
        m_client.reset();
        m_server.reset();
    }

    void recordsAndReportsASucceededPlayRequest()
    {
        m_server->route("POST", u"/qobuz_set_queue"_s,
            TestHttpServer::json(200, Json{{"code", "G0000"}, {"access_token", "a1"}}));
        const Json body{{"playType", 20}, {"tracks", Json::array()}, {"orviaToken", "dev-token"}};
        const HttpResponse answer = QCoro::waitFor(
            m_client->fetch(RequestOptions::post(m_server->url(u"/qobuz_set_queue"_s), body)));

        QCOMPARE(answer.statusCode, std::optional<int>(200));
        QVERIFY(*answer.data.json() == (Json{{"code", "G0000"}, {"access_token", "a1"}}));
        // The server must receive the real token: masking applies to the log's text, not to the
        // body that is sent.
        QCOMPARE(m_server->requests().first().json(), std::optional<Json>(body));

        QCOMPARE(m_events.size(), 1);
        QCOMPARE(toJsonBytes(m_events.first()), R"({"service":"qobuz","kind":"audio"})"_ba);

        QCOMPARE(m_log->entries().size(), 1);
        const NetworkLogEntry entry = m_log->entries().first();
        QCOMPARE(entry.path, u"/qobuz_set_queue"_s);
        QCOMPARE(entry.statusCode, std::optional<int>(200));
        // The whole text is compared, so key order counts too; only the token's value becomes ***,
        // while the empty array stays as it is.
        QCOMPARE(entry.requestText,
            std::optional<QString>(u"{\"playType\":20,\"tracks\":[],\"orviaToken\":\"***\"}"_s));
        QCOMPARE(entry.responseText,
            std::optional<QString>(u"{\"code\":\"G0000\",\"access_token\":\"***\"}"_s));
    }

    void recordsAFailureAndPassesItOn()
    {
        m_server->route("POST", u"/music_song"_s, TestHttpServer::json(500, Json{{"code", "E"}}));
        const std::optional<HttpFailure> failure = QCoro::waitFor(chainFailureOf(
            m_client, RequestOptions::post(m_server->url(u"/music_song"_s), Json{{"music", 1}})));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), HttpFailureKind::BadResponse);
        QCOMPARE(failure->response()->statusCode, std::optional<int>(500));
        QVERIFY(m_events.isEmpty());
        QCOMPARE(m_log->entries().size(), 1);
        // The line shows the failure kind where a status would stand, even though this failure
        // carries a 500 answer.
        QVERIFY2(m_log->entries().first().line().contains(u" POST badResponse "_s),
            qPrintable(m_log->entries().first().line()));
    }

private:
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<NetworkLog> m_log;
    std::shared_ptr<HttpClient> m_client;
    QList<Json> m_events;
};

} // namespace orvia::test

using orvia::test::InterceptorChainTest;
// The macro takes the unqualified name, which the using line makes visible here. The .moc include
// must follow the class, because moc's output for a Q_OBJECT class in a .cpp file needs its
// definition.
ORVIA_TEST(InterceptorChainTest)
#include "interceptor_chain_test.moc"
