// The video screen's tabs. The classic tab reopened ten times over the prefetcher's last rows
// (12 rows of 20): the time from making the tab to its rows drawn. The subscriptions tab over
// 500 channels on the fake cloud, scrolled to its end until every page of 20 has come: frame
// times and the memory after. The home tab over the fake video web app on loopback (TLS): the
// time from making the web view to its first page drawn. A plain program (it prints its
// figures); run it in a network namespace of its own, as the tests run:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/video_tabs'   (one line)

#include "bench_wait.h"
#include "fakes/fake_video_web_app.h"
#include "orvia_one/features/orvia_tube/bloc/orvia_tube_screens.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_tab_views.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_web_surface.h"
#include "orvia_one/shared/content/current_branch_tracker.h"
#include "orvia_one/shared/content/sections/content_module_list_model.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_tube/orvia_tube_rig.h"
#include "process_memory.h"
#include "qml_screen_fixture.h"
#include "runner/start_up.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>

// Runs three measurements one after another in a single process, on one clock and one list of
// swapped-frame times. Each part makes its own window, whose frameSwapped signal appends to that
// list, and then makes the tab or web surface and loads the same small scene around it. A wait on
// the list's growth tells that a frame asked for has been drawn. The prefetchers, section services
// and screen factory are made once and outlive the tabs made from them.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
// The app's own QML modules.
#include "orvia_qml_plugins.h"

using namespace Qt::Literals::StringLiterals;

using namespace orvia;

