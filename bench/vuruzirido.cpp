// The VuruzIrido page over the radio cloud on the fake cloud: the time from opening the page
// to the first frame with its five home sections full (ten channels each) drawn, then the my
// tab over 3,000 of the member's own channels, paged by 30 as the grid is scrolled to its end
// (pages asked by the grid's end-fill as a user's scroll asks them): frames per second, the
// median and worst frame, the time to the last page, and the process's resident memory before
// and after. Then a genre's full list of 3,000 channels, opened as its page and scrolled the
// same way: the time to its first rows drawn, its frames and the memory after it. A plain program
// (it prints its figures); run it in a network namespace of its own, as the tests run:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/vuruzirido'   (one line)

#include "../tests/orvia_radio/vuruz_irido_screen_rig.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_list_views.h"
#include "orvia_one/shared/radio/vuruz_irido_channel_list_model.h"
#include "process_memory.h"

#include <QCoroQml>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_OrviaRadioPlugin)

using namespace Qt::Literals::StringLiterals;

namespace {
namespace ORVIA_UNIT {

// No step of a run waits longer than this for what it needs (a frame, a page, a section).
constexpr qint64 PatienceMs = 60'000;

// Stops the run, saying which step did not come.
[[noreturn]] void giveUp(const QString &what)
{
    std::fprintf(stderr, "vuruzirido: %s\n", qPrintable(what));
    std::fflush(stderr);
    std::_Exit(1);
}

// The rig's clock is a fake one, and the app's timers follow it (a list's look at its end one
// frame after its rows changed, the HTTP client's time-outs): it moves with the real time as
// the events run, as the app's clock does.
orvia::test::FakeClock *appClock = nullptr;
QElapsedTimer realTime;
qint64 appClockMs = 0;

void runEvents()
{
    QCoreApplication::processEvents();
    const qint64 now = realTime.elapsed();
    if (appClock && now > appClockMs) {
        appClock->advance(now - appClockMs);
        appClockMs = now;
    }
}

// Runs events until `done()` holds, or gives up after PatienceMs saying what did not come.
template<typename Done, typename Said>
void waitUntil(Done done, Said what)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > PatienceMs)
            giveUp(what());
        runEvents();
    }
}

// Runs events until the window has swapped one more frame after `update`.
void nextFrame(QQuickWindow &window, const QList<qint64> &frames)
{
    const qsizetype before = frames.size();
    window.update();
    waitUntil([&] { return frames.size() != before; }, [] { return u"no frame came"_s; });
}

// The grid view inside a channel grid (which adds the scroll bar and the end-fill around it).
QQuickItem *gridViewOf(QQuickItem *channelGrid)
{
    return channelGrid ? channelGrid->property("view").value<QQuickItem *>() : nullptr;
}

// What one scroll to a grid's end measured.
struct Scroll
{
    int count = 0;
    double lastPageMs = 0;
    double scrollMs = 0;
    QList<double> frameMs;

    void print(const char *what) const
    {
        std::printf("%s %d, pages of 30, all loaded after %.1f ms\n", what, count, lastPageMs);
        std::printf("%s: %lld scroll frames, %.1f fps, median %.2f ms, worst %.2f ms\n", what,
            static_cast<long long>(frameMs.size()), frameMs.size() * 1000.0 / scrollMs,
            frameMs.at(frameMs.size() / 2), frameMs.last());
    }
};

