// The parse of a large queue file, next to a bare nlohmann::json parse of the same bytes; the
// parse once more with the CPU time of all its threads.
// The file holds 10,000 entries mixing every entry form the streamer writes: library records
// with compact keys, library song records, Tidal, Qobuz and Apple Music records, USB files and
// videos, with their track records as JSON text or as objects.
//
//     ./build/release/bench/queue_file --benchmark_repetitions=5
//     --benchmark_report_aggregates_only=true

#include "core/json.h"
#include "data/dtos/queue_item_parser.h"
#include "queue_file_sample.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

namespace orvia::bench {

namespace {
namespace ORVIA_UNIT {

constexpr int Entries = 10'000;

const QByteArray &file()
{
    static const QByteArray bytes = test::queueFileSample(Entries);
    return bytes;
}

void BM_QueueFileParse(benchmark::State &state)
{
    const QString device = QStringLiteral("192.168.0.20");
    for (auto _ : state) {
        const QList<QueueItem> items = QueueItemParser::parseFile(file(), device);
        benchmark::DoNotOptimize(items.constData());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * file().size());
}

void BM_BareJsonParse(benchmark::State &state)
{
    for (auto _ : state) {
        const nlohmann::json parsed = nlohmann::json::parse(file().cbegin(), file().cend());
        benchmark::DoNotOptimize(parsed.size());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * file().size());
}

// The app's JSON value keeps member order; its bare parse, for comparison.
void BM_BareOrderedJsonParse(benchmark::State &state)
{
    for (auto _ : state) {
        const Json parsed = Json::parse(file().cbegin(), file().cend());
        benchmark::DoNotOptimize(parsed.size());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * file().size());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

BENCHMARK(BM_QueueFileParse)->Unit(benchmark::kMillisecond);
// The same, its CPU column the work of every thread the parse uses.
BENCHMARK(BM_QueueFileParse)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOrderedJsonParse)->Unit(benchmark::kMillisecond);

} // namespace orvia::bench

BENCHMARK_MAIN();
