// The folder browsers over a folder of 3,000 music files. A plain program (it prints its
// figures); run it in a network namespace of its own, as the tests run:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/folder_browser [--smb | --smb-long | --smb-long-name | --dlna
//         | --dlna-long | --dlna-long-name]'   (one line)
//
// Without an option, the USB browser over the fake streamer's storage, the folder listed in
// pages of 100, once in grid mode and once in list mode:
//   first page   from the folder's tap to the first page drawn whole;
//   pages        the list scrolled to its end until every page is in: frames and the longest
//                GUI-thread turn meanwhile;
//   art          the embedded-art requests sent by the last page, and the browser's clock
//                (its batch spacing) and the wall time from the last page until all are sent;
//   rest         frames drawn in 3 s while nothing changes;
//   poll         the rows one player poll re-signals when the playing file moves to the next
//                (expect 2) and when nothing changed (expect 0);
//   memory       resident memory before, after and at its peak.
// With --smb, the SMB browser over a share of the same 3,000 files on an smbd of the bench's own
// (loopback; it needs root, else it prints why and ends): the time to the level drawn whole,
// the longest GUI-thread turn while the answer is converted and shown, the art requests, the
// frames at rest and the memory, in list and in grid mode.
// With --smb-long, the same over a folder of 100,010 files: the level's figures (its first
// rows; the rest are counted by the cut note, which it prints) and the memory the page keeps
// above the process before it, held against the answer: the bytes smbd sent for the listing
// (its login too), counted by a relay the client reaches the server through. The listing is
// made in this process (the runner's handler on a worker thread, as in the app, whose runner
// loads the SMB module into the app's process). An empty folder's level is shown and closed
// first, twice, so that "before" is an app that has shown a level (its libraries loaded, the
// window's caches made); the second gives what an empty level's page keeps, so that the level's
// own part is printed too, and so is the figure above the process before the first.
// With --dlna, the DLNA browser opening a container of the same number of items on a loopback
// SOAP server, which answers the first page the browser asks for (the answer's size is
// printed), in list and in grid mode: the time from picking the server to the first frame
// with that page's rows drawn, the longest GUI-thread
// turn meanwhile (the listing is read on the browse client's worker), the peak memory and the
// frames drawn during two seconds in which nothing changes.
// With --dlna-long [--items N], the same in list mode over a container of 29,000 items (or as many
// as given) that the server sends in one answer whatever the browser asked for, and the memory
// kept while the level shows (the answer written before it is timed). This server's records are
// longer than a terse one's: 29,000 of them come to some 8.1 MB, under the 8 MiB an answer may
// hold; 48,972 (12 MB) are refused.
// With --smb-long-name, the SMB level's figures over a folder of 1,000 files whose first name is
// a megabyte long, listed by a stand-in for the runner (no smbd: a disk holds no such name, a
// hostile server may send one). With --dlna-long-name, the DLNA list's first rows over a
// container of 1,000 items whose first title is a megabyte long.

#include "bench_frames.h"
#include "bench_main.h"
#include "bench_wait.h"
#include "counted_relay.h"
#include "dlna_browser/dlna_browser_rig.h"
#include "folder/folder_usb_rig.h"
#include "orvia_one/features/folder/bloc/dlna_browser_view.h"
#include "orvia_one/features/folder/bloc/dlna_entry_model.h"
#include "orvia_one/features/folder/bloc/dlna_server_model.h"
#include "orvia_one/features/folder/bloc/folder_screens.h"
#include "orvia_one/features/folder/bloc/smb_browsing_view.h"
#include "orvia_one/features/folder/bloc/smb_entry_model.h"
#include "orvia_one/shared/folder/folder_thumbs.h"
#include "process_memory.h"
#include "qml_screen_fixture.h"
#include "smb_browser/smb_browser_rig.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_FolderPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)

using namespace Qt::Literals::StringLiterals;

