// A library list of 20,000 and then of 200,000 albums on the fake streamer (loopback), through
// the content list's state holder and its row model: the wall time to the first page shown, a
// letter seek to "M" until its rows are shown, every page loaded (the wall time, the GUI
// thread's longest turn while the pages come, its CPU time and the process's over them, the
// resident memory and the heap in use next to the size of the albums' JSON, what one album's
// record holds on the heap), and the model's cost of taking in one more 1,000-album page (rows
// inserted at the end of a list without a total, and placeholder rows filled in a list with
// one). The fake keeps the sorted library between requests, so the figures are the client's. A
// plain program (it prints its figures); run it in a network namespace of its own:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/optimized/bench/content_list [albums]'   (one line)

#include "../tests/support/music_library_rig.h"
#include "../tests/support/process_memory.h"
#include "bench_wait.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia::bench {

namespace {
namespace ORVIA_UNIT {

using test::FakeStreamerState;
using test::music_library_rig::LibraryRig;

// The time `clock` has counted (a CPU-time clock: the thread's or the process's), in ms.
double cpuMs(clockid_t clock)
{
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

ContentItem albumAt(int idx)
{
    return ContentItem{.kind = ContentItemKind::album,
        .id = QString::number(idx),
        .title = u"Album "_s + QString::number(idx),
        .raw = Json{{"#idx", QString::number(idx).toStdString()}, {"source", "MUSIC"}}};
}

// The bytes of every album as the streamer's answers carry them: the record the fake lists (its
// tracks left out, their ids and artists in "#trl" and "#atl"), with its "#idx".
qint64 albumsJsonBytes(const FakeStreamerState &state)
{
    qint64 bytes = 0;
    qsizetype index = 0;
    for (const Json &source : state.albums) {
        Json entry = source;
        entry.erase("tracks");
        Json tracks = Json::array();
        Json artists = Json::array();
        for (const Json &track : source.value("tracks", Json::array())) {
            tracks.push_back(track.value("#fii", ""));
            artists.push_back(track.value("#ari", ""));
        }
        entry["#trl"] = std::move(tracks);
        entry["#atl"] = std::move(artists);
        entry["#idx"] = std::to_string(index++);
        bytes += qint64(entry.dump().size()) + 1;
    }
    return bytes;
}

// The model's time to take in pages of 1,000 albums one after another, as the list feeds it (the
// held items let go while the list grows, then the packed page appended): the mean and the
// longest.
struct PageCost
{
    double meanMs = 0;
    double longestMs = 0;
};
PageCost modelPageCost(int pages, std::optional<int> total)
{
    ContentAllListModel model;
    ContentItemList items;
    PageCost cost;
    for (int page = 0; page < pages; ++page) {
        // Packed as the list's worker packs a page, before the model sees it.
        QList<ContentItem> fresh;
        for (int i = page * 1000; i < (page + 1) * 1000; ++i)
            fresh.append(albumAt(i));
        const ContentItemList packed = ContentItemList::packed(fresh);
        model.releaseItems();
        const qsizetype held = items.size();
        items.append(packed);
        QElapsedTimer timer;
        timer.start();
        model.appendItems(items, held, total, true);
        const double spent = double(timer.nsecsElapsed()) / 1e6;
        cost.meanMs += spent / pages;
        cost.longestMs = std::max(cost.longestMs, spent);
    }
    return cost;
}

} // namespace ORVIA_UNIT
} // namespace

} // namespace orvia::bench

