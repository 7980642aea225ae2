// Requests per second through the app's HTTP client with its whole interceptor chain, against a
// bare QNetworkAccessManager, both asking the same loopback test server for the same small
// JSON answer over kept-alive connections.
//
//     ./build/bench/http_chain --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include "core/clock.h"
#include "fakes/test_http_server.h"
#include "services/http/orvia_dio_device_concurrency_interceptor.h"
#include "services/http/orvia_http_dio.h"
#include "temp_preferences.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>
#include <memory>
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
        const HttpResponse response = co_await client->fetch(RequestOptions::get(std::move(url)));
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
    const auto client = HttpClient::create();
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
    OrviaHttpDio dio;
    dio.init();
    // The interceptors start-up appends: the device gate is the one with work on every
    // request; the others only look at particular answers.
    dio.client()->addInterceptor(std::make_shared<OrviaDioDeviceConcurrencyInterceptor>());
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

BENCHMARK(BM_BareNetworkAccessManager)->UseRealTime()->ComputeStatistics("min", fastest);
BENCHMARK(BM_ClientWithoutChain)->UseRealTime()->ComputeStatistics("min", fastest);
BENCHMARK(BM_FullChain)->UseRealTime()->ComputeStatistics("min", fastest);

} // namespace orvia::bench

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    using namespace orvia;
    bench::Setup &shared = bench::setup();
    shared.preferences = std::make_unique<test::TempPreferences>();
    shared.server = std::make_unique<test::TestHttpServer>();
    shared.server->route("GET", u"/get_current_state"_s,
                         test::TestHttpServer::json(200, Json{{"code", "G0000"},
                                                              {"data", {{"isPlaying", true}}}}));
    // A streamer's control port, so the device gate takes and frees a place each time.
    if (!shared.server->listen(test::nextLoopbackAddress(), 9283))
        return 1;
    shared.url = shared.server->url(u"/get_current_state"_s);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shared.server.reset();
    shared.preferences.reset();
    return 0;
}
