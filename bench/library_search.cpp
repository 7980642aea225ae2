// A search for a rare word over a 100,000-track library on the fake streamer (loopback), 50
// tracks a page. Two paths:
// - the library's search as the content source answers it: the window requests and the wall
//   time of pages 1 to 7 asked in turn, as a list asks for them while it scrolls (page 7 lies
//   past the last match, so its scan reaches the end of the table and learns the total), then
//   pages 1, 5 and 7 asked out of turn;
// - the screens' path: the content list screen of the search results drawn offscreen, its
//   first page and each later one from the request until the frame that draws the page's
//   last row.
// The fake keeps the sorted library and the rows each filter matches between requests, so the
// figures are the client's, from the fake's answer to the rows drawn, not the fake's sorting
// and filtering. A plain program (it prints its figures); run it in a network namespace of its
// own:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/library_search [--screen | --first-round] [--no-warm-up]
//         [tracks] [every]'   (one line)
//
// With --screen it runs the screens' path alone; with --first-round, its first round alone (the
// screen made for the first time in the process, as a profile of that first creation wants
// it). Each screen page also gives the GUI thread's
// CPU time from the first answer, which other programs on a busy machine do not swell. The
// first round saves the screen as its first page drew it (the screenshot
// "bench_library_search_page1").
//
// The first round runs as in the app, which warms what the list loads on its first showing
// once its own first page is drawn and it idles: before the screen is made, the content list's
// warm-up runs in the screen's engine until it has finished (its figures: how long it took, the
// GUI thread's longest turn meanwhile, its longest step, and the process's resident memory
// before and after it). With --no-warm-up the first round opens the screen in a cold engine
// instead, as before the app warmed it. The fake also filters its library for the rare word
// before the rounds, as the later rounds find it filtered.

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
#include "ui_kit/idle_warm_up.h"
#include "ui_kit/toast_bloc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <ctime>
#include <functional>

