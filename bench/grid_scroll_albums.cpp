// grid_scroll --albums-tab [albums]: the music tab's albums grid over a library of 20,000
// albums (or `albums`) on the fake streamer (loopback): the wall time from a release on "S" of
// the letter index until a drawn frame shows the letter's albums (covers loaded or not, no
// placeholder at the top), then frames per second and the worst frame while the grid is
// scrolled 150 px a frame over 600 frames, the stretches around the letter filling in as they
// come into view, and where in the scroll the worst frame fell with the albums held before and
// after it. Run it in a network namespace of its own:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/optimized/bench/grid_scroll --albums-tab'   (one line)

#include "../tests/support/music_library_rig.h"
#include "../tests/support/process_memory.h"
#include "../tests/support/temp_preferences.h"
#include "bench_qml_files.h"
#include "bench_wait.h"
#include "core/cover_grid_store.h"
#include "core/event_controller.h"
#include "models/list_view_store.h"
#include "orvia_one/features/music/bloc/letter_gap_scroll.h"
#include "orvia_one/features/music/bloc/music_album_letter_grid_state.h"
#include "orvia_one/features/music/bloc/music_albums_root.h"
#include "orvia_one/features/music/bloc/music_filter_bloc.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "ui_kit/app_clock.h"
#include "ui_kit/grid_columns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_MusicPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::bench {

namespace {
namespace ORVIA_UNIT {

using test::FakeStreamerState;
using test::music_library_rig::LibraryRig;

// The album at the top left of the grid view, or null.
QQuickItem *topCell(QQuickItem *view)
{
    QQuickItem *cell = nullptr;
    QMetaObject::invokeMethod(view, "itemAt", Q_RETURN_ARG(QQuickItem *, cell), Q_ARG(qreal, 5),
        Q_ARG(qreal, view->property("contentY").toReal() + 5));
    return cell;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

void printLongFrames(const QList<double> &frameMs)
{
    const auto over = [&frameMs](double ms) {
        return static_cast<long long>(
            std::count_if(frameMs.begin(), frameMs.end(), [ms](double t) { return t > ms; }));
    };
    std::printf("frames over 33 ms: %lld, over 50 ms: %lld\n", over(33), over(50));
}

int albumsTabBench(int argc, char **argv)
{
    const int albums = argc > 2 ? std::max(QByteArray(argv[2]).toInt(), 1000) : 20'000;
    constexpr qreal Step = 150;
    constexpr int ScrollFrames = 600;
    const QSize window(1440, 900);

    test::useOneHeapArena();
    LibraryRig library(FakeStreamerState::withLetteredAlbums(albums));
    if (!library.rig.started) {
        std::fprintf(stderr, "the fake streamer did not start\n");
        return 1;
    }
    test::TempPreferences prefs;
    EventController events;
    MusicFilterBloc filter{ListViewStore(*prefs)};
    GridColumns columns{CoverGridStore(*prefs)};
    MusicAlbumsRoot tab(filter,
        MusicAlbumsInputs{.provider = musicContentProvider(library.content),
            .makeList =
                [&](ContentAllSource source) {
                    return std::make_unique<ContentAllBloc>(
                        ContentAllBloc::Inputs{.repository = library.content,
                            .source = std::move(source),
                            .events = &events});
                },
            .busy = &library.busy});

    QQmlEngine engine;
    AppClock::install(engine, Clock::instance());
    engine.addImportPath(u"qrc:/"_s);
    QQuickWindow view;
    view.setColor(Qt::black);
    QElapsedTimer clock;
    clock.start();
    QList<qint64> frames;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view,
        [&frames, &clock] { frames.append(clock.nsecsElapsed()); });
    QQmlComponent component(&engine, orvia::bench::benchQmlUrl(orvia::bench::MusicAlbumsTabFile));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.isReady()
            ? component.createWithInitialProperties(
                {{u"albums"_s, QVariant::fromValue<QObject *>(&tab)},
                    {u"gridColumns"_s, QVariant::fromValue<QObject *>(&columns)},
                    {u"desktopContentInset"_s, 30}})
            : nullptr));
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    view.resize(window);
    root->setSize(window);
    root->setParentItem(view.contentItem());
    view.show();
    ContentAllBloc *list = tab.currentPage()->bloc();
    if (waitFor([&] { return list->isLoaded() && list->state().total == albums; }) < 0) {
        std::fprintf(stderr, "the first page never came\n");
        return 1;
    }
    // The heap's growth from here on, over the albums held from here on, is what a row costs:
    // its item, what the grid made of it, and the delegates drawn meanwhile.
    const qint64 heapAtFirstPage = test::heapInUseBytes();
    const qsizetype heldAtFirstPage = list->state().items.size();
    auto *grid = root->findChild<MusicAlbumLetterGridState *>();
    QQuickItem *gridView = grid->list();
    QQuickItem *bar = nullptr;
    for (QQuickItem *item : root->findChildren<QQuickItem *>()) {
        if (item->objectName() == u"albumIndexBar")
            bar = item;
    }
    waitFor([&] { return frames.size() > 2; });

