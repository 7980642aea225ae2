// A 10,000-entry queue refreshed after one entry moved, one deleted, all replaced, and nothing
// changed (the file read again: equal entries, none shared with the old list): the time the
// state holder takes for the new state (its copy, the comparison with the old one and, when
// they differ, the rows the tab shows), the time the list model takes to apply the new rows,
// and the model's signals (a move must stay one move, never a reset; an unchanged queue none).
//
//     ./build/release/bench/queue_refresh --benchmark_repetitions=5
//     --benchmark_report_aggregates_only=true

#include "orvia_one/features/queue/bloc/queue_bloc.h"
#include "orvia_one/shared/queue/queue_list_model.h"
#include "orvia_one/shared/queue/queue_state.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace orvia::bench {

namespace {
namespace ORVIA_UNIT {

constexpr int Entries = 10'000;

QueueItem entryOf(int i)
{
    const QString n = QString::number(i);
    QueueItem::Fields item;
    item.playTag = i % 3 == 0 ? QStringLiteral("TIDAL") : QStringLiteral("MUSIC");
    item.addTime = 1'700'000'000'000 + i;
    item.title = QStringLiteral("Song ") + n;
    item.artist = QStringLiteral("Artist ") + n;
    item.imageUrl
        = QStringLiteral("http://127.0.0.2:9283/v1/albumarts/") + n + QStringLiteral("/0");
    item.trackJson = (QStringLiteral(R"({"id":)") + n + QStringLiteral(R"(,"title":"Song )") + n
        + QStringLiteral(R"(","artists":[{"name":"Artist"}],"album":{"cover":"ab-cd-)") + n
        + QStringLiteral(R"("},"duration":245})"))
                         .toUtf8();
    item.durationSec = 245;
    return item;
}

QList<QueueItem> queueOf(int from, int count)
{
    QList<QueueItem> items;
    items.reserve(count);
    for (int i = from; i < from + count; ++i)
        items.append(entryOf(i));
    return items;
}

enum Change { Moved, Deleted, Replaced, Unchanged };

QList<QueueItem> changed(const QList<QueueItem> &items, Change change)
{
    QList<QueueItem> next = items;
    switch (change) {
    case Moved:
        next.move(10, Entries - 10);
        break;
    case Deleted:
        next.removeAt(Entries / 2);
        break;
    case Replaced:
        next = queueOf(Entries, Entries);
        break;
    case Unchanged:
        next = queueOf(0, Entries);
        break;
    }
    return next;
}

QueueLoadedState loadedOf(QList<QueueItem> items)
{
    return QueueLoadedState{}.copyWith({.items = std::move(items), .currentPosition = Entries / 2});
}

void holderRefresh(benchmark::State &state)
{
    const auto change = Change(state.range(0));
    const QueueState before = QueueState::of(loadedOf(queueOf(0, Entries)));
    const QList<QueueItem> next = changed(before.loaded.items, change);
    int rowsBuilt = 0;
    for (auto _ : state) {
        const QueueState after = QueueState::of(before.loaded.copyWith({.items = next}));
        // The holder drops a state equal to the one it has: no rows are built for it.
        if (after == before)
            continue;
        QueueShownRows rows = QueueBloc::shownRows(after.loaded);
        benchmark::DoNotOptimize(rows);
        ++rowsBuilt;
    }
    state.counters["rows_built"] = rowsBuilt > 0 ? 1 : 0;
}

void modelRefresh(benchmark::State &state)
{
    const auto change = Change(state.range(0));
    const QList<QueueItem> items = queueOf(0, Entries);
    const QueueShownRows before = QueueBloc::shownRows(loadedOf(items));
    const QueueShownRows after = QueueBloc::shownRows(loadedOf(changed(items, change)));
    QueueListModel model;
    int signalCount = 0;
    int resets = 0;
    const auto count = [&signalCount] { ++signalCount; };
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, count);
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, count);
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, count);
    QObject::connect(&model, &QAbstractItemModel::dataChanged, count);
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    for (auto _ : state) {
        state.PauseTiming();
        model.setRows(before);
        signalCount = 0;
        state.ResumeTiming();
        model.setRows(after);
    }
    state.counters["signals"] = signalCount;
    state.counters["resets"] = resets;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

BENCHMARK(holderRefresh)
    ->ArgName("moved0_deleted1_replaced2_unchanged3")
    ->DenseRange(Moved, Unchanged)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(modelRefresh)
    ->ArgName("moved0_deleted1_replaced2_unchanged3")
    ->DenseRange(Moved, Unchanged)
    ->Unit(benchmark::kMillisecond);

} // namespace orvia::bench

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
