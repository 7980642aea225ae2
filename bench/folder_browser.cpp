// The folder browsers over large levels. With --dlna: the DLNA browser opening a container of
// 3,000 items that a loopback SOAP server answers in one listing (the answer's size is
// printed), once in list and once in grid mode: the time from picking the server to the first
// frame with rows drawn, the longest turn of the GUI thread's event loop meanwhile (the
// listing is read on the browse client's worker), the peak resident memory, and the frames
// drawn during two seconds in which nothing changes. A plain program (it prints its figures);
// run it in a network namespace of its own, as the tests run:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/folder_browser --dlna'   (one line)

#include "../tests/dlna_browser/dlna_browser_rig.h"
#include "orvia_one/features/folder/bloc/dlna_browser_view.h"
#include "orvia_one/features/folder/bloc/dlna_entry_model.h"
#include "orvia_one/features/folder/bloc/dlna_server_model.h"
#include "orvia_one/features/folder/bloc/folder_screens.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "process_memory.h"
#include "qml_screen_fixture.h"

#include <QCoroQml>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_FolderPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)

using namespace Qt::Literals::StringLiterals;

namespace {
namespace ORVIA_UNIT {

using namespace orvia;
using namespace orvia::test;
using namespace orvia::test::dlna_browser_rig;

constexpr int Items = 3'000;

// The peak resident memory of this process ("VmHWM"), in bytes; 0 where it cannot be read.
qint64 peakResidentBytes()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

// The longest gap between ticks of a 5 ms timer on the GUI thread since the last reset().
class Watchdog
{
public:
    Watchdog()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_clock.start();
        m_timer.start();
    }
    void reset()
    {
        m_last = m_clock.nsecsElapsed();
        m_longest = 0;
    }
    [[nodiscard]] double longestMs() const
    {
        return std::max(m_longest, m_clock.nsecsElapsed() - m_last) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

bool runUntil(const std::function<bool()> &done, int limitMs = 60'000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

bool anyShown(const QmlScreenFixture &screen, const QString &name)
{
    return screen.findWhere([&name](QQuickItem *item) {
        return item->objectName() == name && item->isVisible();
    }) != nullptr;
}

// One run: the level opened in list or grid mode. False when something did not come.
bool measure(bool listMode, FakeSoapServer &soap)
{
    DlnaBrowserRig rig;
    ViewModeBloc viewMode{listMode, std::nullopt};
    FolderScreens screens(FolderScreens::Inputs{.folders = rig.folder.folders,
                              .clock = rig.folder.seekClock,
                              .viewMode = &viewMode},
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
    if (!runUntil([&] { return view->servers()->count() == 1 && !view->isSearching(); }))
        return false;

    QElapsedTimer clock;
    qint64 lastFrame = 0;
    int frames = 0;
    QObject::connect(&screen.window, &QQuickWindow::frameSwapped, &screen.window, [&] {
        lastFrame = clock.nsecsElapsed();
        ++frames;
    });
    Watchdog watchdog;
    const QString rowName = listMode ? u"dlnaItemRow"_s : u"dlnaItemCell"_s;
    clock.start();
    watchdog.reset();
    view->selectServer(0);
    if (!runUntil([&] { return view->entries()->count() == Items && anyShown(screen, rowName); }))
        return false;
    const int framesBefore = frames;
    screen.window.update();
    if (!runUntil([&] { return frames > framesBefore; }))
        return false;
    const double firstRowsMs = lastFrame / 1e6;
    const double longestTurnMs = watchdog.longestMs();

    const int idleStart = frames;
    QElapsedTimer idle;
    idle.start();
    runUntil([&] { return idle.elapsed() >= 2'000; });
    const int idleFrames = frames - idleStart;

    std::printf("%s: %d items, pick to first rows drawn %.1f ms, longest GUI turn %.1f ms, "
                "%d frames in 2 s idle\n",
        listMode ? "list" : "grid", int(view->entries()->count()), firstRowsMs, longestTurnMs,
        idleFrames);
    return true;
}

} // namespace ORVIA_UNIT
} // namespace

int main(int argc, char **argv)
{
    using namespace ORVIA_UNIT;
    QGuiApplication app(argc, argv);
    QCoro::Qml::registerTypes();
    if (argc < 2 || std::strcmp(argv[1], "--dlna") != 0) {
        std::fprintf(stderr, "usage: folder_browser --dlna\n");
        return 2;
    }
    const qint64 rssBefore = residentBytes();
    FakeSoapServer soap;
    if (!soap.listening) {
        std::fprintf(stderr, "folder_browser: the SOAP server did not start\n");
        return 1;
    }
    QList<FakeObject> items;
    items.reserve(Items);
    for (int i = 0; i < Items; ++i) {
        items.append(itemObject(u"t%1"_s.arg(i), u"Track %1"_s.arg(i, 4, 10, QLatin1Char('0')),
            u"http://127.0.0.1:9/music/%1.flac"_s.arg(i)));
    }
    soap.children.insert(u"0"_s, items);
    soap.pageSize = Items;
    for (const bool listMode : {true, false}) {
        if (!measure(listMode, soap)) {
            std::fprintf(stderr, "folder_browser: the level did not show\n");
            return 1;
        }
    }
    std::printf("answer %lld bytes; RSS before %.1f MB, peak %.1f MB\n",
        static_cast<long long>(soap.lastAnswerBytes), rssBefore / 1048576.0,
        peakResidentBytes() / 1048576.0);
    std::fflush(stdout);
    std::_Exit(0);
}
