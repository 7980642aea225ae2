// One page of the music library's albums when the streamer answers with far more than asked:
// 200,000 albums (some 7 MB) for a page of 1,000. It prints the longest turn of the GUI
// thread's event loop while the page comes in, is read and mapped (seen by a 5 ms timer on
// that thread), the wall time to the page and the rows it kept; then the same for a page the
// size it asked. The fake streamer writes the prepared answer from the same thread, a few
// kilobytes a turn. A plain program (it prints its figures); run it in a network namespace of
// its own:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/rel/bench/library_page [albums]'   (one line)

#include "../tests/support/music_library_rig.h"
#include "../tests/support/process_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia::bench {

namespace {
namespace ORVIA_UNIT {

using test::FakeStreamerState;
using test::TestHttpExchange;
using test::music_library_rig::LibraryRig;

constexpr int PageSize = 1'000;

// The answer to a page: `albums` albums, whatever was asked.
QByteArray albumsAnswer(int albums)
{
    // Short records, as the probe's were: 200,000 of them come to some 7 MB.
    Json list = Json::array();
    for (int i = 0; i < albums; ++i) {
        const std::string number = QString::number(i).rightJustified(6, u'0').toStdString();
        list.push_back(Json{{"#abm", "A" + number}, {"#abi", number}});
    }
    const Json answer{{"albums", std::move(list)}, {"eof", 0}, {"total_item_count", albums},
        {"req_first_item_idx", 0}, {"req_last_item_idx", PageSize - 1},
        {"last_item_idx", albums - 1}, {"req_max_item_count", PageSize}};
    return QByteArray::fromStdString(answer.dump());
}

struct Figure
{
    qint64 longestMs = 0;
    qsizetype turns = 0;
    double wallMs = 0;
    qsizetype rows = 0;
};

Figure onePage(LibraryRig &rig)
{
    std::vector<qint64> gaps;
    QElapsedTimer since;
    QTimer watchdog;
    watchdog.setTimerType(Qt::PreciseTimer);
    watchdog.setInterval(5);
    QObject::connect(&watchdog, &QTimer::timeout,
        [&] { gaps.push_back(std::max<qint64>(0, since.restart() - 5)); });
    QElapsedTimer wall;
    wall.start();
    since.start();
    watchdog.start();
    auto task = rig.library.queryAlbums(MusicLibraryQuery{.limit = PageSize, .sort = u"album"_s});
    while (!task.isReady())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    watchdog.stop();
    // The turn that ended the page had no timer after it.
    gaps.push_back(std::max<qint64>(0, since.elapsed() - 5));
    Figure figure;
    figure.wallMs = double(wall.nsecsElapsed()) / 1e6;
    figure.longestMs = gaps.empty() ? 0 : *std::max_element(gaps.begin(), gaps.end());
    figure.turns = qsizetype(gaps.size());
    try {
        figure.rows = QCoro::waitFor(std::move(task)).items.size();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "the page failed: %s\n", error.what());
        figure.rows = -1;
    }
    return figure;
}

} // namespace ORVIA_UNIT
} // namespace

} // namespace orvia::bench

int main(int argc, char **argv)
{
    using namespace orvia::bench::ORVIA_UNIT;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int albums = args.size() > 1 ? args.at(1).toInt() : 200'000;

    LibraryRig rig(FakeStreamerState::withGeneratedLibrary(10, QString(), 0));
    if (!rig.rig.started) {
        std::fprintf(stderr, "the fake streamer did not start\n");
        return 1;
    }
    for (const int sent : {albums, PageSize}) {
        const QByteArray answer = albumsAnswer(sent);
        rig.rig.fake.route(orvia::test::streamer_port::MusicDatabase, "GET", u"/v1/albums"_s,
            [answer](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respond(200, answer, {{"Content-Type", "application/json"}});
            });
        for (int round = 1; round <= 3; ++round) {
            const qint64 before = orvia::test::residentBytes();
            const Figure figure = onePage(rig);
            if (figure.rows < 0)
                return 1;
            std::printf("library_page: %d albums sent (%.1f MB) for a page of %d, round %d: "
                        "longest GUI turn %lld ms (of %lld timer turns), %.0f ms to the page, "
                        "%lld rows kept; resident %.1f MiB more than before it, peak %.1f MiB\n",
                sent, double(answer.size()) / 1e6, PageSize, round,
                static_cast<long long>(figure.longestMs), static_cast<long long>(figure.turns),
                figure.wallMs, static_cast<long long>(figure.rows),
                orvia::test::mb(orvia::test::residentBytes() - before),
                orvia::test::mb(orvia::test::peakResidentBytes()));
        }
    }
    return 0;
}
