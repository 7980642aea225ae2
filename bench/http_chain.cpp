// Requests per second through the app's HTTP client with its whole interceptor chain, against a
// bare QNetworkAccessManager, both asking the same loopback test server for the same small
// JSON answer over kept-alive connections.
//
//     ./build/release/bench/http_chain --benchmark_repetitions=10
//     --benchmark_report_aggregates_only=true
//
// Under callgrind, --requests=N runs each case once with exactly N requests, so that two runs
// with different N give the instructions of one request without the connection's set-up:
//
//     valgrind --tool=callgrind --collect-atstart=no
//     --toggle-collect='orvia::bench::BM_FullChain(*'
//         ./build/release/bench/http_chain --benchmark_filter=BM_FullChain --requests=200

#include "core/clock.h"
#include "fakes/test_http_server.h"
#include "services/http/orvia_dio_device_concurrency_interceptor.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "temp_preferences.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia::bench {

struct Setup
{
    std::unique_ptr<test::TempPreferences> preferences;
    std::unique_ptr<test::TestHttpServer> server;
    QString url;
};

Setup &setup()
{
    static Setup instance;
    return instance;
}

QCoro::Task<bool> fetchOnce(std::shared_ptr<HttpClient> client, QString url)
{
    try {
        QCoro::Task<HttpResponse> fetching = client->fetch(RequestOptions::get(std::move(url)));
        const HttpResponse response = co_await std::move(fetching);
        co_return response.statusCode == 200;
    } catch (const std::exception &) {
        co_return false;
    }
}

void BM_BareNetworkAccessManager(benchmark::State &state)
{
    QNetworkAccessManager network;
    const QNetworkRequest request{QUrl(setup().url)};
    for (auto _ : state) {
        std::unique_ptr<QNetworkReply> reply(network.get(request));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        if (reply->error() != QNetworkReply::NoError) {
            state.SkipWithError("request failed");
            break;
        }
        benchmark::DoNotOptimize(reply->readAll());
    }
    state.SetItemsProcessed(state.iterations());
}

// The client alone, no interceptor: what the transport itself costs over the bare manager.
void BM_ClientWithoutChain(benchmark::State &state)
{
    const auto client = HttpClient::create(Clock::instance());
    for (auto _ : state) {
        if (!QCoro::waitFor(fetchOnce(client, setup().url))) {
            state.SkipWithError("request failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FullChain(benchmark::State &state)
{
    NetworkLog log;
    OrviaHttpDio dio;
    dio.init(Clock::instance(), log);
    // The interceptors start-up appends: the device gate is the one with work on every
    // request; the others only look at particular answers.
    dio.client()->addInterceptor(
        std::make_shared<OrviaDioDeviceConcurrencyInterceptor>(Clock::instance()));
    const auto client = dio.client();
    for (auto _ : state) {
        if (!QCoro::waitFor(fetchOnce(client, setup().url))) {
            state.SkipWithError("request failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// On a shared machine the fastest repetition is the one least disturbed by other work:
// compare the "min" lines (--benchmark_repetitions=10).
double fastest(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

void registerCases(std::optional<qint64> requests)
{
    const std::pair<const char *, void (*)(benchmark::State &)> cases[] = {
        {"BM_BareNetworkAccessManager", BM_BareNetworkAccessManager},
        {"BM_ClientWithoutChain", BM_ClientWithoutChain},
        {"BM_FullChain", BM_FullChain},
    };
    for (const auto &[name, function] : cases) {
        benchmark::internal::Benchmark *bench = benchmark::RegisterBenchmark(name, function);
        if (requests)
            bench->Iterations(*requests);
        else
            bench->UseRealTime()->ComputeStatistics("min", fastest);
    }
}

// "--requests=N" taken out of the arguments.
std::optional<qint64> takeRequestCount(int &argc, char **argv)
{
    std::optional<qint64> requests;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith("--requests="))
            requests = argument.mid(int(qstrlen("--requests="))).toLongLong();
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return requests;
}

} // namespace orvia::bench

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    using namespace orvia;
    bench::Setup &shared = bench::setup();
    shared.preferences = std::make_unique<test::TempPreferences>();
    shared.server = std::make_unique<test::TestHttpServer>();
    shared.server->route("GET", u"/get_current_state"_s,
        test::TestHttpServer::json(200, Json{{"code", "G0000"}, {"data", {{"isPlaying", true}}}}));
    // A streamer's control port, so the device gate takes and frees a place each time.
    if (!shared.server->listen(test::nextLoopbackAddress(), 9283))
        return 1;
    shared.url = shared.server->url(u"/get_current_state"_s);

    bench::registerCases(bench::takeRequestCount(argc, argv));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shared.server.reset();
    shared.preferences.reset();
    return 0;
}
