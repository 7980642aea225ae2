// The radio screen's own-channels tab when the streamer lists 100,000 stations in one answer,
// and when one station's name is a megabyte long. A plain program (it prints its figures); run
// it in a network namespace of its own, as the tests run:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/radio_list [stations]'   (one line)
//
// The page first shows a screenful of the fake streamer's channels (the idle figure: the cards
// drawn and their default pictures, some 10 MB, are the same for any list that fills the grid,
// so they are not counted as the long list's); then the streamer answers with the long list and
// the tab is refreshed: the time until the rows are in the model
// and until a frame with them is drawn, the longest GUI-thread turn meanwhile (seen by a 5 ms
// timer on that thread), the rows kept, and resident memory at idle, after the list and at its
// peak. The fake writes the prepared answer from the same thread, a few kilobytes a turn, and
// ends the connection after it (its TLS session would hold the answer as long as it lived).

#include "../tests/radio/radio_screen_rig.h"
#include "bench_frames.h"
#include "bench_main.h"
#include "bench_wait.h"
#include "orvia_one/features/radio/bloc/radio_list_models.h"
#include "process_memory.h"
#include "requests_in_flight.h"

#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_RadioPlugin)

using namespace Qt::Literals::StringLiterals;

namespace {
namespace ORVIA_UNIT {

using namespace orvia;
using namespace orvia::test;
using namespace orvia::bench;

// The own-channel list with `stations` stations, each with a key, a name and a stream, as short
// as a streamer may write them (100,000 of them stay under the 8 MiB an answer may hold); with
// `longName` the first one's name is a megabyte long.
QByteArray stationsAnswer(int stations, bool longName)
{
    Json list = Json::array();
    for (int i = 0; i < stations; ++i) {
        const QString name = longName && i == 0 ? QString(1 << 20, u'W')
                                                : u"S%1"_s.arg(i, 6, 10, QLatin1Char('0'));
        Json record = Json::object();
        record["radio_key"] = toStd(QString::number(i));
        record["radio_nm"] = toStd(name);
        record["radio_url"] = toStd(u"http://r.invalid/%1"_s.arg(i));
        list.push_back(std::move(record));
    }
    return QByteArray::fromStdString(Json{{"arr", std::move(list)}}.dump());
}

int run(int stations, bool longName)
{
    const char *what = longName ? "radio_list --long-name" : "radio_list";
    radio_rig::ScreenRig s;
    if (!s.r.started) {
        std::fprintf(stderr, "%s: the fakes did not start\n", what);
        return 1;
    }
    // More than the grid shows at once, so that every card it draws is made at idle.
    constexpr int ScreenfulStations = 60;
    for (int i = 0; i < ScreenfulStations; ++i) {
        s.r.list().own.append(FakeRadioList::channel(
            u"own-%1"_s.arg(i), u"Mine %1"_s.arg(i), u"https://mine.invalid/%1"_s.arg(i)));
    }
    FrameMeter meter(s.screen.window);
    if (!s.open()) {
        std::fprintf(stderr, "%s: the page did not show: %s\n", what, qPrintable(s.screen.errors));
        return 1;
    }
    RadioViewController *controller = s.controller();
    const std::shared_ptr<RequestsInFlight> inFlight = RequestsInFlight::watch(*s.r.dio.client());
    controller->chooseTab(int(RadioTab::My));
    RadioChannelListModel *rows = controller->userChannels();
    if (waitFor([&] { return rows->count() == ScreenfulStations && s.shown(u"radioCardGrid"_s); })
        < 0) {
        std::fprintf(stderr, "%s: the own tab did not show\n", what);
        return 1;
    }
    // The read that choosing the tab asked has had its answer before the long list is served:
    // one still in flight would be answered with the long list too, and its whole second copy
    // would be counted as the tab's.
    if (waitFor([&] { return inFlight->isIdle(); }) < 0) {
        std::fprintf(stderr, "%s: the tab's own read did not end\n", what);
        return 1;
    }
    // The cards of the tab as shown are drawn before the idle figure is taken.
    if (meter.drawOne() < 0)
        return 1;
    QmlScreenFixture::settle();
    const QByteArray answer = stationsAnswer(stations, longName);
    const MemoryKept memory;

    s.r.streamer.route(streamer_port::Control, "POST", u"/get.radio.user.channels.item"_s,
        [answer](const std::shared_ptr<TestHttpExchange> &exchange) {
            exchange->respond(200, answer, {{"Content-Type", "application/json"}});
            // The fake's TLS session holds the whole answer, encrypted, for as long as its
            // connection lives: that is the fake's memory, not the app's, so the connection
            // ends with the answer.
            exchange->close();
        });
    GuiTurnWatchdog watchdog;
    const qint64 asked = meter.nowNs();
    QCoro::Task<ResultValue<bool>> refreshing = controller->bloc().refreshTab(RadioTab::My);
    const double toModel = waitFor([&] { return rows->count() > ScreenfulStations; });
    if (toModel < 0) {
        std::printf("%s: %d stations (%.1f MB): the rows were not in within 60 s, longest GUI "
                    "turn %.0f ms, memory %.1f MB above idle\n",
            what, stations, mb(answer.size()), watchdog.longestMs(), mb(memory.aboveIdle()));
        return 1;
    }
    if (meter.drawOne() < 0)
        return 1;
    const double toFrame = (meter.lastMs() * 1e6 - asked) / 1e6;
    (void)waitFor([&] { return refreshing.isReady(); });
    QmlScreenFixture::settle();
    const double longest = watchdog.longestMs();
    std::printf("%s: %d stations sent (%.1f MB): rows in the model %.0f ms, drawn %.0f ms "
                "after the refresh, longest GUI turn %.0f ms, %d rows shown, %.2f KB kept a "
                "station\n",
        what, stations, mb(answer.size()), toModel, toFrame, longest, rows->count(),
        memory.aboveIdle() / 1024.0 / stations);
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
