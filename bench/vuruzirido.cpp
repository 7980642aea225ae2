// The VuruzIrido page over the radio cloud on the fake cloud: the time from opening the page
// to the first frame with its five home sections full (ten channels each) drawn, then the my
// tab over 3,000 of the member's own channels, paged by 30 as the grid is scrolled to its end
// (pages asked by the grid's end-fill as a user's scroll asks them): frames per second, the
// median and worst frame, the time to the last page, and the process's resident memory before
// and after. A plain program (it prints its figures); run it in a network namespace of its
// own, as the tests run:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/vuruzirido'   (one line)

#include "../tests/orvia_radio/vuruz_irido_screen_rig.h"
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

// Runs events until the window has swapped one more frame after `update`.
void nextFrame(QQuickWindow &window, const QList<qint64> &frames)
{
    const qsizetype before = frames.size();
    window.update();
    while (frames.size() == before)
        QCoreApplication::processEvents();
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
    while (!sectionsFull())
        QCoreApplication::processEvents();
    nextFrame(s.screen.window, frames);
    const double homeMs = frames.last() / 1e6;
    const qint64 rssHome = orvia::test::residentBytes();

    s.controller()->chooseTab(2);
    QQuickItem *grid = nullptr;
    while (!grid || grid->property("count").toInt() < 30) {
        grid = s.shown(u"vuruzIridoMyGrid"_s);
        QCoreApplication::processEvents();
    }
    nextFrame(s.screen.window, frames);

    QList<double> times;
    const qint64 scrollStart = clock.nsecsElapsed();
    qint64 lastPage = 0;
    int count = grid->property("count").toInt();
    // A user's scroll: 3,000 px a frame down to the end, which asks for the next page.
    while (true) {
        const double end
            = std::max(0.0, grid->property("contentHeight").toReal() - grid->height());
        const double y = std::min(grid->property("contentY").toReal() + 3000, end);
        grid->setProperty("contentY", y);
        const qint64 start = clock.nsecsElapsed();
        nextFrame(s.screen.window, frames);
        times.append((frames.last() - start) / 1e6);
        const int now = grid->property("count").toInt();
        if (now != count) {
            count = now;
            lastPage = clock.nsecsElapsed();
        }
        if (count >= Channels && y >= end && !s.state().myChannelsLoadingMore)
            break;
    }
    const double scrollMs = (clock.nsecsElapsed() - scrollStart) / 1e6;
    const qint64 rssAfter = orvia::test::residentBytes();
    std::sort(times.begin(), times.end());
    std::printf("home, open to five full sections drawn %.1f ms\n", homeMs);
    std::printf("my channels %d, pages of 30, all loaded after %.1f ms\n", count,
        (lastPage - scrollStart) / 1e6);
    std::printf("%lld scroll frames: %.1f fps, median %.2f ms, worst %.2f ms\n",
        static_cast<long long>(times.size()), times.size() * 1000.0 / scrollMs,
        times.at(times.size() / 2), times.last());
    std::printf("RSS before %.1f MB, home %.1f MB, after %.1f MB\n", rssBefore / 1048576.0,
        rssHome / 1048576.0, rssAfter / 1048576.0);
    // The figures are out; the rig's teardown is not measured.
    std::fflush(stdout);
    std::_Exit(0);
}