namespace {
namespace ORVIA_UNIT {

using namespace orvia;
using namespace orvia::test;
using namespace orvia::bench;

constexpr int Files = 3'000;
constexpr int PageSize = 100;
const QSize WindowSize{1100, 760};

QString fileName(int i)
{
    return u"track %1.flac"_s.arg(i, 4, 10, QLatin1Char('0'));
}

void printMemory(qint64 before)
{
    std::printf("memory before %.1f MB, after %.1f MB, peak %.1f MB\n", mb(before),
        mb(residentBytes()), mb(peakResidentBytes()));
}

// Frames drawn while `clock` follows real time for 3 s and nothing changes.
int framesAtRest(FrameMeter &meter, FakeClock &clock)
{
    const qsizetype before = meter.count();
    (void)clock.followRealTime([] { return false; }, std::chrono::seconds(3));
    return int(meter.count() - before);
}

// Moves `clock` on in 100 ms steps, as fast as the loop runs, until `sent` reach `all`: the
// clock's milliseconds and the wall milliseconds it took, or -1 when they stop short.
std::pair<qint64, double> artSent(
    FakeClock &clock, const std::function<qsizetype()> &sent, qsizetype all)
{
    QElapsedTimer wall;
    wall.start();
    qint64 clockMs = 0;
    while (sent() < all) {
        if (clockMs > 600'000)
            return {-1, double(wall.nsecsElapsed()) / 1e6};
        clock.advance(100);
        clockMs += 100;
        QCoreApplication::processEvents();
    }
    return {clockMs, double(wall.nsecsElapsed()) / 1e6};
}

// One USB run: the rig's folder tree with "Many", its files in pages.
int usbRun(bool listMode)
{
    const char *mode = listMode ? "list" : "grid";
    const qint64 before = residentBytes();
    folder_usb_rig::UsbRig s;
    if (!s.rig.started) {
        std::fprintf(stderr, "folder_browser: the fake streamer did not start\n");
        return 1;
    }
    const QString folder = folder_usb_rig::Usb2 + u"/Many"_s;
    FakeStreamerState &state = s.rig.fake.state();
    // The bench's folder first among the root's.
    state.folders[folder_usb_rig::Usb2].prepend(Json{{"path", folder}, {"name", "Many"},
        {"uiPath", "USB2/Many"}, {"isFile", false}, {"ext", ""}});
    QList<Json> files;
    for (int i = 0; i < Files; ++i) {
        const QString name = fileName(i);
        files.append(Json{{"path", folder + u'/' + name}, {"name", name},
            {"uiPath", u"USB2/Many/"_s + name}, {"isFile", true}, {"ext", "flac"}});
    }
    state.folders.insert(folder, files);
    state.folderPageSizes.insert(folder, PageSize);
    if (listMode)
        s.viewMode.blocToToggleViewMode();

    QmlScreenFixture screen(u"folder_browser_"_s, s.clock);
    FrameMeter meter(screen.window);
    QQuickItem *page = screen.loadScreenPage(s.screens.screenPages(), u"FolderUsbBrowserScreen"_s,
        {{u"root"_s, QVariant::fromValue(folder_usb_rig::usbRoot())}, {u"mediaType"_s, u"MUSIC"_s},
            {u"fileExtensions"_s, QStringList{u"flac"_s, u"mp3"_s}}},
        WindowSize);
    auto *view = page ? page->property("view").value<FolderUsbBrowsingView *>() : nullptr;
    if (!view || !folder_usb_rig::UsbRig::shows(*view, folder_usb_rig::Usb2)) {
        std::fprintf(stderr, "folder_browser: %s\n", qPrintable(screen.errors));
        return 1;
    }
    QmlScreenFixture::settle();

    // The tap, to the first page's rows in the model and a frame drawn after them.
    const QString bodyName = listMode ? u"folderEntryListView"_s : u"folderEntryGrid"_s;
    const qint64 tapped = meter.nowNs();
    view->tap(0);
    if (waitFor([&] {
            s.clock.advance(0);
            return view->bloc()->state().path() == folder && view->entries()->rowCount() > 0;
        })
        < 0) {
        std::fprintf(stderr, "folder_browser: no first page\n");
        return 1;
    }
    if (meter.drawOne() < 0)
        return 1;
    const double firstPageMs = (meter.lastMs() * 1e6 - tapped) / 1e6;
    std::printf("usb %s first page %lld rows drawn %.1f ms after the tap\n", mode,
        static_cast<long long>(view->entries()->rowCount()), firstPageMs);

    // Every page, the list scrolled to its end a frame at a time; the clock follows real time.
    QQuickItem *body = screen.find(bodyName);
    QQuickItem *flickable = body;
    if (!listMode && body)
        flickable = body->property("flickable").value<QQuickItem *>();
    if (!flickable) {
        std::fprintf(stderr, "folder_browser: no %s\n", qPrintable(bodyName));
        return 1;
    }
    GuiTurnWatchdog watchdog;
    QElapsedTimer followed;
    followed.start();
    qint64 lastFollowed = 0;
    const std::chrono::milliseconds firstPageAt = s.clock.monotonicNow();
    std::optional<std::chrono::milliseconds> allArtAt;
    const auto follow = [&] {
        const qint64 now = followed.elapsed();
        s.clock.advance(now - lastFollowed);
        lastFollowed = now;
        if (!allArtAt && s.udp.requests.size() >= Files)
            allArtAt = s.clock.monotonicNow();
    };
    const auto more = [&] {
        const FolderState &shown = view->bloc()->state();
        return shown.hasMore || shown.loadingMore || view->entries()->rowCount() < Files;
    };
    const ScrollFigures scroll = scrollToEnd(meter, flickable, 2'000, more, follow);
    const double longestTurn = watchdog.longestMs();
    const qsizetype sentByLastPage = s.udp.requests.size();
    const std::chrono::milliseconds lastPageAt = s.clock.monotonicNow();
    std::printf("usb %s pages %lld rows in %.0f ms, longest GUI-thread turn %.1f ms\n", mode,
        static_cast<long long>(view->entries()->rowCount()), scroll.spanMs, longestTurn);
    scroll.print(listMode ? "usb list scroll" : "usb grid scroll");

    const auto [artClockMs, artWallMs] = artSent(
        s.clock, [&] { return s.udp.requests.size(); }, Files);
    if (!allArtAt && artClockMs >= 0)
        allArtAt = lastPageAt + std::chrono::milliseconds(artClockMs);
    const auto sinceMs = [&](std::chrono::milliseconds from) {
        return allArtAt ? static_cast<long long>((*allArtAt - from).count()) : -1LL;
    };
    std::printf("usb %s art %lld of %lld sent by the last page; all sent %lld ms after the "
                "first page, %lld ms after the last (browser clock; wall %.0f ms after the last)\n",
        mode, static_cast<long long>(sentByLastPage), static_cast<long long>(s.udp.requests.size()),
        sinceMs(firstPageAt), std::max(0LL, sinceMs(lastPageAt)), artWallMs);

    const int restFirst = framesAtRest(meter, s.clock);
    std::printf("usb %s rest frames in 3 s %d, in the 3 s after %d\n", mode, restFirst,
        framesAtRest(meter, s.clock));

    // The playing file moves from one row to the next, then the same state comes again.
    int signalled = 0;
    QObject::connect(view->entries(), &QAbstractItemModel::dataChanged, view->entries(),
        [&](const QModelIndex &top, const QModelIndex &bottom) {
            signalled += bottom.row() - top.row() + 1;
        });
    PlaybackState playback;
    playback.playType = u"USB"_s;
    playback.isPlaying = true;
    const auto poll = [&](int i) {
        signalled = 0;
        playback.title = fileName(i);
        playback.path = folder + u'/' + fileName(i);
        s.playerBloc.setPlayback(playback);
        (void)s.clock.followRealTime([] { return false; }, std::chrono::milliseconds(100));
        return signalled;
    };
    poll(10);
    const int moved = poll(11);
    const int same = poll(11);
    std::printf("usb %s poll rows re-signalled: playing file moved %d, nothing changed %d\n", mode,
        moved, same);
    printMemory(before);
    return 0;
}

// The share "music"'s folder `folder` on `server`, as the browser is given it.
NetworkFolderEntry smbShare(const SambaServer &server, const QString &folder)
{
    return smb_browser_rig::loginFor(server, SambaServer::password(), u"music/"_s + folder);
}

// A server's listing of a folder of `files` music files, the first with a name a megabyte long
// (a hostile server's; a disk's names are far shorter), answered in the runner's stead.
runner::SmbChannel::Browser longNameListing(int files)
{
    return [files](const runner::SmbRequest &) {
        QVariantList entries;
        entries.reserve(files);
        for (int i = 0; i < files; ++i) {
            const QString name = i == 0 ? QString(1 << 20, u'W') + u".flac"_s : fileName(i);
            entries.append(QVariantMap{{u"name"_s, name}, {u"type"_s, u"File"_s}});
        }
        return runner::SmbListing{.ok = true, .entries = std::move(entries), .message = {}};
    };
}

// What a level-only SMB run holds its memory against. With `relay` (the share's host is its
// port), the bytes the server sent from the page's opening until the level is in are the
// answer; with `cold`, the memory is counted above that earlier mark too (the process before
// an earlier page loaded the libraries and made the window's caches). `mode` names the run's
// lines instead of "list".
struct SmbLevelKept
{
    const CountedRelay *relay = nullptr;
    const MemoryKept *cold = nullptr;
    const char *mode = nullptr;
    // Given, the memory the run kept above the process before its page is written there.
    qint64 *keptBytes = nullptr;
    // The memory an empty level's page keeps: what of the run's is the page's own.
    qint64 pageBytes = 0;
};

// One SMB run over `share` (a folder of `files` files); with `levelOnly` only the level's
// figures and the memory. With `answer`, that listing stands in for the share's server.
int smbRun(const NetworkFolderEntry &share, bool listMode, int files = Files,
    bool levelOnly = false, const runner::SmbChannel::Browser &answer = {},
    const SmbLevelKept &kept = {})
{
    const char *mode = kept.mode ? kept.mode : listMode ? "list" : "grid";
    const qint64 before = residentBytes();
    smb_browser_rig::SmbScreenRig s;
    if (!s.base.folder.rig.started) {
        std::fprintf(stderr, "folder_browser: the fake streamer did not start\n");
        return 1;
    }
    if (answer)
        s.base.answerWith(answer);
    if (s.viewMode.isListMode() != listMode)
        s.viewMode.blocToToggleViewMode();
    FakeClock &clock = s.base.folder.seekClock;
    QmlScreenFixture screen(u"folder_browser_smb_"_s, clock);
    FrameMeter meter(screen.window);
    // The app before the page: the rig (the streamer's stand-in and the SMB use case) and the
    // window are made.
    const MemoryKept memory;
    const CountedRelay *relay = kept.relay;
    const qint64 sentBefore = relay ? relay->serverBytes() : 0;
    GuiTurnWatchdog watchdog;
    const qint64 opened = meter.nowNs();
    QQuickItem *page = screen.loadScreenPage(s.screens.screenPages(), u"SmbBrowserScreen"_s,
        {{u"share"_s, QVariant::fromValue(share)}, {u"video"_s, false},
            {u"fileExtensions"_s, smb_browser_rig::AudioExtensions}},
        WindowSize);
    auto *view = page ? page->property("view").value<SmbBrowsingView *>() : nullptr;
    if (!view) {
        std::fprintf(stderr, "folder_browser: %s\n", qPrintable(screen.errors));
        return 1;
    }
    // The page is made; from here the GUI thread converts the answer and shows it.
    const double pageMadeMs = (meter.nowNs() - opened) / 1e6;
    const double pageTurn = watchdog.longestMs();
    watchdog.reset();
    if (waitFor([&] {
            clock.advance(0);
            return view->isBrowsing() && !view->isLoading()
                && view->entries()->rowCount()
                >= std::min<qsizetype>(files, SmbBrowsingView::MaxShownEntries);
        })
        < 0) {
        std::fprintf(stderr, "folder_browser: the share's level did not come (%d rows%s)\n",
            view->entries()->rowCount(), view->isFailed() ? ", failed" : "");
        return 1;
    }
    const double beforeFrame = watchdog.longestMs();
    if (meter.drawOne() < 0)
        return 1;
    const double levelMs = (meter.lastMs() * 1e6 - opened) / 1e6;
    const double longestTurn = watchdog.longestMs();
    std::printf("smb %s longest GUI-thread turn until the level was in %.1f ms, with its first "
                "frame %.1f ms\n",
        mode, beforeFrame, longestTurn);
    std::printf("smb %s level %lld rows drawn %.1f ms after the page opened (page made in %.1f ms, "
                "a turn of %.1f ms), longest GUI-thread turn after %.1f ms, memory %.1f MB\n",
        mode, static_cast<long long>(view->entries()->rowCount()), levelMs, pageMadeMs, pageTurn,
        longestTurn, mb(residentBytes()));
    if (levelOnly) {
        std::printf("smb %s cut note \"%s\"\n", mode, qPrintable(view->cutNote()));
        const qint64 answerBytes = relay ? relay->serverBytes() - sentBefore : 0;
        if (relay) {
            std::printf("smb long answer %lld bytes\n", static_cast<long long>(answerBytes));
            std::printf("smb long kept above the process before: %.1f MB, %.2f x the answer\n",
                mb(memory.aboveIdle()), double(memory.aboveIdle()) / double(answerBytes));
        }
        if (kept.keptBytes)
            *kept.keptBytes = memory.aboveIdle();
        if (relay && kept.pageBytes > 0) {
            const qint64 level = memory.aboveIdle() - kept.pageBytes;
            std::printf("smb long kept above the process before, less an empty level's page "
                        "(%.1f MB): %.1f MB, %.2f x the answer\n",
                mb(kept.pageBytes), mb(level), double(level) / double(answerBytes));
        }
        if (kept.cold) {
            std::printf("smb long kept above the process before the empty level: %.1f MB, %.2f "
                        "x the answer\n",
                mb(kept.cold->aboveIdle()),
                double(kept.cold->aboveIdle()) / double(std::max<qint64>(answerBytes, 1)));
        }
        const QByteArray what
            = u"smb %1level (above the process before the page)"_s
                  .arg(kept.mode ? QString::fromLatin1(kept.mode) + u' ' : QString())
                  .toLatin1();
        memory.print(what.constData(), answerBytes);
        return 0;
    }

    auto &udp = s.base.folder.udp;
    const qsizetype sentAtOnce = udp.requests.size();
    const auto [artClockMs, artWallMs] = artSent(
        clock, [&] { return udp.requests.size(); }, Files);
    std::printf("smb %s art %lld sent with the level, all %lld after it by the clock %lld ms "
                "(wall %.0f ms), memory %.1f MB\n",
        mode, static_cast<long long>(sentAtOnce), static_cast<long long>(udp.requests.size()),
        static_cast<long long>(artClockMs), artWallMs, mb(residentBytes()));
    const int restFirst = framesAtRest(meter, clock);
    std::printf("smb %s rest frames in 3 s %d, in the 3 s after %d\n", mode, restFirst,
        framesAtRest(meter, clock));

    QQuickItem *body = screen.find(listMode ? u"smbEntryList"_s : u"smbEntryGrid"_s);
    QQuickItem *flickable = body && !listMode ? body->property("view").value<QQuickItem *>() : body;
    if (flickable) {
        const ScrollFigures scroll = scrollToEnd(meter, flickable, 2'000);
        scroll.print(listMode ? "smb list scroll" : "smb grid scroll");
    }
    printMemory(before);
    return 0;
}

bool anyShown(const QmlScreenFixture &screen, const QString &name)
{
    return screen.findWhere([&name](QQuickItem *item) {
        return item->objectName() == name && item->isVisible();
    }) != nullptr;
}

// One DLNA run: the level opened in list or grid mode. False when something did not come.
// With `memory`, the memory kept above it is printed while the level shows.
bool dlnaRun(bool listMode, dlna_browser_rig::FakeSoapServer &soap, int items = Files,
    const MemoryKept *memory = nullptr)
{
    dlna_browser_rig::DlnaBrowserRig rig;
    ViewModeBloc viewMode{listMode, std::nullopt};
    FolderScreens screens(
        FolderScreens::Inputs{
            .folders = rig.folder.folders, .clock = rig.folder.seekClock, .viewMode = &viewMode},
        FolderSmbInputs{.dlna = &rig.dlna});
    QmlScreenFixture screen(u"bench_dlna_"_s, rig.folder.seekClock);
    QQuickItem *page = screen.loadScreenPage(
        screens.screenPages(), u"DlnaBrowserScreen"_s, {{u"video"_s, false}}, {1200, 800});
    if (!page) {
        std::fprintf(stderr, "folder_browser: %s\n", qPrintable(screen.errors));
        return false;
    }
    auto *view = page->property("view").value<DlnaBrowserView *>();
    rig.discovery.search()->add(soap.device());
    rig.discovery.search()->close();
    if (waitFor([&] { return view->servers()->count() == 1 && !view->isSearching(); }) < 0)
        return false;

    QElapsedTimer clock;
    qint64 lastFrame = 0;
    int frames = 0;
    QObject::connect(&screen.window, &QQuickWindow::frameSwapped, &screen.window, [&] {
        lastFrame = clock.nsecsElapsed();
        ++frames;
    });
    GuiTurnWatchdog watchdog;
    const QString rowName = listMode ? u"dlnaItemRow"_s : u"dlnaItemCell"_s;
    // The page with its server listed is the idle app the level is counted from as well.
    std::optional<MemoryKept> listed;
    if (memory)
        listed.emplace();
    clock.start();
    watchdog.reset();
    view->selectServer(0);
    const int firstPage = std::min(items, DlnaPageSize);
    if (waitFor([&] { return view->entries()->count() >= firstPage && anyShown(screen, rowName); })
        < 0) {
        return false;
    }
    const int framesBefore = frames;
    screen.window.update();
    if (waitFor([&] { return frames > framesBefore; }) < 0)
        return false;
    const double firstRowsMs = lastFrame / 1e6;
    const double longestTurnMs = watchdog.longestMs();

    const int idleStart = frames;
    QElapsedTimer idle;
    idle.start();
    (void)waitFor([&] { return idle.elapsed() >= 2'000; });
    const int idleFrames = frames - idleStart;

    std::printf("%s: %d items, pick to first rows drawn %.1f ms, longest GUI turn %.1f ms, "
                "%d frames in 2 s idle\n",
        listMode ? "list" : "grid", int(view->entries()->count()), firstRowsMs, longestTurnMs,
        idleFrames);
    if (memory) {
        memory->print("dlna level (above the process before the page)", soap.lastAnswerBytes);
        listed->print("dlna level (above the page with its server listed)", soap.lastAnswerBytes);
    }
    return true;
}

// Writes the share's 3,000 files into the server's "music" folder.
bool fillShare(const SambaServer &server, const QString &name = u"Many"_s, int files = Files)
{
    const QString folder = server.shareFolder(u"music"_s) + u'/' + name;
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < files; ++i) {
        QFile file(folder + u'/' + fileName(i));
        if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
            return false;
    }
    return true;
}

// `soap` serves a root container of `count` music items, all in one answer when asked for
// them; `terse`: with ids and addresses as short as they come. False (and why, printed) when
// the server did not start.
bool serveContainer(dlna_browser_rig::FakeSoapServer &soap, int count, bool terse)
{
    if (!soap.listening) {
        std::fprintf(stderr, "folder_browser: the SOAP server did not start\n");
        return false;
    }
    QList<dlna_browser_rig::FakeObject> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        items.append(terse ? dlna_browser_rig::itemObject(
                         QString::number(i), fileName(i), u"http://127.0.0.1:9/%1"_s.arg(i))
                           : dlna_browser_rig::itemObject(u"t%1"_s.arg(i), fileName(i),
                               u"http://127.0.0.1:9/music/%1.flac"_s.arg(i)));
    }
    soap.children.insert(u"0"_s, items);
    soap.pageSize = count;
    return true;
}

// The DLNA browser over a container of `items` items on a loopback SOAP server that sends them
// all in its first answer, whatever the browser asked for: the first rows' figures and the
// memory kept while the level shows, above the process with the server's tree made.
int dlnaLongRun(int items)
{
    dlna_browser_rig::FakeSoapServer soap;
    // Short records, so that the answer stays under the 8 MiB an answer may hold.
    if (!serveContainer(soap, items, true))
        return 1;
    soap.ignoresRequestedCount = true;
    // The answer is written before the idle figure and the timing: the fake shares the
    // window's thread.
    soap.prepare(u"0"_s, 0, 0);
    const MemoryKept memory;
    if (!dlnaRun(true, soap, items, &memory)) {
        std::fprintf(stderr,
            "folder_browser: the level of %d items (an answer of %lld bytes) did not show\n", items,
            static_cast<long long>(soap.lastAnswerBytes));
        return 1;
    }
    std::printf("dlna long: %d items in one answer of %lld bytes\n", items,
        static_cast<long long>(soap.lastAnswerBytes));
    return 0;
}

// The DLNA browser over a container of 1,000 items, the first titled a megabyte long: the first
// rows' figures (the level is read on the browse client's worker).
int dlnaLongNameRun()
{
    constexpr int Items = 1'000;
    dlna_browser_rig::FakeSoapServer soap;
    if (!serveContainer(soap, Items, true))
        return 1;
    soap.children[u"0"_s][0].title = QString(1 << 20, u'W');
    soap.prepare(u"0"_s, 0, 0);
    if (!dlnaRun(true, soap, Items)) {
        std::fprintf(stderr, "folder_browser: the level with a long title did not show\n");
        return 1;
    }
    std::printf("dlna long name: %d items in one answer of %lld bytes\n", Items,
        static_cast<long long>(soap.lastAnswerBytes));
    return 0;
}

int runCase(const QStringList &args)
{
    QCommandLineParser options;
    options.addOption({u"smb"_s, u"The SMB browser over a share on an smbd of its own."_s});
    options.addOption({u"dlna"_s, u"The DLNA browser over a loopback SOAP server."_s});
    options.addOption({u"dlna-long"_s,
        u"The DLNA browser over a container of 29,000 items sent in one answer."_s});
    options.addOption(
        {u"items"_s, u"With --dlna-long, this many items instead."_s, u"items"_s, u"29000"_s});
    options.addOption({u"smb-long"_s,
        u"The SMB browser over a folder of 100,010 files on an smbd of its own: the level only."_s});
    options.addOption({u"smb-long-name"_s,
        u"The SMB browser over a folder of 1,000 files, one of a megabyte-long name."_s});
    options.addOption({u"dlna-long-name"_s,
        u"The DLNA browser over a container of 1,000 items, one of a megabyte-long title."_s});
    options.process(args);
    if (options.isSet(u"dlna-long-name"_s))
        return dlnaLongNameRun();
    if (options.isSet(u"smb-long-name"_s)) {
        constexpr int LongNameFiles = 1'000;
        NetworkFolderEntry share = SmbShares::loginEntry(
            SmbDiscoveredDevice{.name = u"Hostile NAS"_s, .ip = u"127.0.0.1"_s},
            SambaServer::userName(), SambaServer::password());
        share.path = u"music/Long"_s;
        return smbRun(share, true, LongNameFiles, true, longNameListing(LongNameFiles));
    }
    if (options.isSet(u"dlna-long"_s))
        return dlnaLongRun(options.value(u"items"_s).toInt());
    int status = 0;
    if (options.isSet(u"dlna"_s)) {
        const qint64 before = residentBytes();
        dlna_browser_rig::FakeSoapServer soap;
        if (!serveContainer(soap, Files, false))
            return 1;
        for (const bool listMode : {true, false}) {
            if (!dlnaRun(listMode, soap)) {
                std::fprintf(stderr, "folder_browser: the level did not show\n");
                return 1;
            }
        }
        std::printf("dlna answer %lld bytes\n", static_cast<long long>(soap.lastAnswerBytes));
        printMemory(before);
    } else if (options.isSet(u"smb-long"_s)) {
        constexpr int LongFolderFiles = 100'010;
        const SambaServer server;
        if (!server.unavailableReason().isEmpty()) {
            std::printf("smb left out (%s)\n", qPrintable(server.unavailableReason()));
            return 0;
        }
        if (!fillShare(server, u"Long"_s, LongFolderFiles) || !fillShare(server, u"Empty"_s, 0)) {
            std::fprintf(stderr, "folder_browser: cannot write the share's files\n");
            return 1;
        }
        // The client reaches the server through a relay that counts what the server sends.
        const CountedRelay relay(server.port());
        if (relay.port() == 0) {
            std::fprintf(stderr, "folder_browser: the relay did not listen\n");
            return 1;
        }
        NetworkFolderEntry share = SmbShares::loginEntry(
            SmbDiscoveredDevice{.name = u"Test NAS"_s, .ip = u"127.0.0.1:%1"_s.arg(relay.port())},
            SambaServer::userName(), SambaServer::password());
        // An empty folder first, so that the long one is counted above an app that has shown
        // an SMB level before (its libraries loaded, the window's caches made), as the idle app
        // has; the figure above the process before both is printed too.
        // The empty level is shown twice: the second time, on a warm process, gives what its
        // page keeps, which the long level's page keeps as well.
        const MemoryKept cold;
        share.path = u"music/Empty"_s;
        qint64 pageBytes = 0;
        if (smbRun(share, true, 0, true, {}, {.mode = "empty list"}) != 0
            || smbRun(
                   share, true, 0, true, {}, {.mode = "empty again list", .keptBytes = &pageBytes})
                != 0) {
            return 1;
        }
        share.path = u"music/Long"_s;
        status = smbRun(share, true, LongFolderFiles, true, {},
            {.relay = &relay, .cold = &cold, .pageBytes = pageBytes});
    } else if (options.isSet(u"smb"_s)) {
        const SambaServer server;
        if (!server.unavailableReason().isEmpty()) {
            std::printf("smb left out (%s)\n", qPrintable(server.unavailableReason()));
            return 0;
        }
        if (!fillShare(server)) {
            std::fprintf(stderr, "folder_browser: cannot write the share's files\n");
            return 1;
        }
        const NetworkFolderEntry share = smbShare(server, u"Many"_s);
        status = smbRun(share, true) || smbRun(share, false);
    } else {
        status = usbRun(false) || usbRun(true);
    }
    return status;
}

} // namespace ORVIA_UNIT
} // namespace

int main(int argc, char **argv)
{
    orvia::bench::runBench(argc, argv, &ORVIA_UNIT::runCase);
}
