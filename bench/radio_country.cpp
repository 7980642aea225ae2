// The radio screen's country tab over a country of 3,000 channels from the fake cloud: the
// time from opening the page to the first frame with the channel cards drawn, then the frames
// while the grid scrolls to its end at 3,000 px a frame (frames per second and the worst
// frame), and the process's resident memory before, at the first rows and after (what the
// scroll through every channel kept, a channel). A plain program (it prints its
// figures); run it in a network namespace of its own, as the tests run:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/radio_country'   (one line)

#include "../tests/radio/radio_screen_rig.h"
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
Q_IMPORT_QML_PLUGIN(Orvia_Features_RadioPlugin)

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCoro::Qml::registerTypes();
    constexpr int Channels = 3'000;
    const qint64 rssBefore = orvia::test::residentBytes();
    orvia::test::radio_rig::ScreenRig s;
    if (!s.r.started) {
        std::fprintf(stderr, "radio_country: the fakes did not start\n");
        return 1;
    }
    orvia::Json channels = orvia::Json::array();
    for (int i = 0; i < Channels; ++i) {
        channels.push_back(orvia::test::FakeRadioList::channel(u"KR-%1"_s.arg(i),
            u"Channel %1"_s.arg(i, 4, 10, QLatin1Char('0')),
            u"https://stream.invalid/radio/%1"_s.arg(i)));
    }
    s.r.cloud.radioCountryChannels()["KR"] = std::move(channels);

    QElapsedTimer clock;
    QList<qint64> frames;
    QObject::connect(&s.screen.window, &QQuickWindow::frameSwapped, &app,
        [&frames, &clock] { frames.append(clock.nsecsElapsed()); });
    clock.start();
    if (!s.open()) {
        std::fprintf(stderr, "radio_country: %s\n", qPrintable(s.screen.errors));
        return 1;
    }
    QQuickItem *grid = nullptr;
    while (!grid || grid->property("count").toInt() < Channels) {
        grid = s.shown(u"radioCardGrid"_s);
        QCoreApplication::processEvents();
    }
    const qsizetype drawnBefore = frames.size();
    s.screen.window.update();
    while (frames.size() == drawnBefore)
        QCoreApplication::processEvents();
    const double firstRowsMs = frames.last() / 1e6;
    const qint64 rssFirstRows = orvia::test::residentBytes();

    const double end = grid->property("contentHeight").toReal() - grid->height();
    QList<double> times;
    const qint64 scrollStart = clock.nsecsElapsed();
    for (double y = 0; y <= end + 3000; y += 3000) {
        grid->setProperty("contentY", std::min(y, end));
        const qsizetype before = frames.size();
        const qint64 start = clock.nsecsElapsed();
        s.screen.window.update();
        while (frames.size() == before)
            QCoreApplication::processEvents();
        times.append((frames.last() - start) / 1e6);
    }
    const double scrollMs = (clock.nsecsElapsed() - scrollStart) / 1e6;
    const qint64 rssAfter = orvia::test::residentBytes();
    std::sort(times.begin(), times.end());
    std::printf("channels %d, open to first rows drawn %.1f ms\n", grid->property("count").toInt(),
        firstRowsMs);
    std::printf("%lld scroll frames: %.1f fps, median %.2f ms, worst %.2f ms\n",
        static_cast<long long>(times.size()), times.size() * 1000.0 / scrollMs,
        times.at(times.size() / 2), times.last());
    std::printf("RSS before %.1f MB, at the first rows %.1f MB, after %.1f MB (%.1f KB a channel "
                "above the first rows)\n",
        rssBefore / 1048576.0, rssFirstRows / 1048576.0, rssAfter / 1048576.0,
        (rssAfter - rssFirstRows) / 1024.0 / Channels);
    // The figures are out; the rig's teardown is not measured (and aborts in this Release
    // program, which the sanitizer tests of the same rig do not: still to be found).
    std::fflush(stdout);
    std::_Exit(0);
}
