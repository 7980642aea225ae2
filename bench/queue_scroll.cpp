// The queue tab with a 10,000-entry queue from the fake streamer: the time from loading the
// tab to its first drawn frame, then frame times while the list scrolls through the whole
// queue at 3,000 px a frame and back, as a user flinging the list would. A plain program (it
// prints its figures); run it in a network namespace of its own, as the tests run:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/queue_scroll'   (one line)

#include "../tests/queue/queue_bloc_rig.h"
#include "bench_qml_files.h"
#include "qml_screen_fixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
// The app's own QML modules.
#include "orvia_qml_plugins.h"

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    constexpr int Entries = 10'000;
    orvia::test::QueueBlocRig rig;
    QList<orvia::Json> entries;
    for (int i = 0; i < Entries; ++i) {
        entries.append(orvia::test::QueueBlocRig::entry(
            i % 3 ? u"MUSIC"_s : u"TIDAL"_s, u"Song %1"_s.arg(i), 1'760'000'000'000 + i));
    }
    rig.streamer.fake.state().queue = entries;
    rig.streamer.fake.state().queuePosition = Entries / 2;
    rig.fetch();

    QElapsedTimer clock;
    QList<qint64> frames;
    orvia::test::QmlScreenFixture screen(u"queue_scroll_"_s);
    clock.start();
    QObject::connect(&screen.window, &QQuickWindow::frameSwapped, &app,
        [&frames, &clock] { frames.append(clock.nsecsElapsed()); });
    QQuickItem *tab = screen.load(orvia::bench::benchQmlUrl(orvia::bench::QueueTabFile).toString(),
        {{u"bloc"_s, QVariant::fromValue(rig.bloc.get())}}, {600, 900});
    if (!tab) {
        std::fprintf(stderr, "queue_scroll: %s\n", qPrintable(screen.errors));
        return 1;
    }
    while (frames.isEmpty())
        QCoreApplication::processEvents();
    const double openMs = frames.first() / 1e6;

    QQuickItem *list = screen.find(u"queueList"_s);
    const double end = list->property("contentHeight").toReal() - list->height();
    QList<double> times;
    for (int pass = 0; pass < 2; ++pass) {
        for (double y = 0; y <= end; y += 3000) {
            list->setProperty("contentY", pass == 0 ? y : end - y);
            const qsizetype before = frames.size();
            const qint64 start = clock.nsecsElapsed();
            screen.window.update();
            while (frames.size() == before)
                QCoreApplication::processEvents();
            times.append((frames.last() - start) / 1e6);
        }
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (const double t : times)
        sum += t;
    std::printf("rows %d, open to first frame %.1f ms\n", list->property("count").toInt(), openMs);
    std::printf("%lld scroll frames: mean %.2f ms, median %.2f ms, p95 %.2f ms, max %.2f ms\n",
        static_cast<long long>(times.size()), sum / times.size(), times.at(times.size() / 2),
        times.at(qsizetype(times.size() * 0.95)), times.last());
    return 0;
}
