// The folder tab when the streamer lists 100,000 network shares in one answer of some 7.5 MB
// (under the body cap). A plain program (it prints its figures); run it in a network namespace
// of its own, as the tests run:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/folder_shares [shares] [--long-name]'   (one line)
//
// The tab first shows the fake streamer's few sources (the idle figure); then the streamer
// answers with the long list and the tab is reloaded: the time until the rows are in the model
// and until a frame with them is drawn, the longest GUI-thread turn meanwhile (seen by a 5 ms
// timer on that thread), the rows kept, and resident memory at idle, after the list (also once
// the allocator gave back what it freed) and at its peak. The fake writes the prepared answer
// from the same thread, a few kilobytes a turn, and ends the connection after it (its TLS
// session would hold the answer as long as it lived). With --long-name, 1,000 shares (unless
// given), the first of a name and a path a megabyte long.

#include "bench_frames.h"
#include "bench_main.h"
#include "bench_wait.h"
#include "folder/folder_tab_rig.h"
#include "process_memory.h"
#include "qml_screen_fixture.h"

#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_FolderPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)

using namespace Qt::Literals::StringLiterals;

namespace {
namespace ORVIA_UNIT {

using namespace orvia;
using namespace orvia::test;
using namespace orvia::bench;

// The share list with `shares` shares, short records as a streamer keeps them; with `longName`
// the first one's name and path (the path is what its row shows) are a megabyte long.
QByteArray sharesAnswer(int shares, bool longName)
{
    Json list = Json::array();
    for (int i = 0; i < shares; ++i) {
        const std::string ip = "10." + std::to_string(i >> 16) + '.'
            + std::to_string((i >> 8) & 255) + '.' + std::to_string(i & 255);
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) of "S" + std::to_string(i).
        std::string path = std::to_string(i);
        path.insert(path.begin(), 'S');
        path += '/';
        Json share{{"name", "//" + ip}, {"path", path}, {"ip", ip}, {"isServer", true}};
        if (longName && i == 0) {
            const std::string name(1 << 20, 'W');
            share["name"] = name;
            share["path"] = name + '/';
        }
        list.push_back(std::move(share));
    }
    return QByteArray::fromStdString(Json{{"externalArr", std::move(list)}}.dump());
}

int run(int shares, bool longName)
{
    const char *what = longName ? "folder_shares --long-name" : "folder_shares";
    folder_tab_rig::TabRig s;
    if (!s.rig.started) {
        std::fprintf(stderr, "folder_shares: the fake streamer did not start\n");
        return 1;
    }
    QmlScreenFixture screen(u"folder_shares_"_s, s.clock);
    FrameMeter meter(screen.window);
    QQuickItem *page = screen.load(QString::fromLatin1(FolderScreens::PageFile),
        s.screens.tabPageProperties(u"MUSIC"_s), {1100, 760});
    auto *view = page ? page->property("view").value<FolderView *>() : nullptr;
    if (!view || waitFor([&] { return !view->isLoading() && view->sources()->count() > 3; }) < 0) {
        std::fprintf(
            stderr, "folder_shares: the tab did not show: %s\n", qPrintable(screen.errors));
        return 1;
    }
    QmlScreenFixture::settle();
    const int idleRows = view->sources()->count();
    const QByteArray answer = sharesAnswer(shares, longName);
    const MemoryKept memory;

    s.rig.fake.route(streamer_port::Control, "POST", u"/external_usb"_s,
        [answer](const std::shared_ptr<TestHttpExchange> &exchange) {
            exchange->respond(200, answer, {{"Content-Type", "application/json"}});
            // The fake's TLS session holds the whole answer, encrypted, for as long as its
            // connection lives: that is the fake's memory, not the app's, so the connection
            // ends with the answer.
            exchange->close();
        });
    GuiTurnWatchdog watchdog;
    const qint64 asked = meter.nowNs();
    auto reloading = view->refetch();
    const double toModel = waitFor([&] { return view->sources()->count() > idleRows; });
    if (toModel < 0) {
        std::printf("%s: %d shares (%.1f MB): the rows were not in within 60 s, "
                    "longest GUI turn %.0f ms, memory %.1f MB above idle\n",
            what, shares, mb(answer.size()), watchdog.longestMs(), mb(memory.aboveIdle()));
        return 1;
    }
    if (meter.drawOne() < 0)
        return 1;
    const double toFrame = (meter.lastMs() * 1e6 - asked) / 1e6;
    (void)waitFor([&] { return reloading.isReady(); });
    QmlScreenFixture::settle();
    const double longest = watchdog.longestMs();
    std::printf("%s: %d shares sent (%.1f MB): rows in the model %.0f ms, drawn "
                "%.0f ms after the reload, longest GUI turn %.0f ms, %d rows kept\n",
        what, shares, mb(answer.size()), toModel, toFrame, longest, view->sources()->count());
    memory.print(what, answer.size());
    return 0;
}

} // namespace ORVIA_UNIT
} // namespace

int main(int argc, char **argv)
{
    orvia::bench::runBench(argc, argv, [](const QStringList &args) {
        const bool longName = args.contains(u"--long-name"_s);
        return ORVIA_UNIT::run(
            orvia::bench::countArgument(args, longName ? 1'000 : 100'000), longName);
    });
}
