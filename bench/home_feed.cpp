// The home feed's section operations over a feed of 30 sections of 20 cards each: one
// mergeContentModules of fresh recent sections into it, one replaceModulesByTitle of a patch,
// and one coalesceHomePrimaryModules of fresh primary sections over the previous ones.
//
//     ./build/release/bench/home_feed --benchmark_repetitions=5
//     --benchmark_report_aggregates_only=true

#include "orvia_one/shared/feed/feed_module_merge.h"

#include <benchmark/benchmark.h>

namespace orvia::bench {

namespace {
namespace ORVIA_UNIT {

// Measures list operations on made-up sections held in memory, with no window or event loop.
// sectionOf and feedOf give the same content for the same arguments, so runs stay comparable. Each
// benchmark builds its inputs before its loop, so the timing covers the operation and the release
// of its result. The inputs are const, so every iteration starts from the same lists.
constexpr int Sections = 30;
constexpr int Cards = 20;

// Ids come from the title and the position, such as "sec_recent_album-0", so two sections built
// with the same title carry the same ids. With `cards` at 0 the section keeps its title and has no
// items.
ContentModule sectionOf(const QString &title, int cards)
{
    ContentModule module{.title = title};
    for (int i = 0; i < cards; ++i) {
        const QString n = QString::number(i);
        module.items.append(ContentItem{.kind = ContentItemKind::album,
            .id = title + u'-' + n,
            .title = QStringLiteral("Album ") + n,
            .subtitle = QStringLiteral("Artist ") + n,
            .imageUrl = QStringLiteral("https://127.0.0.2/covers/") + title + u'/' + n});
    }
    return module;
}

// The six primary sections, then secondary ones up to `count`.
QList<ContentModule> feedOf(int count, int cards)
{
    QList<ContentModule> feed;
    for (const QString &title : homePrimaryTitles())
        feed.append(sectionOf(title, cards));
    // Numbering goes on from the primary sections: after six of them, a count of 30 adds
    // sec_related_6 to sec_related_29. A smaller count than theirs adds nothing and trims nothing.
    for (int i = int(feed.size()); i < count; ++i)
        feed.append(sectionOf(QStringLiteral("sec_related_") + QString::number(i), cards));
    return feed;
}

} // namespace ORVIA_UNIT
} // namespace

void mergeContentModules30(benchmark::State &state)
{
    const QList<ContentModule> current
        = ORVIA_UNIT::feedOf(ORVIA_UNIT::Sections, ORVIA_UNIT::Cards);
    // Two full sections and one empty one, so the merge also meets a fresh section without cards.
    const QList<ContentModule> fresh{ORVIA_UNIT::sectionOf(QStringLiteral("sec_recent_album"), 20),
        ORVIA_UNIT::sectionOf(QStringLiteral("sec_recent_track"), 20),
        ORVIA_UNIT::sectionOf(QStringLiteral("sec_my_history"), 0)};
    for (auto _ : state)
        benchmark::DoNotOptimize(mergeContentModules(current, fresh));
}
BENCHMARK(mergeContentModules30)->Unit(benchmark::kMicrosecond);

void mergeContentModules30Fresh30(benchmark::State &state)
{
    const QList<ContentModule> current
        = ORVIA_UNIT::feedOf(ORVIA_UNIT::Sections, ORVIA_UNIT::Cards);
    // Built by the same call as `current`, so each fresh section has a counterpart with the same
    // title and card ids.
    const QList<ContentModule> fresh = ORVIA_UNIT::feedOf(ORVIA_UNIT::Sections, ORVIA_UNIT::Cards);
    for (auto _ : state)
        benchmark::DoNotOptimize(mergeContentModules(current, fresh));
}
BENCHMARK(mergeContentModules30Fresh30)->Unit(benchmark::kMicrosecond);

void replaceModulesByTitle30(benchmark::State &state)
{
    const QList<ContentModule> current
        = ORVIA_UNIT::feedOf(ORVIA_UNIT::Sections, ORVIA_UNIT::Cards);
    const QList<ContentModule> patch{
        ORVIA_UNIT::sectionOf(QStringLiteral("tidal_sec_my_playlists"), 20)};
    for (auto _ : state)
        benchmark::DoNotOptimize(replaceModulesByTitle(current, patch));
}
BENCHMARK(replaceModulesByTitle30)->Unit(benchmark::kMicrosecond);

void coalesceHomePrimaryModules6(benchmark::State &state)
{
    // homeFeedPrimaryOf runs here in the set-up, so picking the primary sections out of the 30 is
    // not part of the time.
    const QList<ContentModule> previous
        = homeFeedPrimaryOf(ORVIA_UNIT::feedOf(ORVIA_UNIT::Sections, ORVIA_UNIT::Cards));
    const QList<ContentModule> fresh
        = homeFeedPrimaryOf(ORVIA_UNIT::feedOf(ORVIA_UNIT::Sections, ORVIA_UNIT::Cards));
    for (auto _ : state)
        benchmark::DoNotOptimize(coalesceHomePrimaryModules(previous, fresh));
}
BENCHMARK(coalesceHomePrimaryModules6)->Unit(benchmark::kMicrosecond);

} // namespace orvia::bench

BENCHMARK_MAIN();
