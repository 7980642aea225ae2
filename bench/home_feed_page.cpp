// The home page's cloud feed tab as the user sees it: a first start fills the feed cache with
// 12 sections of 20 cards each; on the next start, the time from opening the home page to the
// cached feed drawn whole, then to the fresh primary sections drawn (answered as soon as they
// are asked for), then frames while the feed is scrolled to its end, frames per second and the
// worst frame, RSS before and after. The friends row comes from the fake cloud on loopback. A
// plain program (it prints its figures); run it in a network namespace of its own, as the
// tests run:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/home_feed_page'   (one line)

#include "../tests/app_wiring/home_page_rig.h"
#include "../tests/service_feed/feed_test_support.h"
#include "bench_wait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
// The app's own QML modules.
#include "orvia_qml_plugins.h"

using namespace Qt::Literals::StringLiterals;

namespace {
namespace ORVIA_UNIT {

constexpr int Sections = 12;
constexpr int Cards = 20;

double rssMb()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096 / (1024.0 * 1024.0) : -1;
}

// The feed as the cloud answers it; `tag` tells one answer's cards from another's.
QList<orvia::ContentModule> feedOf(const QString &tag)
{
    using namespace orvia;
    static const QStringList titles{u"sec_recent_album"_s, u"recent_play_orvia_tube"_s,
        u"sec_recent_track"_s, u"sec_recent_artist"_s, u"sec_my_history"_s,
        u"tidal_sec_my_playlists"_s, u"sec_recommend_playlist"_s};
    QList<ContentModule> feed;
    for (int s = 0; s < Sections; ++s) {
        const QString title
            = s < titles.size() ? titles.at(s) : u"sec_related_"_s + QString::number(s);
        ContentModule module{.title = title, .rawTitle = s >= titles.size()};
        for (int i = 0; i < Cards; ++i) {
            module.items.append(ContentItem{.kind = ContentItemKind::album,
                .id = tag + u'-' + QString::number(s) + u'-' + QString::number(i),
                .title = u"Album "_s + QString::number(i + 1),
                .subtitle = u"Artist "_s + tag,
                .raw = Json{{"source", "MUSIC"}}});
        }
        feed.append(module);
    }
    return feed;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;
using orvia::test::home_page_rig::HomePageRig;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    orvia::test::feed_support::MemoryFeedCache cache;

    // The first start: the fresh feed is written to the cache.
    int shownSections = 0;
    {
        HomePageRig first(u"105"_s, true, &cache);
        if (!first.load()) {
            std::fprintf(stderr, "home_feed_page: %s\n", qPrintable(first.screen.errors));
            return 1;
        }
        if (orvia::bench::waitFor([&] { return first.primary.size() == 1; }) < 0) {
            std::fprintf(stderr, "home_feed_page: the first start asked for no feed\n");
            return 1;
        }
        first.primary.at(0).complete(feedOf(u"cached"_s));
        if (orvia::bench::waitFor([&] {
                return cache.writes > 0 && first.feed() && first.feed()->modules()->count() > 0;
            })
            < 0) {
            std::fprintf(stderr, "home_feed_page: the first feed was not cached\n");
            return 1;
        }
        shownSections = first.feed()->modules()->count();
    }

    HomePageRig rig(u"105"_s, true, &cache);
    QElapsedTimer clock;
    QList<qint64> frames;
    clock.start();
    QObject::connect(&rig.screen.window, &QQuickWindow::frameSwapped, &app,
        [&frames, &clock] { frames.append(clock.nsecsElapsed()); });
    const double rssBefore = rssMb();
    const qint64 opened = clock.nsecsElapsed();
    if (!rig.load()) {
        std::fprintf(stderr, "home_feed_page: %s\n", qPrintable(rig.screen.errors));
        return 1;
    }
    const auto drawnAfter = [&](const std::function<bool()> &shown) {
        if (orvia::bench::waitFor(shown) < 0)
            return -1.0;
        const qsizetype before = frames.size();
        rig.screen.window.update();
        orvia::bench::waitFor([&] { return frames.size() > before; });
        return (frames.last() - opened) / 1e6;
    };
    const double cachedMs = drawnAfter([&] {
        const orvia::OrviaHomeFeedView *feed = rig.feed();
        return feed && feed->bloc()->state().fromCache && feed->modules()->count() == shownSections;
    });
    if (orvia::bench::waitFor([&] { return rig.primary.size() == 1; }) < 0) {
        std::fprintf(stderr, "home_feed_page: no fresh load was asked for\n");
        return 1;
    }
    rig.primary.at(0).complete(feedOf(u"fresh"_s));
    const double freshMs = drawnAfter([&] {
        const orvia::OrviaHomeFeedView *feed = rig.feed();
        return !feed->bloc()->state().fromCache && feed->modules()->count() == shownSections;
    });

    // Scrolled 600 px a frame to the end.
    QQuickItem *list = rig.screen.find(u"feedList"_s);
    QList<double> times;
    const qint64 scrollStart = clock.nsecsElapsed();
    for (int step = 0; step < 2'000; ++step) {
        const double end = list->property("contentHeight").toReal() - list->height()
            + list->property("originY").toReal() + list->property("bottomMargin").toReal();
        const double y = list->property("contentY").toReal();
        if (y >= end)
            break;
        list->setProperty("contentY", std::min(end, y + 600));
        const qsizetype before = frames.size();
        const qint64 start = clock.nsecsElapsed();
        rig.screen.window.update();
        orvia::bench::waitFor([&] { return frames.size() > before; });
        times.append((frames.last() - start) / 1e6);
    }
    const double scrollSeconds = (clock.nsecsElapsed() - scrollStart) / 1e9;
    const double rssAfter = rssMb();

    std::sort(times.begin(), times.end());
    double sum = 0;
    for (const double t : times)
        sum += t;
    std::printf("sections %d of %d cards: cached feed drawn whole %.1f ms after the page opened, "
                "fresh primary "
                "sections drawn at %.1f ms\n",
        shownSections, Cards, cachedMs, freshMs);
    if (!times.isEmpty()) {
        std::printf("%lld scroll frames in %.2f s: %.1f frames/s, mean %.2f ms, p95 %.2f ms, worst "
                    "%.2f ms\n",
            static_cast<long long>(times.size()), scrollSeconds, times.size() / scrollSeconds,
            sum / times.size(), times.at(qsizetype(times.size() * 0.95)), times.last());
    }
    std::printf("RSS %.1f MB before, %.1f MB after\n", rssBefore, rssAfter);
    std::fflush(stdout);
    // The figures are out; the rig's teardown is not measured.
    std::_Exit(0);
}
