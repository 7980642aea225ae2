// Two lists of the members' posts as the social feed's cards, each over 500 posts of one to ten
// pictures each, from the fake cloud (pages of 20) and a loopback picture server: the home
// page's social feed tab, and one member's feed page (the library's "my feed"). For each: the
// time from choosing the tab (opening the page) to its first cards drawn, then frames while the
// list goes from top to bottom (the list asks for its further pages as it goes), frames per
// second and the worst frame, RSS before and after (and the peak), and the picture requests
// started, with those of the cards passed on the way.
//
// By default the list is flung as a hand or a wheel flings it (the Flickable's own flick, at
// 20,000 px/s, flung again whenever it slows to half of that); with --jump it is moved
// 3,000 px a frame from outside, as a script would. A plain program (it prints its figures);
// run it in a network namespace of its own, as the tests run:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/social_feed [--jump]'   (one line)

#include "../tests/app_wiring/social_feed_page_rig.h"
#include "bench_frames.h"
#include "bench_qml_files.h"
#include "bench_wait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
// The app's own QML modules.
#include "orvia_qml_plugins.h"

using namespace Qt::Literals::StringLiterals;

namespace {
namespace ORVIA_UNIT {

double rssMb()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096 / (1024.0 * 1024.0) : -1;
}

constexpr int Posts = 500;
// The fling's speed: some twenty screens a second, well above the pace at which a card's
// pictures are worth fetching.
constexpr double FlingVelocity = 20'000;

using orvia::test::social_feed_page::FeedPageRig;

// The swapped frames of the rig's window, on a clock started with the log.
struct FrameLog
{
    FrameLog(FeedPageRig &rig, QGuiApplication &app)
    {
        clock.start();
        connection = QObject::connect(&rig.screen.window, &QQuickWindow::frameSwapped, &app,
            [this] { frames.append(clock.nsecsElapsed()); });
    }
    ~FrameLog() { QObject::disconnect(connection); }
    FrameLog(const FrameLog &) = delete;
    FrameLog &operator=(const FrameLog &) = delete;

    QMetaObject::Connection connection;
    QElapsedTimer clock;
    QList<qint64> frames;
};

// Takes `list` from the top to its end (flung, or moved 3,000 px a frame with `jump`) until
// all its posts are in, then prints the figures of the case `name`. `chosen`: when the list
// was asked for, on the log's clock.
void flingAndReport(const char *name, bool jump, FeedPageRig &rig, QQuickItem *list, FrameLog &log,
    qint64 chosen, double rssBefore)
{
    QElapsedTimer &clock = log.clock;
    QList<qint64> &frames = log.frames;
    frames.clear();
    rig.screen.window.update();
    orvia::bench::waitFor([&] { return !frames.isEmpty(); });
    const double firstCardsMs = (frames.first() - chosen) / 1e6;
    const int requestsAtStart = rig.pictures.requestCount();
    if (!jump)
        list->setProperty("maximumFlickVelocity", FlingVelocity);

    // The app's clock (the scroll speed the pictures wait on, the holders' timers) keeps real
    // time.
    const std::function<void()> followClock = orvia::bench::followingRealTime(rig.social.clock);
    QList<double> times;
    const qint64 flingStart = clock.nsecsElapsed();
    for (int step = 0; step < 20'000; ++step) {
        const double end = list->property("contentHeight").toReal() - list->height()
            + list->property("originY").toReal();
        const double y = list->property("contentY").toReal();
        if (y >= end - 0.5 && list->property("count").toInt() == Posts)
            break;
        if (jump) {
            list->setProperty("contentY", std::min(end, y + 3000));
        } else if (!list->property("flicking").toBool()
            || -list->property("verticalVelocity").toReal() < FlingVelocity / 2) {
            QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -FlingVelocity));
        }
        followClock();
        // The cards scrolled out are deleted later; with no event loop running here, as the
        // app's would, they are deleted now or they would pile up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qsizetype before = frames.size();
        const qint64 start = clock.nsecsElapsed();
        rig.screen.window.update();
        orvia::bench::waitFor([&] { return frames.size() > before; });
        times.append((frames.last() - start) / 1e6);
    }
    const double flingSeconds = (clock.nsecsElapsed() - flingStart) / 1e9;
    const int requestsInFling = rig.pictures.requestCount() - requestsAtStart;
    // Standing still at the end, the cards shown load their pictures.
    QElapsedTimer still;
    still.start();
    orvia::bench::waitFor([&] {
        followClock();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return still.elapsed() > 2000;
    });
    const double rssAfter = rssMb();

    std::sort(times.begin(), times.end());
    double sum = 0;
    for (const double t : times)
        sum += t;
    const char *how = jump ? "jumped 3000 px a frame" : "flung";
    std::printf("%s: posts %d, first cards drawn %.1f ms after the list was asked for\n", name,
        list->property("count").toInt(), firstCardsMs);
    std::printf("%s: %s: %lld frames in %.2f s: %.1f frames/s, mean %.2f ms, p95 %.2f ms, "
                "worst %.2f ms\n",
        name, how, static_cast<long long>(times.size()), flingSeconds, times.size() / flingSeconds,
        sum / times.size(), times.at(qsizetype(times.size() * 0.95)), times.last());
    std::printf("%s: RSS %.1f MB before, %.1f MB after, %.1f MB peak\n", name, rssBefore, rssAfter,
        orvia::test::peakResidentBytes() / (1024.0 * 1024.0));
    std::printf("%s: picture requests: %d at the top, %d on the way down, %d in all\n", name,
        requestsAtStart, requestsInFling, rig.pictures.requestCount());
    std::fflush(stdout);
}

