/*
 * Checks how the services and their HTTP object hold together: which client a service sends
 * through before and after a reset, what a typed request returns or throws, and which thread reads
 * its records. MuteTestService stands for a real service, and askMute turns its thrown failure
 * into a value a slot can compare. A client exists only after init(), so two slots leave init()
 * out on purpose to fix what happens then. The last slot destroys the HTTP object while a retry is
 * waiting, with a fake clock deciding when that retry falls due.
 */
#include "core/clock.h"
#include "core/env.h"
#include "fake_clock.h"
#include "fakes/test_http_server.h"
#include "http_test_support.h"
#include "process_http.h"
#include "services/dio_services.h"
#include "services/http/orvia_dio_device_concurrency_interceptor.h"
#include "services/http/orvia_dio_get_dedupe_interceptor.h"
#include "services/http/orvia_dio_request_interceptor.h"
#include "services/http/orvia_dio_retry_interceptor.h"
#include "services/http/orvia_http_dio.h"
#include "services/interceptors/network_log_interceptor.h"
#include "services/interceptors/orvia_dio_log_interceptor.h"
#include "services/interceptors/play_analytics_interceptor.h"
#include "services/network_log/network_log.h"
#include "services/records/mute_response.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QTest>
#include <QThread>

#include <typeindex>

using namespace std::chrono_literals;

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace http_test_support;

namespace http_dio_test_detail {

// Both methods go through fetchAs, so the tests run the typed path of a service and not the bare
// client. The inherited constructor lets a test build one from the OrviaHttpDio alone, even before
// init().
class MuteTestService : public DioService
{
public:
    using DioService::DioService;

    // Never retried, so a refused connection fails at once.
    QCoro::Task<OrviaDioResponse<MuteResponse>> mute(QString url)
    {
        RequestOptions options = RequestOptions::get(std::move(url));
        options.extra.set(QStringLiteral("noRetry"), true);
        return fetchAs<MuteResponse>(std::move(options));
    }

    // The same, its answer reshaped by a step that notes the thread it runs on.
    QCoro::Task<OrviaDioResponse<MuteResponse>> muteNoting(QString url, QThread **seen)
    {
        // The record is read from what this step returns, so handing the body back unchanged
        // leaves "mute" as the server sent it. `seen` points into the caller's frame, so the
        // caller has to wait for the task to end before leaving.
        return fetchAs<MuteResponse>(RequestOptions::get(std::move(url)), [seen](const Json &body) {
            *seen = QThread::currentThread();
            return body;
        });
    }
};

// After askMute one of the two is set. An HTTP error status such as 404 still counts as a
// response; `failure` is for a request that threw HttpFailure.
struct TypedOutcome
{
    std::optional<OrviaDioResponse<MuteResponse>> response;
    std::optional<HttpFailure> failure;
};

// The url is taken by value so that the coroutine's own frame holds it across the suspension. The
// service is only pointed to and must outlive the task. An exception other than HttpFailure is not
// caught here and comes out where the task is awaited.
QCoro::Task<TypedOutcome> askMute(MuteTestService *service, QString url)
{
    TypedOutcome outcome;
    try {
        auto muting = service->mute(std::move(url));
        outcome.response.emplace(co_await std::move(muting));
    } catch (const HttpFailure &failure) {
        outcome.failure.emplace(failure);
    }
    co_return outcome;
}

} // namespace http_dio_test_detail

using namespace http_dio_test_detail;

class OrviaHttpDioTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both services are built before init(), when there is no client yet, so they can only find it
    // by asking the HTTP object later. That is what lets the same two objects follow a reset
    // without being rebuilt.
    void servicesSendThroughTheClientOfTheirHttpAfterAReset()
    {
        TempPreferences preferences;
        OrviaHttpDio dio;
        MuteTestService first(dio);
        MuteTestService second(dio);
        dio.init(Clock::instance(), processNetworkLog());
        // Held across the reset, so that the old client can be compared with the new one and asked
        // whether it was closed.
        const auto firstClient = first.client();
        QCOMPARE(firstClient, dio.client());
        QCOMPARE(&first.converter(), dio.converter().get());

        QCoro::waitFor(dio.resetNetworkClients());
        QCOMPARE(first.client(), dio.client());
        QCOMPARE(second.client(), dio.client());
        QCOMPARE(&second.errorConverter(), dio.errorConverter().get());
        QVERIFY(first.client() != firstClient);
        QVERIFY(firstClient->isClosed());
    }

    void everyServiceIsMadeOverTheGivenClientAndEnvironment()
    {
        TempPreferences preferences;
        OrviaHttpDio dio;
        // The cloud base must begin with this address, which shows that the services take their
        // bases from the Env passed in.
        const Env env(BuildType::Production, u"https://127.0.0.1:4443"_s);
        DioServices services(dio, env);
        dio.init(Clock::instance(), processNetworkLog());
        QCOMPARE(services.orviaQueue.client(), dio.client());
        QCOMPARE(services.tidalContent.client(), dio.client());
        QCOMPARE(services.orviaAuth.bases().cloud, CloudBases::of(env).cloud);
        QVERIFY(services.orviaAuth.bases().cloud.startsWith(u"https://127.0.0.1:4443"_s));
        QCoro::waitFor(dio.resetNetworkClients());
        QCOMPARE(services.rerovovePlay.client(), dio.client());
    }

    void resetKeepsTheAppendedInterceptorsAfterFreshOwnOnes()
    {
        TempPreferences preferences;
        OrviaHttpDio dio;
        dio.init(Clock::instance(), processNetworkLog());
        // Taken before anything is appended, so it holds the six own interceptors. The list shares
        // their ownership, so they stay alive and a fresh one cannot turn up at an old address and
        // look unchanged.
        const auto own = dio.client()->interceptors();
        QStringList trail;
        const QList<std::shared_ptr<Interceptor>> appended{
            std::make_shared<Probe>(u"tokenRefresh"_s, &trail),
            std::make_shared<OrviaDioDeviceConcurrencyInterceptor>(Clock::instance()),
            std::make_shared<Probe>(u"cdPlay"_s, &trail),
            std::make_shared<Probe>(u"sleep"_s, &trail),
        };
        for (const auto &interceptor : appended)
            dio.client()->addInterceptor(interceptor);

        const QList<std::type_index> ownTypes{typeid(OrviaDioRequestInterceptor),
            typeid(OrviaDioGetDedupeInterceptor), typeid(OrviaDioLogInterceptor),
            typeid(NetworkLogInterceptor), typeid(OrviaDioPlayAnalyticsInterceptor),
            typeid(OrviaDioRetryInterceptor)};
        // The second round starts from a chain that a reset has built. If the six fresh
        // interceptors were carried over as appended ones, the size would grow from 10 to 16.
        for (int reset = 0; reset < 2; ++reset) {
            QCoro::waitFor(dio.resetNetworkClients());
            const auto chain = dio.client()->interceptors();
            QCOMPARE(chain.size(), 10);
            for (qsizetype i = 0; i < ownTypes.size(); ++i) {
                QVERIFY(chain.at(i) != own.at(i));
                // Applied to a reference to a polymorphic object, typeid gives the concrete
                // interceptor's type, not Interceptor.
                const auto &link = *chain.at(i);
                QCOMPARE(std::type_index(typeid(link)), ownTypes.at(i));
            }
            // Shared pointers compare by address, so this asks for the same four objects in the
            // same order, not for equal copies.
            QCOMPARE(chain.mid(ownTypes.size()), appended);
        }
    }

    void resetBeforeInitDoesNothing()
    {
        OrviaHttpDio dio;
        QCoro::waitFor(dio.resetNetworkClients());
        QVERIFY(!dio.isInitialised());
        QVERIFY(!dio.client());
    }

    void aServiceBeforeInitFailsWithItsReason()
    {
        OrviaHttpDio dio;
        MuteTestService loose(dio);
        try {
            (void)loose.client();
            // Reached only when client() returns instead of throwing.
            QFAIL("a service without a client");
        } catch (const DioServiceNotReadyError &error) {
            QVERIFY(QString::fromUtf8(error.what()).contains(u"client"_s));
        }
    }

    // Three endings are told apart: a 200 gives a record, a 404 comes back as a response carrying
    // a NotFoundException, and only a request without any answer throws.
    void typedRequestsFollowTheCallingConvention()
    {
        TempPreferences preferences;
        TestHttpServer server;
        QVERIFY(server.listen());
        server.route("GET", u"/mute"_s, TestHttpServer::json(200, Json{{"mute", 1}}));
        server.route("GET", u"/gone"_s, TestHttpServer::reply(404, "gone"));
        OrviaHttpDio dio;
        dio.init(Clock::instance(), processNetworkLog());
        MuteTestService mute(dio);
        auto *service = &mute;

        const TypedOutcome ok = QCoro::waitFor(askMute(service, server.url(u"/mute"_s)));
        QVERIFY(ok.response);
        QCOMPARE(ok.response->data->mute, 1);

        const TypedOutcome missing = QCoro::waitFor(askMute(service, server.url(u"/gone"_s)));
        QVERIFY(missing.response);
        QCOMPARE(missing.response->statusCode, 404);
        QVERIFY(dynamic_cast<const NotFoundException *>(missing.response->errorException()));

        // The address is taken while the server still listens. After close() nothing accepts
        // there, so the failure has no response to show.
        const QString url = server.url(u"/mute?x=1"_s);
        server.close();
        const TypedOutcome refused = QCoro::waitFor(askMute(service, url));
        QVERIFY(refused.failure);
        QVERIFY(!refused.failure->response());
    }

    // The records of a large answer are read on a worker, those of a small one as it comes.
    void largeAnswersAreReadIntoRecordsOffTheCallersThread()
    {
        TempPreferences preferences;
        TestHttpServer server;
        QVERIFY(server.listen());
        // The padding alone is as long as the threshold, so with the JSON around it the body is
        // surely past it.
        const std::string pad(std::size_t(OffThreadBodyBytes), 'x');
        server.route("GET", u"/small"_s, TestHttpServer::json(200, Json{{"mute", 1}}));
        server.route(
            "GET", u"/large"_s, TestHttpServer::json(200, Json{{"mute", 1}, {"pad", pad}}));
        OrviaHttpDio dio;
        dio.init(Clock::instance(), processNetworkLog());
        MuteTestService mute(dio);

        for (const auto &[path, onWorker] : {std::pair{u"/small"_s, false}, {u"/large"_s, true}}) {
            // Cleared for each path, so a set pointer proves that the step ran in this round.
            QThread *seen = nullptr;
            const auto response = QCoro::waitFor(mute.muteNoting(server.url(path), &seen));
            QVERIFY(response.data);
            QCOMPARE(response.data->mute, 1);
            QVERIFY(seen);
            QCOMPARE(seen != QThread::currentThread(), onWorker);
        }
    }

    // A request whose retry is still waiting when the HTTP object goes (a screen's or a test's
    // objects torn down mid-request): the retry must not run the chain again, whose request
    // header went with that object.
    void aRetryDueAfterTheHttpWentSendsNothing()
    {
        TempPreferences preferences;
        FakeClock clock;
        NetworkLog log;
        log.setEnabled(true);
        // Held by pointer so that it can be destroyed in mid-test, while the clock and the log,
        // declared earlier, live on. The pause uses the same constant as the advance below, so
        // that one step makes the retry due.
        auto dio = std::make_unique<OrviaHttpDio>(
            OrviaHttpDio::Options{.retryBasePause = OrviaDioRetryInterceptor::MaxPause});
        dio->init(clock, log);
        TestHttpServer closed;
        QVERIFY(closed.listen());
        const QString url = closed.url(u"/refused"_s);
        closed.close();

        QCoro::Task<Outcome> pending = attempt(dio->client(), RequestOptions::get(url));
        // The first attempt has to be in the log before the object goes; otherwise there might be
        // no retry waiting yet.
        QVERIFY(clock.followRealTime([&] { return log.entries().size() == 1; }, 10s));
        // Destroying must come before advancing. The other way round, the retry would fall due
        // with its object still alive, and the case would not be tested.
        dio.reset();
        clock.advance(OrviaDioRetryInterceptor::MaxPause);

        const Outcome outcome = QCoro::waitFor(std::move(pending));
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), HttpFailureKind::ConnectionError);
        // Still one entry: the retry that fell due did not pass through the logging chain again.
        QCOMPARE(log.entries().size(), 1);
    }
};

} // namespace orvia::test

using orvia::test::OrviaHttpDioTest;
ORVIA_TEST(OrviaHttpDioTest)
#include "orvia_http_dio_test.moc"
