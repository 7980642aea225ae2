// The channel page over a channel of 500 videos with pictures on the fake video proxy, paged 20
// at a time as the grid is scrolled to its end: the time from opening the page to its first
// rows drawn, frame times while scrolling until the last page has come, and the resident
// memory after it. A plain program (it prints its figures); run it in a network namespace of
// its own, as the tests run:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/channel_grid'   (one line)

#include "bench_qml_files.h"
#include "bench_wait.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_channel_detail_bloc.h"
#include "orvia_tube/orvia_tube_rig.h"
#include "process_memory.h"
#include "qml_screen_fixture.h"
#include "ui_kit/orvia_image_pipeline.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>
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
    orvia::test::orvia_tube_rig::ChannelRig rig;
    orvia::test::TestHttpServer pictures;
    if (!rig.rig.started || !pictures.listen()) {
        std::fprintf(stderr, "channel_grid: the fakes did not start\n");
        return 1;
    }
    orvia::test::FakeVideoProxy::servePictures(pictures);
    rig.rig.proxy.setPictureBase(pictures.baseUrl());
    QTemporaryDir cache;
    orvia::OrviaImagePipeline images(orvia::Clock::instance(), cache.path());

    QElapsedTimer clock;
    QList<qint64> frames;
    orvia::test::QmlScreenFixture screen(u"channel_grid_"_s);
    images.install(screen.engine);
    QObject::connect(&screen.window, &QQuickWindow::frameSwapped, &app,
        [&frames, &clock] { frames.append(clock.nsecsElapsed()); });
    const qint64 before = orvia::test::residentBytes();
    clock.start();
    orvia::ZiruzIruzChannelDetailScreen channel(
        rig.services(), QString::fromLatin1(orvia::test::FakeVideoProxy::BigChannelId), -1);
    QQuickItem *view
        = screen.load(orvia::bench::benchQmlUrl(orvia::bench::ChannelDetailViewFile).toString(),
            {{u"screen"_s, QVariant::fromValue(&channel)}}, {1134, 900});
    if (!view) {
        std::fprintf(stderr, "channel_grid: %s\n", qPrintable(screen.errors));
        return 1;
    }
    QQuickItem *grid = screen.find(u"channelGrid"_s);
    const auto rowsDrawn = [&] {
        return channel.itemCount() > 0 && grid->property("count").toInt() > 0 && !frames.isEmpty()
            && frames.last() > 0;
    };
    if (orvia::bench::waitFor([&] {
            if (!rowsDrawn())
                return false;
            const qsizetype seen = frames.size();
            screen.window.update();
            return orvia::bench::waitFor([&] { return frames.size() > seen; }) >= 0;
        })
        < 0) {
        std::fprintf(stderr, "channel_grid: no first rows\n");
        return 1;
    }
    const double firstRowsMs = frames.last() / 1e6;

    // Scroll to the end again and again, a frame at a time, until the last page is in.
    QList<double> times;
    const qint64 scrollStart = clock.nsecsElapsed();
    while (channel.hasMore() || channel.isLoadingMore()) {
        const double end = grid->property("contentHeight").toReal()
            + grid->property("originY").toReal() - grid->height();
        const double y = grid->property("contentY").toReal();
        grid->setProperty("contentY", std::min(end, y + 600));
        const qsizetype seen = frames.size();
        const qint64 start = clock.nsecsElapsed();
        screen.window.update();
        if (orvia::bench::waitFor([&] { return frames.size() > seen; }) < 0)
            break;
        times.append((frames.last() - start) / 1e6);
        if (clock.nsecsElapsed() - scrollStart > 120'000'000'000LL) {
            std::fprintf(stderr, "channel_grid: the pages did not all come\n");
            return 1;
        }
    }
    const double allPagesMs = (clock.nsecsElapsed() - scrollStart) / 1e6;
    const qint64 after = orvia::test::residentBytes();
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (const double t : times)
        sum += t;
    std::printf("videos %d, first rows %.1f ms\n", channel.itemCount(), firstRowsMs);
    std::printf("%lld scroll frames to the last page (%.0f ms): mean %.2f ms, median %.2f ms, "
                "p95 %.2f ms, max %.2f ms\n",
        static_cast<long long>(times.size()), allPagesMs,
        times.isEmpty() ? 0.0 : sum / times.size(),
        times.isEmpty() ? 0.0 : times.at(times.size() / 2),
        times.isEmpty() ? 0.0 : times.at(qsizetype(times.size() * 0.95)),
        times.isEmpty() ? 0.0 : times.last());
    std::printf("memory after the last page %.1f MB (%.1f MB more than before the page)\n",
        after / 1048576.0, (after - before) / 1048576.0);
    return 0;
}