// The home page's social feed tab.
int socialTab(QGuiApplication &app, bool jump)
{
    FeedPageRig rig(Posts);
    if (!rig.load({1200, 1000})) {
        std::fprintf(stderr, "social_feed: %s\n", qPrintable(rig.screen.errors));
        return 1;
    }
    const double rssBefore = rssMb();
    FrameLog log(rig, app);
    const qint64 chosen = log.clock.nsecsElapsed();
    if (!rig.showFeed(20)) {
        std::fprintf(stderr, "social_feed: the first page did not come\n");
        return 1;
    }
    flingAndReport(
        "social tab", jump, rig, rig.screen.find(u"socialFeedList"_s), log, chosen, rssBefore);
    return 0;
}

// One member's feed page, its 500 posts all of that member.
int memberFeed(QGuiApplication &app, bool jump)
{
    constexpr qint64 Member = 30;
    FeedPageRig rig(Posts);
    for (orvia::Json &post : rig.social.net.cloud.feedPosts())
        post["member"]["id"] = Member;
    rig.choicesReady.safeComplete(true);
    const double rssBefore = rssMb();
    FrameLog log(rig, app);
    const qint64 chosen = log.clock.nsecsElapsed();
    if (!rig.screen.load(
            orvia::bench::benchQmlUrl(orvia::bench::MemberFeedListScreenFile).toString(),
            {{u"homeScreens"_s, QVariant::fromValue<QObject *>(rig.screens.get())},
                {u"pageKey"_s, 1}, {u"memberId"_s, double(Member)}},
            {1200, 1000})) {
        std::fprintf(stderr, "member feed: %s\n", qPrintable(rig.screen.errors));
        return 1;
    }
    QQuickItem *list = nullptr;
    if (!rig.until([&] {
            list = rig.screen.find(u"memberFeedList"_s);
            return list && list->isVisible() && list->property("count").toInt() == 20;
        })) {
        std::fprintf(stderr, "member feed: the first page did not come\n");
        return 1;
    }
    flingAndReport("member feed", jump, rig, list, log, chosen, rssBefore);
    return 0;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const bool jump = app.arguments().contains(u"--jump"_s);
    if (const int failed = socialTab(app, jump))
        return failed;
    if (const int failed = memberFeed(app, jump))
        return failed;
    // The figures are out; the rigs' teardown is not measured.
    std::_Exit(0);
}