    // "S" is the 15th of the 17 letters E to U that the seven dots of slots 4 to 10 stand for.
    const qreal slot = (bar->height() - 8) / 26;
    const QPoint at = bar->mapToScene(QPointF(25, 9.97 * slot)).toPoint();
    const qint64 tapped = clock.nsecsElapsed();
    QTest::mousePress(&view, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, at);
    qint64 shown = -1;
    const bool landed = waitFor([&] {
        QQuickItem *cell = topCell(gridView);
        if (cell && !cell->property("placeholder").toBool()
            && cell->property("title").toString().startsWith(u"S "_s) && !frames.isEmpty()
            && frames.last() > tapped) {
            shown = frames.last();
            return true;
        }
        return false;
    }) >= 0;
    if (!landed) {
        std::fprintf(stderr, "the grid never showed the letter's albums\n");
        return 1;
    }
    const double toLetter = (shown - tapped) / 1e6;

    QList<double> times;
    // Where the worst frame fell, and the albums held before and after it: a page landing in
    // it shows as a jump.
    int worstFrame = -1;
    qsizetype heldBeforeWorst = 0;
    qsizetype heldAfterWorst = 0;
    const qint64 scrollStart = clock.nsecsElapsed();
    const qreal from = flickableOffset(gridView);
    const qreal end = flickableMaxOffset(gridView);
    for (int frame = 0; frame < ScrollFrames; ++frame) {
        // Up first, through the stretch before the letter, then down past it.
        const qreal offset = frame < ScrollFrames / 2 ? from - (frame + 1) * Step
                                                      : from + (frame - ScrollFrames / 2) * Step;
        setFlickableOffset(gridView, std::clamp<qreal>(offset, 0, end));
        const qsizetype before = frames.size();
        const qsizetype heldBefore = list->state().items.size();
        const qint64 start = clock.nsecsElapsed();
        view.update();
        while (frames.size() == before)
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        times.append((frames.last() - start) / 1e6);
        if (worstFrame < 0 || times.last() > times.at(worstFrame)) {
            worstFrame = frame;
            heldBeforeWorst = heldBefore;
            heldAfterWorst = list->state().items.size();
        }
    }
    const double seconds = (clock.nsecsElapsed() - scrollStart) / 1e9;
    std::sort(times.begin(), times.end());
    std::printf("%d albums in %d columns: \"S\" shown %.1f ms after the release\n", albums,
        grid->columns(), toLetter);
    std::printf("scrolling %d frames: %.1f frames/s, median %.2f ms, p95 %.2f ms, worst %.2f ms\n",
        ScrollFrames, times.size() / seconds, times.at(times.size() / 2),
        times.at(qsizetype(times.size() * 0.95)), times.last());
    printLongFrames(times);
    std::printf("worst frame at frame %d of the scroll: albums held %lld before it and %lld "
                "after it\n",
        worstFrame, static_cast<long long>(heldBeforeWorst),
        static_cast<long long>(heldAfterWorst));
    const qsizetype held = list->state().items.size();
    std::printf("%lld of %d albums loaded, RSS %.1f MB\n", static_cast<long long>(held), albums,
        double(test::residentBytes()) / (1024 * 1024));
    if (held > heldAtFirstPage) {
        std::printf("heap per album loaded while scrolling: %.1f KB\n",
            double(test::heapInUseBytes() - heapAtFirstPage) / double(held - heldAtFirstPage)
                / 1024);
    }
    root.reset();
    return 0;
}

} // namespace orvia::bench
