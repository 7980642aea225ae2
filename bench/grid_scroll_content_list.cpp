// grid_scroll --content-list [albums]: the content list screen over the streamer library's
// 5,000 albums (or `albums`) on the fake streamer (loopback), as "/music/all" opens it: the
// wall time until every page is in, then frames per second and the worst frame while its card
// grid is scrolled from top to bottom 150 px a frame. Run it in a network namespace of its own:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/grid_scroll --content-list'   (one line)

#include "../tests/support/music_library_rig.h"
#include "../tests/support/process_memory.h"
#include "../tests/support/qml_screen_fixture.h"
#include "../tests/support/temp_preferences.h"
#include "core/cover_grid_store.h"
#include "core/event_controller.h"
#include "orvia_one/features/content_list/bloc/content_all_view_controller.h"
#include "orvia_one/features/content_list/bloc/content_list_screens.h"
#include "orvia_one/shared/content/cards/content_row_marks.h"
#include "orvia_one/shared/content/cards/media_playability.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/toast_bloc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <functional>

// Times one content list run from start to end. contentListBench builds the fake library and the
// services, has ContentListScreens make a host and loads the pages before any window exists; only
// then does it show the QML scene and scroll it, so loading and drawing are measured apart.
// waitUntilDone drives the event loop for the loading half. In the drawing half a frameSwapped
// handler appends timestamps to a list, and the scroll loop waits for that list to grow before it
// moves on.
Q_IMPORT_QML_PLUGIN(Orvia_App_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_App_StatePlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_ContentListPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::bench {

// The count of frames over 33 and over 50 ms (grid_scroll_albums.cpp).
void printLongFrames(const QList<double> &frameMs);

namespace {
namespace ORVIA_UNIT {

using test::FakeStreamerState;
using test::music_library_rig::LibraryRig;

// Runs events until `done` holds or 120 s pass; the milliseconds it took, or -1.
double waitUntilDone(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the limit, so one that already holds returns about 0 ms;
    // callers take only a negative result as failure.
    while (!done()) {
        if (timer.elapsed() > 120'000)
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

// `host` is a required property, so the map handed to loadText below has to name it or the scene
// cannot be created.
const QByteArray Scene = R"(
import QtQuick
import Orvia.Features.ContentList
Rectangle {
    id: scene
    required property ContentAllScreenHost host
    color: "black"
    ContentAllScreen { anchors.fill: parent; host: scene.host }
}
)";

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

int contentListBench(int argc, char **argv)
{
    // argv[1] is the --content-list switch, so the count is argv[2]. toInt gives 0 for text that
    // is no number and the floor lifts it: "abc" and "20" both run 100 albums, "8000" runs 8,000.
    const int albums = argc > 2 ? std::max(QByteArray(argv[2]).toInt(), 100) : 5'000;
    constexpr qreal Step = 150;
    const QSize window(1440, 900);

    LibraryRig library(FakeStreamerState::withLetteredAlbums(albums));
    if (!library.rig.started) {
        std::fprintf(stderr, "the fake streamer did not start\n");
        return 1;
    }
    test::TempPreferences prefs;
    EventController events;
    ToastBloc toasts(Clock::instance());
    MediaPlayabilityCache cache;
    ContentRowMarks marks(
        {.clock = Clock::instance(), .cache = cache, .events = &events, .toasts = &toasts});
    GridColumns gridColumns{CoverGridStore(prefs.prefs())};
    ViewModeBloc viewMode(false, std::nullopt);
    const ContentSources sources{.music = &library.content};
    // Locals are destroyed in reverse order, so the sources and services that `screens` gets by
    // pointer have to stay declared above it.
    ContentListScreens screens;
    screens.setInputs({.sources = &sources,
        .services = {.clock = &Clock::instance(),
            .events = &events,
            .preferences = &prefs.prefs(),
            .busy = &library.busy,
            .toasts = &toasts,
            .marks = &marks,
            .gridColumns = &gridColumns,
            .viewMode = &viewMode}});
    QObject page;
    // The baseline already holds the fake library and the services; the later figures add what
    // loading, showing and scrolling take.
    const double rssBefore = double(test::residentBytes()) / (1024 * 1024);

    QElapsedTimer loading;
    // One timer runs through both load figures, so the second includes the first: a first page at
    // 40 ms and the rest 900 ms later print as 40 and 940.
    loading.start();
    ContentAllScreenHost *host = screens.createScreenFor(&page,
        {.title = u"albums"_s,
            .source = ContentAllSource{ContentAllViewAll{.viewAll = {.path = u"albums"_s}}},
            .providerKey = u"music"_s},
        {});
    ContentAllBloc *bloc = host ? host->bloc() : nullptr;
    if (!bloc || waitUntilDone([bloc] { return bloc->isLoaded(); }) < 0) {
        std::fprintf(stderr, "the first page did not come\n");
        return 1;
    }
    const double firstPageMs = double(loading.nsecsElapsed()) / 1e6;
    bool allIn = false;
    QCoro::Task<ContentItemList> remaining = bloc->loadRemaining();
    QCoro::connect(
        std::move(remaining), &page, [&allIn](const ContentItemList &) { allIn = true; });
    // The end of the task is not enough by itself: the view must also hold every album, or the
    // scroll would run over a shorter list than the one printed.
    if (waitUntilDone([&] { return allIn && host->view()->visibleItems().size() == albums; }) < 0) {
        std::fprintf(stderr, "the list did not load whole: %lld of %d\n",
            static_cast<long long>(host->view()->visibleItems().size()), albums);
        return 1;
    }
    const double allPagesMs = double(loading.nsecsElapsed()) / 1e6;

    // Made before the screen, so they outlive it: its teardown still draws a frame.
    QElapsedTimer clock;
    QList<qint64> frames;
    test::QmlScreenFixture screen(u"bench_"_s);
    // Each swap adds one timestamp, so the list's size serves as the frame counter and its last
    // entry as the time of the newest frame.
    QObject::connect(&screen.window, &QQuickWindow::frameSwapped, &page,
        [&frames, &clock] { frames.append(clock.nsecsElapsed()); });
    clock.start();
    if (!screen.loadText(Scene, QUrl(u"qrc:/bench/ContentList.qml"_s),
            {{u"host"_s, QVariant::fromValue<QObject *>(host)}}, window)) {
        std::fprintf(stderr, "%s\n", qPrintable(screen.errors));
        return 1;
    }
    while (frames.isEmpty())
        QCoreApplication::processEvents();
    const double rssShown = double(test::residentBytes()) / (1024 * 1024);
    QQuickItem *grid = screen.find(u"contentAllGrid"_s);
    QQuickItem *view = grid ? grid->property("view").value<QQuickItem *>() : nullptr;
    if (!view) {
        std::fprintf(stderr, "no card grid on the screen\n");
        return 1;
    }
    // The largest contentY: 10,000 px of content in an 800 px view gives 9,200.
    const double end = view->property("contentHeight").toReal() - view->height();
    QList<double> times;
    const qint64 scrollStart = clock.nsecsElapsed();
    // Running one step past the end lets the clamp land exactly on it: with an end of 400, y takes
    // 0, 150, 300 and 450, and the last is drawn at 400.
    for (double y = 0; y <= end + Step; y += Step) {
        view->setProperty("contentY", std::min(y, end));
        const qsizetype before = frames.size();
        // Started after contentY is set, so work the setter does at once counts in the total
        // seconds but not in this frame's time.
        const qint64 start = clock.nsecsElapsed();
        screen.window.update();
        while (frames.size() == before)
            QCoreApplication::processEvents();
        // processEvents leaves deferred deletions alone and no exec() loop runs here, so objects
        // released with deleteLater would pile up and raise the last RSS figure. The cost falls
        // outside the frame's time, which ends at the swap, but inside the total.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        times.append((frames.last() - start) / 1e6);
    }
    const double seconds = (clock.nsecsElapsed() - scrollStart) / 1e9;
    const double rssAfter = double(test::residentBytes()) / (1024 * 1024);
    // Sorted so that positions give the figures: of 150 frames, index 75 is the median, 142 the
    // p95 and the last one the worst.
    std::sort(times.begin(), times.end());
    std::printf(
        "content list, %d library albums in %d columns: first page %.0f ms, every page %.0f ms\n",
        albums, int(grid->property("columns").toInt()), firstPageMs, allPagesMs);
    std::printf("%.0f px scrolled in %lld frames: %.1f frames/s, median %.2f ms, p95 %.2f ms, "
                "worst %.2f ms\n",
        end, static_cast<long long>(times.size()), times.size() / seconds,
        times.at(times.size() / 2), times.at(qsizetype(times.size() * 0.95)), times.last());
    printLongFrames(times);
    std::printf("RSS before %.1f MB, shown %.1f MB, after the scroll %.1f MB\n", rssBefore,
        rssShown, rssAfter);
    return 0;
}

} // namespace orvia::bench