namespace {
namespace ORVIA_UNIT {

// One scene serves the three parts: kind picks the Loader that becomes active, and the other two
// create nothing, so their views add neither time nor memory. tab is a plain QtObject so that it
// can hold a tab or the web surface. Both properties are required, so a load must pass both.
constexpr auto Scene = "import QtQuick\n"
                       "import Orvia.Features.OrviaTube\n"
                       "Rectangle {\n"
                       "    id: root\n"
                       "    color: \"black\"\n"
                       "    required property QtObject tab\n"
                       "    required property string kind\n"
                       "    Loader {\n"
                       "        anchors.fill: parent\n"
                       "        active: root.kind === \"classic\"\n"
                       "        sourceComponent: ZiruzIruzClassicView { tab: root.tab }\n"
                       "    }\n"
                       "    Loader {\n"
                       "        anchors.fill: parent\n"
                       "        active: root.kind === \"subscribe\"\n"
                       "        sourceComponent: ZiruzIruzSubscribeView { tab: root.tab }\n"
                       "    }\n"
                       "    Loader {\n"
                       "        anchors.fill: parent\n"
                       "        active: root.kind === \"web\"\n"
                       "        sourceComponent: ZiruzIruzWebView { surface: root.tab }\n"
                       "    }\n"
                       "}\n";

// Written to a temporary file further down, since the web services take the engine view as a URL.
// The loopback pages come over TLS with a test CA, so the view accepts the certificate error to
// let them load.
constexpr auto EngineView = "import QtQuick\n"
                            "import Orvia.WebView\n"
                            "EngineWebView {\n"
                            "    onCertificateError: error => error.acceptCertificate()\n"
                            "}\n";

// Makes 240 items. Titles repeat from row to row, but ids carry both indexes and stay unique: row
// 3, item 7 is "w3-7".
QList<ContentModule> classicRows()
{
    QList<ContentModule> rows;
    for (int r = 0; r < 12; ++r) {
        ContentModule row{.title = u"Row %1"_s.arg(r), .rawTitle = true};
        for (int i = 0; i < 20; ++i) {
            row.items.append(ContentItem{.kind = ContentItemKind::track,
                .id = u"w%1-%2"_s.arg(r).arg(i),
                .title = u"Work %1"_s.arg(i)});
        }
        rows.append(row);
    }
    return rows;
}

// A coroutine because the prefetcher's load is awaited; it never suspends, so the rows are there
// as soon as it is called.
QCoro::Task<QList<ContentModule>> rowsNow()
{
    co_return classicRows();
}

// Waits for the next frame after `done` holds; its time since `since`, or -1.
double drawnAfter(test::QmlScreenFixture &screen, QList<qint64> &frames, qint64 since,
    const std::function<bool()> &done)
{
    // A negative result from waitFor means the wait ran out, and it is passed on as -1.
    if (bench::waitFor(done) < 0)
        return -1;
    // Counted after the condition holds, so a frame swapped earlier, perhaps without the finished
    // content, does not end the wait. The update is needed because an idle window swaps no frames.
    const qsizetype seen = frames.size();
    screen.window.update();
    if (bench::waitFor([&] { return frames.size() > seen; }) < 0)
        return -1;
    // Both times must come from the same clock, in nanoseconds: since 2,000,000 and a last frame
    // at 14,500,000 give 12.5 ms.
    return (frames.last() - since) / 1e6;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

int main(int argc, char **argv)
{
    // Qt WebEngine reads these variables when it starts, so they are set before anything could
    // start it.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
        "--disable-background-networking --disable-component-update --no-first-run");
    runner::prepareScene();
    QGuiApplication app(argc, argv);
    test::orvia_tube_rig::ChannelRig rig;
    if (!rig.rig.started) {
        std::fprintf(stderr, "video_tabs: the fakes did not start\n");
        return 1;
    }
    // The screens below keep working through pointers to these prefetchers and the sections, so
    // they are declared first and destroyed after the screens.
    ZiruzIruzClassicPrefetcher classic({.memberKey = [] { return u"m"_s; }, .load = rowsNow});
    ZiruzIruzSubscribePrefetcher subscribe(*rig.rig.tube, [&rig] { return rig.rig.rig.token(); });
    ZiruzIruzMyPrefetcher my(*rig.rig.tube, [&rig] { return rig.rig.rig.token(); });
    ContentSectionServices sections(ContentSectionServices::Inputs{});
    OrviaTubeScreens screens({.channel = rig.services(),
        .prefetchers = {.classic = &classic, .subscribe = &subscribe, .my = &my},
        .clock = &Clock::instance(),
        .tabs = {.memberId = [] { return u"7"_s; }, .sections = &sections}});
    // Finished before the clock starts, so that the first round does not pay for the load.
    QCoro::waitFor(classic.get());

    QElapsedTimer clock;
    clock.start();
    QList<qint64> frames;

    // The classic tab, reopened over the prefetcher's rows.
    QList<double> reopen;
    for (int round = 0; round < 10; ++round) {
        test::QmlScreenFixture screen(u"video_tabs_"_s);
        // With app as the context, the lambda runs on the GUI thread even when a render thread
        // emits the signal, so the list needs no lock.
        QObject::connect(&screen.window, &QQuickWindow::frameSwapped, &app,
            [&frames, &clock] { frames.append(clock.nsecsElapsed()); });
        // Taken after the window is made and before the tab is, so the figure covers the tab, the
        // scene and the drawing.
        const qint64 start = clock.nsecsElapsed();
        std::unique_ptr<ZiruzIruzClassicTab> tab(screens.createClassicTab(nullptr));
        QQuickItem *root = screen.loadText(Scene, QUrl(u"qrc:/bench/ClassicScene.qml"_s),
            {{u"tab"_s, QVariant::fromValue<QObject *>(tab.get())}, {u"kind"_s, u"classic"_s}},
            QSize(1134, 900));
        if (!root) {
            std::fprintf(stderr, "video_tabs: %s\n", qPrintable(screen.errors));
            return 1;
        }
        reopen.append(drawnAfter(screen, frames, start,
            [&] { return tab->modules()->count() == 12 && !tab->isLoading(); }));
    }
    std::sort(reopen.begin(), reopen.end());
    // With ten rounds the median is index 5, the upper of the two middle values.
    std::printf("classic reopened from the last rows (12 x 20): median %.1f ms, max %.1f ms\n",
        reopen.at(reopen.size() / 2), reopen.last());

    // The subscriptions tab paged to 500 channels.
    QStringList channels;
    // Zero-padded to three digits: 7 becomes "UC007", and the last is "UC499".
    for (int i = 0; i < 500; ++i)
        channels.append(u"UC%1"_s.arg(i, 3, 10, QLatin1Char('0')));
    // Set before the tab exists, so its first page already comes from this list.
    rig.rig.rig.cloud.subscribedChannels() = channels;
    {
        test::QmlScreenFixture screen(u"video_tabs_"_s);
        QObject::connect(&screen.window, &QQuickWindow::frameSwapped, &app,
            [&frames, &clock] { frames.append(clock.nsecsElapsed()); });
        // Read with the window already made, so the growth printed later is that of the tab, its
        // scene and its rows.
        const qint64 before = test::residentBytes();
        std::unique_ptr<ZiruzIruzSubscribeTab> tab(screens.createSubscribeTab(nullptr));
        QQuickItem *root = screen.loadText(Scene, QUrl(u"qrc:/bench/SubscribeScene.qml"_s),
            {{u"tab"_s, QVariant::fromValue<QObject *>(tab.get())}, {u"kind"_s, u"subscribe"_s}},
            QSize(1134, 900));
        if (!root || bench::waitFor([&] { return tab->phase() == 1; }) < 0) {
            std::fprintf(stderr, "video_tabs: no subscriptions\n");
            return 1;
        }
        QQuickItem *list = screen.find(u"subscribeList"_s);
        QList<double> times;
        const qint64 scrollStart = clock.nsecsElapsed();
        // Moves down 600 px a frame, clamped to the end: with 5,000 px of content in a 900 px list
        // the end is 4,100, so 3,800 goes to 4,100. There it keeps drawing frames until a further
        // page moves the end on.
        while (tab->count() < 500) {
            const double end = list->property("contentHeight").toReal() - list->height();
            const double y = list->property("contentY").toReal();
            list->setProperty("contentY", std::min(end, y + 600));
            const qsizetype seen = frames.size();
            const qint64 start = clock.nsecsElapsed();
            screen.window.update();
            // Leaves the loop, not the program, so the figures gathered so far are still printed
            // with the count reached.
            if (bench::waitFor([&] { return frames.size() > seen; }) < 0)
                break;
            times.append((frames.last() - start) / 1e6);
            // 120 seconds in nanoseconds. Frames keep coming even when a page does not, so the
            // frame wait alone would not end the loop.
            if (clock.nsecsElapsed() - scrollStart > 120'000'000'000LL)
                break;
        }
        const double allMs = (clock.nsecsElapsed() - scrollStart) / 1e6;
        // Read while the tab and its scene are still alive, so the loaded rows are counted.
        const qint64 after = test::residentBytes();
        std::sort(times.begin(), times.end());
        double sum = 0;
        for (const double t : times)
            sum += t;
        // The times are sorted, so 200 frames give index 190 as p95. The empty checks matter when
        // the loop broke before its first frame: at and last need an element.
        std::printf("subscriptions %d channels, %lld frames (%.0f ms): mean %.2f ms, p95 %.2f ms, "
                    "max %.2f ms\n",
            tab->count(), static_cast<long long>(times.size()), allMs,
            times.isEmpty() ? 0.0 : sum / times.size(),
            times.isEmpty() ? 0.0 : times.at(qsizetype(times.size() * 0.95)),
            times.isEmpty() ? 0.0 : times.last());
        std::printf("memory after 500 channels %.1f MB (%.1f MB more)\n", after / 1048576.0,
            (after - before) / 1048576.0);
    }

    // The home tab's first page from the loopback web app.
    test::TestCa ca;
    test::FakeVideoWebApp web(ca);
    QTemporaryDir folder;
    const QString engineFile = folder.filePath(u"BenchEngineView.qml"_s);
    QFile file(engineFile);
    if (!web.listen() || !file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "video_tabs: no web app\n");
        return 1;
    }
    file.write(EngineView);
    // Closing flushes the text to disk before the engine reads the file.
    file.close();
    CurrentBranchTracker branches;
    branches.setIndex(ZiruzIruzWebSurface::Branch);
    // A copy of the screens' services, with the clock, address, branch tracker and engine view
    // replaced for this run.
    ZiruzIruzWebServices services = screens.webServices();
    services.clock = &Clock::instance();
    services.webBase = web.origin();
    services.branches = &branches;
    services.engineView = QUrl::fromLocalFile(engineFile);
    {
        test::QmlScreenFixture screen(u"video_tabs_"_s);
        // Needed before the scene loads, because imports are resolved then and the engine view's
        // file imports Orvia.WebView.
        screen.engine.addImportPath(QStringLiteral(ORVIA_APP_QML_FOLDER));
        QObject::connect(&screen.window, &QQuickWindow::frameSwapped, &app,
            [&frames, &clock] { frames.append(clock.nsecsElapsed()); });
        const qint64 start = clock.nsecsElapsed();
        ZiruzIruzWebSurface surface(
            services, {.startUrl = web.origin() + u"/pc/v2/home"_s}, nullptr);
        QQuickItem *root = screen.loadText(Scene, QUrl(u"qrc:/bench/WebScene.qml"_s),
            {{u"tab"_s, QVariant::fromValue<QObject *>(&surface)}, {u"kind"_s, u"web"_s}},
            QSize(1134, 900));
        // Waits for both conditions, so a frame that still shows the cover does not count as the
        // first page. A scene that failed to load, or a wait that ran out, prints as -1.0 ms.
        const double firstPage = root ? drawnAfter(screen, frames, start,
                                     [&] { return surface.isReady() && !surface.showsCover(); })
                                      : -1;
        std::printf("home page from loopback: first page drawn %.1f ms\n", firstPage);
    }
    return 0;
}