int run(int albums)
{
    using namespace orvia;
    using namespace orvia::bench;
    using namespace orvia::bench::ORVIA_UNIT;
    LibraryRig rig(FakeStreamerState::withLetteredAlbums(albums));
    if (!rig.rig.started) {
        std::fprintf(stderr, "the fake streamer did not start\n");
        return 1;
    }
    const double jsonMb = double(albumsJsonBytes(rig.rig.fake.state())) / 1e6;
    // The fake builds and sorts its library once, at its first query; a list of its own primes it.
    {
        ContentAllBloc priming({.repository = rig.content,
            .source = ContentAllSource{ContentAllViewAll{.viewAll = {.path = u"albums"_s}}}});
        priming.add(ContentAllFetchEvent{.initial = true});
        if (waitFor([&] { return priming.isLoaded(); }) < 0)
            return 1;
    }
    const qint64 before = test::residentBytes();
    // The heap in use next to the resident memory: a list's heap can grow into pages freed before
    // (the fake's priming), which the resident figure then does not show.
    const qint64 heapAtStart = test::heapInUseBytes();
    std::printf("content_list: %d albums on the fake streamer (%.1f MB of JSON)\n", albums, jsonMb);

    // Every page is loaded into a list of its own first, so that its memory is the list's alone.
    qint64 wholeBytes = 0;
    {
        ContentAllBloc whole({.repository = rig.content,
            .source = ContentAllSource{ContentAllViewAll{.viewAll = {.path = u"albums"_s}}}});
        QElapsedTimer all;
        all.start();
        whole.add(ContentAllFetchEvent{.initial = true});
        if (waitFor([&] { return whole.isLoaded(); }) < 0)
            return 1;
        // From the first page on (the wait for it spins).
        const double guiCpuAtStart = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double cpuAtStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        bool loaded = false;
        // The longest turn of the GUI thread's event loop, seen by a 1 ms timer.
        const GuiTurnWatchdog turns(1);
        QCoro::connect(
            whole.loadRemaining(), &whole, [&](const ContentItemList &) { loaded = true; });
        // Loading goes on after the window's end only (gaps are filled near the view).
        QElapsedTimer limit;
        limit.start();
        // Waiting for the next event (the watchdog's timer wakes it at least every 1 ms), so
        // that the GUI thread's CPU time is its work, not a spin.
        while (!loaded && limit.elapsed() < 120'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (!loaded) {
            std::printf("  every page loaded: not within 120 s (%lld items held)\n",
                qlonglong(whole.count()));
            return 1;
        }
        // Read first: the memory figures below take a while, which is no turn of the list's.
        const double longestTurnMs = turns.longestMs();
        const double guiCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID) - guiCpuAtStart;
        const double cpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuAtStart;
        wholeBytes = test::residentBytes() - before;
        const qint64 heapBytes = test::heapInUseBytes() - heapAtStart;
        const double items = double(std::max<qsizetype>(whole.count(), 1));
        std::printf("  every page loaded: %.1f ms, %lld items, %d rows; longest GUI turn %.2f ms; "
                    "resident memory %.1f MB more than before the list (%.2f x the JSON, "
                    "%.0f bytes an item); heap in use %.1f MB more (%.2f x the JSON, %.0f bytes "
                    "an item)\n",
            double(all.nsecsElapsed()) / 1e6, qlonglong(whole.count()), whole.model()->count(),
            longestTurnMs, double(wholeBytes) / 1e6, double(wholeBytes) / 1e6 / jsonMb,
            double(wholeBytes) / items, double(heapBytes) / 1e6, double(heapBytes) / 1e6 / jsonMb,
            double(heapBytes) / items);
        // The fake streamer serves on the GUI thread too: about 0.5 ms a page once it has
        // sorted its library.
        std::printf("  CPU over the pages after the first: GUI thread %.0f ms, the whole process "
                    "%.0f ms\n",
            guiCpu, cpu);
        // What one album's record (its `raw` tree, decoded) holds on the heap, against the same
        // record written as JSON. Copied here on the GUI thread, whose heap is the one counted.
        if (!whole.state().items.isEmpty()) {
            const Json record = whole.state().items.at(whole.count() / 2).raw;
            constexpr int Copies = 10'000;
            const qint64 heapBefore = test::heapInUseBytes();
            const std::vector<Json> copies(Copies, record);
            std::printf("  an album's record decoded: %.0f bytes of heap, %lld bytes written as "
                        "JSON\n",
                double(test::heapInUseBytes() - heapBefore) / Copies,
                qlonglong(toJsonBytes(record).size()));
        }
    }

    ContentAllBloc list({.repository = rig.content,
        .source = ContentAllSource{ContentAllViewAll{.viewAll = {.path = u"albums"_s}}}});
    list.add(ContentAllFetchEvent{.initial = true});
    const double first = waitFor([&] { return list.isLoaded() && list.model()->count() > 0; });
    std::printf("  first page shown: %.1f ms (%d rows)\n", first, list.model()->count());
    const double total = waitFor([&] { return list.total() == albums; });
    std::printf("  total known after a further %.1f ms (%d rows)\n", total, list.model()->count());

    bool answered = false;
    int position = -1;
    QElapsedTimer seek;
    seek.start();
    QCoro::connect(list.seekLetter(u"M"_s), &list, [&](std::optional<int> at) {
        answered = true;
        position = at.value_or(-1);
    });
    if (waitFor([&] { return answered; }) < 0)
        return 1;
    std::printf(
        "  seek to \"M\" shown: %.1f ms (list position %d, model row %d, %lld items held)\n",
        double(seek.nsecsElapsed()) / 1e6, position, list.model()->rowForPosition(position),
        qlonglong(list.count()));

    const int pages = albums / 1000;
    const PageCost plain = modelPageCost(pages, std::nullopt);
    const PageCost filled = modelPageCost(pages, albums);
    std::printf("  model, per 1,000-album page of %d: %.2f ms appended without a total (longest "
                "%.2f ms), %.2f ms filling placeholders with one (longest %.2f ms)\n",
        pages, plain.meanMs, plain.longestMs, filled.meanMs, filled.longestMs);
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QList<int> sizes
        = args.size() > 1 ? QList<int>{args.at(1).toInt()} : QList<int>{20'000, 200'000};
    for (const int albums : sizes) {
        if (const int failed = run(albums); failed != 0)
            return failed;
    }
    return 0;
}