Q_IMPORT_QML_PLUGIN(Orvia_App_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_App_StatePlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_ContentListPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::bench {

namespace {
namespace ORVIA_UNIT {

using test::FakeStreamerRequest;
using test::FakeStreamerState;
using test::music_library_rig::LibraryRig;
using test::streamer_test_support::errorText;
using test::streamer_test_support::run;

constexpr int PageSize = 50;
const QString RareWord = u"Zephyr"_s;

int trackWindows(const LibraryRig &rig)
{
    int count = 0;
    for (const FakeStreamerRequest &request : rig.rig.fake.requestsTo(u"/v1/tracks"_s))
        count += request.request.method == "GET" ? 1 : 0;
    return count;
}

struct Figure
{
    double ms = 0;
    int requests = 0;
    qsizetype items = 0;
    std::optional<int> total = {};
    bool failed = false;
};

void print(const char *label, int page, const Figure &figure)
{
    std::printf("  %s, page %d: %.1f ms, %d window requests, %lld tracks, total %s\n", label, page,
        figure.ms, figure.requests, qlonglong(figure.items),
        figure.total ? qPrintable(QString::number(*figure.total)) : "unknown");
}

Figure searchPage(LibraryRig &rig, int page)
{
    rig.rig.fake.clearRequests();
    QElapsedTimer timer;
    timer.start();
    const auto found = run(
        rig.content.search(RareWord, ContentItemKind::track, PageSize, (page - 1) * PageSize));
    Figure figure;
    figure.ms = double(timer.nsecsElapsed()) / 1e6;
    figure.requests = trackWindows(rig);
    if (!found.value) {
        std::fprintf(stderr, "search failed: %s\n", qPrintable(errorText(found)));
        figure.failed = true;
        return figure;
    }
    figure.items = found.value->items.size();
    figure.total = found.value->total;
    return figure;
}

// The CPU time this thread has used, in nanoseconds: on a busy machine the wall time of a page
// also holds the time other programs had the cores.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Runs events until `done` holds or 60 s pass; false when they passed.
bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 60'000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The content list's warm-up (all the app warms) in `engine`, as the app runs it once its first
// page is drawn, until it has finished; false when it did not finish within 60 s.
bool warmUp(QQmlEngine &engine)
{
    const qint64 residentBefore = test::residentBytes();
    const IdleWarmUp::Work work = ContentListScreens::warmUpWork();
    const qsizetype files = work.files.size();
    IdleWarmUp warmUp(engine, work);
    QEventLoop loop;
    QObject::connect(&warmUp, &IdleWarmUp::finished, &loop, &QEventLoop::quit);
    // The GUI thread's longest turn: the longest gap between the ticks of a timer that asks to
    // run every millisecond, less that millisecond.
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    clock.start();
    ticks.start();
    warmUp.start();
    loop.exec();
    const qint64 took = clock.nsecsElapsed();
    ticks.stop();
    if (!warmUp.isFinished()) {
        std::fprintf(stderr, "the warm-up did not finish\n");
        return false;
    }
    std::printf("  warm-up: %.1f ms, %d steps, the longest %.2f ms; the GUI thread's longest "
                "turn %.2f ms; %d of %lld files loaded; resident %.1f MB before, %.1f after\n",
        double(took) / 1e6, warmUp.steps(), double(warmUp.longestStep().count()) / 1e6,
        double(std::max<qint64>(longestGap - 1'000'000, 0)) / 1e6, int(warmUp.loadedFiles().size()),
        qlonglong(files), test::mb(residentBefore), test::mb(test::residentBytes()));
    return true;
}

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

// The search results' content list screen, drawn offscreen, paged to its end; with `grab`, its
// first page is saved as a screenshot. With `warm`, the content list's warm-up runs in the
// screen's engine first.
int screenPath(LibraryRig &library, bool grab, bool warm)
{
    test::TempPreferences prefs;
    EventController events;
    ToastBloc toasts(Clock::instance());
    MediaPlayabilityCache cache;
    ContentRowMarks marks(
        {.clock = Clock::instance(), .cache = cache, .events = &events, .toasts = &toasts});
    GridColumns gridColumns{CoverGridStore(prefs.prefs())};
    ViewModeBloc viewMode(false, std::nullopt);
    const ContentSources sources{.music = &library.content};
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
    test::QmlScreenFixture screen(u"bench_"_s);
    if (warm && !warmUp(screen.engine))
        return 1;
    qsizetype frames = 0;
    qint64 firstFrame = -1;
    QElapsedTimer timer;
    // The first frame that drew the page's rows (what `showsPage` tells), and the GUI thread's
    // CPU time then: the page as the user sees it, not the rows the list builds after it.
    std::function<bool()> showsPage;
    qint64 pageShown = -1;
    qint64 pageShownCpu = 0;
    QObject::connect(&screen.window, &QQuickWindow::frameSwapped, &page, [&] {
        if (++frames == 1)
            firstFrame = timer.nsecsElapsed();
        if (pageShown < 0 && showsPage && showsPage()) {
            pageShown = timer.nsecsElapsed();
            pageShownCpu = threadCpuNs();
        }
    });

    ContentAllBloc *bloc = nullptr;
    // When the fake has answered each window: a queued call runs once its handler returned.
    QList<qint64> answers;
    // The GUI thread's CPU time at the first answer.
    qint64 firstAnswerCpu = 0;
    QObject::connect(&library.rig.fake, &test::FakeStreamer::requestReceived, &page,
        [&](const FakeStreamerRequest &request) {
            if (request.request.method == "GET" && request.request.path == u"/v1/tracks"_s)
                QMetaObject::invokeMethod(
                    &page,
                    [&] {
                        if (answers.isEmpty())
                            firstAnswerCpu = threadCpuNs();
                        answers.append(timer.nsecsElapsed());
                    },
                    Qt::QueuedConnection);
        });
    // When the rows came into the list's model, after the last answer was read and mapped.
    qint64 rowsIn = -1;
    int rowsSeen = 0;
    const auto watchRows = [&] {
        QObject::connect(bloc, &ContentAllBloc::stateChanged, &page, [&] {
            if (bloc->count() != rowsSeen && !bloc->isLoading() && !bloc->isLoadingMore()) {
                rowsSeen = bloc->count();
                rowsIn = timer.nsecsElapsed();
            }
        });
    };
    // The page's figures, up to the frame that drew it: from the request, and from the fake's
    // first and last answers.
    const auto report = [&](int number) {
        const qint64 now = pageShown >= 0 ? pageShown : timer.nsecsElapsed();
        const qint64 cpu = pageShown >= 0 ? pageShownCpu : threadCpuNs();
        const auto since = [now](qint64 then) { return double(now - then) / 1e6; };
        std::printf("  screen, page %d: %.1f ms in all, %.1f ms from the first answer (%.1f ms "
                    "of the GUI thread's CPU), %.1f ms from the last (%.1f ms to the rows in "
                    "the model), %lld window requests, %d rows%s\n",
            number, since(0), answers.isEmpty() ? 0.0 : since(answers.first()),
            answers.isEmpty() ? 0.0 : double(cpu - firstAnswerCpu) / 1e6,
            answers.isEmpty() ? 0.0 : since(answers.last()),
            answers.isEmpty() || rowsIn < 0 ? 0.0 : double(rowsIn - answers.last()) / 1e6,
            qlonglong(answers.size()), bloc->count(), bloc->hasReachedMax() ? ", the end" : "");
    };

    answers.clear();
    timer.start();
    ContentAllScreenHost *host = screens.createScreenFor(&page,
        {.title = RareWord,
            .source
            = ContentAllSource{ContentAllSearch{.query = RareWord, .kind = ContentItemKind::track}},
            .providerKey = u"music"_s},
        {});
    bloc = host ? host->bloc() : nullptr;
    if (bloc)
        watchRows();
    if (!bloc
        || !screen.loadText(Scene, QUrl(u"qrc:/bench/LibrarySearch.qml"_s),
            {{u"host"_s, QVariant::fromValue<QObject *>(host)}}, QSize(1440, 900))) {
        std::fprintf(stderr, "the screen did not load: %s\n", qPrintable(screen.errors));
        return 1;
    }
    // Whether the list holds `rows` rows and every row the bloc has.
    const auto holds = [&](int rows) {
        QQuickItem *list = screen.find(u"contentAllTracks"_s);
        return list && !bloc->isLoading() && !bloc->isLoadingMore() && bloc->count() >= rows
            && list->property("count").toInt() == bloc->count();
    };
    // Whether a frame swapped with the list holding `rows` rows; asks for one once they are in.
    const auto drawn = [&](int rows) {
        if (!showsPage) {
            pageShown = -1;
            showsPage = [&holds, rows] { return holds(rows); };
        }
        if (pageShown >= 0) {
            showsPage = nullptr;
            return true;
        }
        if (holds(rows))
            screen.window.update();
        return false;
    };
    if (!waitUntil([&] { return bloc->isLoaded() && drawn(1); })) {
        std::fprintf(stderr, "the first page was not drawn\n");
        return 1;
    }
    report(1);
    if (grab)
        screen.grab(u"library_search_page1"_s);
    std::printf("    (the screen's first frame came %.1f ms after its creation, the first answer "
                "%.1f ms after it)\n",
        double(firstFrame) / 1e6, answers.isEmpty() ? 0.0 : double(answers.first()) / 1e6);
    // Each later page as a scroll to the list's end asks for it, until its rows are drawn.
    for (int number = 2; !bloc->hasReachedMax(); ++number) {
        const int before = bloc->count();
        QQuickItem *list = screen.find(u"contentAllTracks"_s);
        // The scroll itself (the rows it brings into view) is not the page's.
        list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        answers.clear();
        rowsIn = -1;
        pageShown = -1;
        timer.restart();
        if (!waitUntil([&] { return drawn(before + 1) || bloc->hasReachedMax(); })) {
            std::fprintf(stderr, "page %d was not drawn\n", number);
            return 1;
        }
        showsPage = nullptr;
        report(number);
    }
    return 0;
}

} // namespace ORVIA_UNIT
} // namespace

} // namespace orvia::bench

int main(int argc, char **argv)
{
    using namespace orvia::bench::ORVIA_UNIT;
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool firstRoundOnly = args.removeAll(u"--first-round"_s) > 0;
    const bool screenOnly = args.removeAll(u"--screen"_s) > 0 || firstRoundOnly;
    const bool warm = args.removeAll(u"--no-warm-up"_s) == 0;
    const int tracks = args.size() > 1 ? args.at(1).toInt() : 100'000;
    const int every = args.size() > 2 ? args.at(2).toInt() : 337;

    LibraryRig rig(FakeStreamerState::withGeneratedLibrary(tracks, RareWord, every));
    if (!rig.rig.started) {
        std::fprintf(stderr, "the fake streamer did not start\n");
        return 1;
    }
    // The fake builds and sorts its 100,000 tracks once, at its first query.
    QElapsedTimer priming;
    priming.start();
    const auto first
        = run(rig.content.search(u"Song 000001"_s, orvia::ContentItemKind::track, 1, 0));
    if (!first.value) {
        std::fprintf(stderr, "priming failed: %s\n", qPrintable(errorText(first)));
        return 1;
    }
    const double sorted = double(priming.nsecsElapsed()) / 1e6;
    // The fake keeps the rows of each filter: the first round finds the rare word's filtered,
    // as every later one does.
    priming.restart();
    const auto filtered = run(rig.content.search(RareWord, orvia::ContentItemKind::track, 1, 0));
    if (!filtered.value) {
        std::fprintf(stderr, "priming failed: %s\n", qPrintable(errorText(filtered)));
        return 1;
    }
    std::printf("library_search: %d tracks, \"%s\" in every %d-th title (%d matches); the fake "
                "sorted its library in %.0f ms and filtered it in %.0f ms; the first screen round "
                "%s\n",
        tracks, qPrintable(RareWord), every, every > 0 ? tracks / every : 0, sorted,
        double(priming.nsecsElapsed()) / 1e6,
        warm ? "after the app's warm-up" : "without the warm-up");

    for (int round = 1; round <= 3 && !screenOnly; ++round) {
        const QByteArray label = "round " + QByteArray::number(round) + ", in turn";
        for (int page = 1; page <= 7; ++page) {
            const Figure figure = searchPage(rig, page);
            if (figure.failed)
                return 1;
            print(label.constData(), page, figure);
        }
    }
    for (int round = 1; round <= 3 && !screenOnly; ++round) {
        const QByteArray label = "round " + QByteArray::number(round) + ", out of turn";
        for (const int page : {1, 5, 7}) {
            const Figure figure = searchPage(rig, page);
            if (figure.failed)
                return 1;
            print(label.constData(), page, figure);
        }
    }
    for (int round = 1; round <= (firstRoundOnly ? 1 : 3); ++round) {
        std::printf("screen path, round %d:\n", round);
        if (screenPath(rig, round == 1, warm && round == 1) != 0)
            return 1;
    }
    return 0;
}
