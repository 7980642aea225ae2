// A search for a rare word over a 100,000-track library on the fake streamer (loopback): the
// window requests each search sends and the wall time to its first page and to its fifth page
// (50 tracks a page; every page scans from the table's first row again), and to page 7, past
// the last match, which scans the whole table and so learns the total. The fake keeps the
// sorted library between requests, so the figures are the client's and the scan's, not the
// fake's sorting. A plain program (it prints its figures); run it in a network namespace of
// its own:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/optimized/bench/library_search [tracks] [every]'   (one line)

#include "../tests/interceptors/music_library_rig.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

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

} // namespace ORVIA_UNIT
} // namespace

} // namespace orvia::bench

int main(int argc, char **argv)
{
    using namespace orvia::bench::ORVIA_UNIT;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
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
    const auto first = run(rig.content.search(u"Song 000001"_s, orvia::ContentItemKind::track, 1, 0));
    if (!first.value) {
        std::fprintf(stderr, "priming failed: %s\n", qPrintable(errorText(first)));
        return 1;
    }
    std::printf("library_search: %d tracks, \"%s\" in every %d-th title (%d matches); the fake "
                "sorted its library in %.0f ms\n",
        tracks, qPrintable(RareWord), every, every > 0 ? tracks / every : 0,
        double(priming.nsecsElapsed()) / 1e6);

    for (int round = 1; round <= 3; ++round) {
        for (const int page : {1, 5, 7}) {
            const Figure figure = searchPage(rig, page);
            if (figure.failed)
                return 1;
            std::printf("  round %d, page %d: %.1f ms, %d window requests, %lld tracks, total %s\n",
                round, page, figure.ms, figure.requests, qlonglong(figure.items),
                figure.total ? qPrintable(QString::number(*figure.total)) : "unknown");
        }
    }
    return 0;
}