// A user's scroll of `grid`: 3,000 px a frame down to the end, which asks for the next page,
// until `total` rows are in and no page is loading.
template<typename LoadingMore>
Scroll scrollToTheEnd(const QString &what, QQuickWindow &window, QQuickItem &grid,
    const QList<qint64> &frames, const QElapsedTimer &clock, int total, LoadingMore loadingMore)
{
    Scroll scroll;
    const qint64 start = clock.nsecsElapsed();
    qint64 lastPage = start;
    scroll.count = grid.property("count").toInt();
    QElapsedTimer sinceGrowth;
    sinceGrowth.start();
    while (true) {
        const double end = std::max(0.0, grid.property("contentHeight").toReal() - grid.height());
        const double y = std::min(grid.property("contentY").toReal() + 3000, end);
        grid.setProperty("contentY", y);
        const qint64 frameStart = clock.nsecsElapsed();
        nextFrame(window, frames);
        scroll.frameMs.append((frames.last() - frameStart) / 1e6);
        const int now = grid.property("count").toInt();
        if (now != scroll.count) {
            scroll.count = now;
            lastPage = clock.nsecsElapsed();
            sinceGrowth.restart();
        }
        if (scroll.count >= total && y >= end && !loadingMore())
            break;
        if (sinceGrowth.elapsed() > PatienceMs)
            giveUp(u"%1: the page after row %2 of %3 did not come (at %4 of %5 px, "
                   "loading more: %6)"_s.arg(what)
                       .arg(scroll.count)
                       .arg(total)
                       .arg(y)
                       .arg(end)
                       .arg(loadingMore() ? u"yes"_s : u"no"_s));
    }
    scroll.scrollMs = (clock.nsecsElapsed() - start) / 1e6;
    scroll.lastPageMs = (lastPage - start) / 1e6;
    std::sort(scroll.frameMs.begin(), scroll.frameMs.end());
    return scroll;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCoro::Qml::registerTypes();
    constexpr int Channels = 3'000;
    const qint64 rssBefore = orvia::test::residentBytes();
    orvia::test::vuruz_irido_rig::ScreenRig s;
    if (!s.r.started) {
        std::fprintf(stderr, "vuruzirido: the fakes did not start\n");
        return 1;
    }
    s.r.seedOwnChannels(Channels);
    appClock = &s.r.clock;
    realTime.start();
    // The favourite section full as well.
    for (int i = 0; i < 10; ++i)
        s.r.cloud.radioChannels()[size_t(i)]["favorite"] = true;

    QElapsedTimer clock;
    QList<qint64> frames;
    QObject::connect(&s.screen.window, &QQuickWindow::frameSwapped, &app,
        [&frames, &clock] { frames.append(clock.nsecsElapsed()); });
    clock.start();
    if (!s.open()) {
        std::fprintf(stderr, "vuruzirido: %s\n", qPrintable(s.screen.errors));
        return 1;
    }
    const auto sectionsFull = [&s] {
        if (s.all(u"vuruzIridoSquareCard"_s).isEmpty() || s.all(u"vuruzIridoWideCard"_s).isEmpty())
            return false;
        const orvia::VuruzIridoState &state = s.state();
        for (const QString &key : state.sections.keys()) {
            if (state.section(key).size() < 10)
                return false;
        }
        return state.sections.size() == 5;
    };
    waitUntil(sectionsFull, [&s] {
        return u"the home sections did not fill: %1 of 5 in, %2 square and %3 wide cards shown"_s
            .arg(s.state().sections.size())
            .arg(s.all(u"vuruzIridoSquareCard"_s).size())
            .arg(s.all(u"vuruzIridoWideCard"_s).size());
    });
    nextFrame(s.screen.window, frames);
    const double homeMs = frames.last() / 1e6;
    const qint64 rssHome = orvia::test::residentBytes();

    s.controller()->chooseTab(2);
    QQuickItem *grid = nullptr;
    waitUntil(
        [&] {
            grid = gridViewOf(s.shown(u"vuruzIridoMyGrid"_s));
            return grid && grid->property("count").toInt() >= 30;
        },
        [&] {
            return u"the my tab's first page did not show: %1 rows"_s.arg(
                grid ? grid->property("count").toInt() : -1);
        });
    nextFrame(s.screen.window, frames);

    const Scroll my = scrollToTheEnd(u"my channels"_s, s.screen.window, *grid, frames, clock,
        Channels, [&s] { return s.state().myChannelsLoadingMore; });
    const qint64 rssMy = orvia::test::residentBytes();

    // A genre's full list, drawn from its first rows to its end.
    const qint64 allOpened = clock.nsecsElapsed();
    auto *all = s.openList<orvia::VuruzIridoAllViewController>(u"VuruzIridoAllScreen"_s,
        orvia::VuruzIridoAllExtra{
            .filter = orvia::VuruzIridoFilter{.genreId = u"2"_s}, .title = u"Jazz"_s}
            .toVariant());
    QQuickItem *allGrid = all ? gridViewOf(s.shown(u"vuruzIridoAllGrid"_s)) : nullptr;
    if (!allGrid) {
        std::fprintf(
            stderr, "vuruzirido: the all list did not open: %s\n", qPrintable(s.screen.errors));
        return 1;
    }
    nextFrame(s.screen.window, frames);
    const double allFirstMs = (frames.last() - allOpened) / 1e6;
    const Scroll allScroll = scrollToTheEnd(u"the all list"_s, s.screen.window, *allGrid, frames,
        clock, Channels, [all] { return all->loadingMore(); });
    const qint64 rssAll = orvia::test::residentBytes();

    std::printf("home, open to five full sections drawn %.1f ms\n", homeMs);
    my.print("my channels");
    std::printf("all list, a genre: first rows drawn %.1f ms after the page opened\n", allFirstMs);
    allScroll.print("all list");
    std::printf("RSS before %.1f MB, home %.1f MB, after my %.1f MB, after the all list %.1f MB\n",
        rssBefore / 1048576.0, rssHome / 1048576.0, rssMy / 1048576.0, rssAll / 1048576.0);
    // The figures are out; the rig's teardown is not measured.
    std::fflush(stdout);
    std::_Exit(0);
}
