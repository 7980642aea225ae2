// A 20,000-album library list on the fake streamer (loopback), through the content list's state
// holder and its row model: the wall time to the first page shown, a letter seek to "M" until
// its rows are shown, the resident memory once every page is loaded, and the model's cost of
// taking in one more 1,000-album page (rows inserted at the end of a list without a total, and
// placeholder rows filled in a list with one). The fake keeps the sorted library between
// requests, so the figures are the client's. A plain program (it prints its figures); run it in
// a network namespace of its own:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/optimized/bench/content_list [albums]'   (one line)

#include "../tests/support/music_library_rig.h"
#include "../tests/support/process_memory.h"
#include "bench_wait.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::bench {

namespace {
namespace ORVIA_UNIT {

using test::FakeStreamerState;
using test::music_library_rig::LibraryRig;

ContentItem albumAt(int idx)
{
    return ContentItem{.kind = ContentItemKind::album,
        .id = QString::number(idx),
        .title = u"Album "_s + QString::number(idx),
        .raw = Json{{"#idx", QString::number(idx).toStdString()}, {"source", "MUSIC"}}};
}

// The model's time to take in pages of 1,000 albums one after another, per page.
double modelPageCost(int pages, std::optional<int> total)
{
    ContentAllListModel model;
    QList<ContentItem> items;
    double spent = 0;
    for (int page = 0; page < pages; ++page) {
        for (int i = page * 1000; i < (page + 1) * 1000; ++i)
            items.append(albumAt(i));
        QElapsedTimer timer;
        timer.start();
        model.setItems(items, total, true);
        spent += double(timer.nsecsElapsed()) / 1e6;
    }
    return spent / pages;
}

} // namespace ORVIA_UNIT
} // namespace

} // namespace orvia::bench

int main(int argc, char **argv)
{
    using namespace orvia;
    using namespace orvia::bench;
    using namespace orvia::bench::ORVIA_UNIT;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int albums = args.size() > 1 ? args.at(1).toInt() : 20'000;

    LibraryRig rig(FakeStreamerState::withLetteredAlbums(albums));
    if (!rig.rig.started) {
        std::fprintf(stderr, "the fake streamer did not start\n");
        return 1;
    }
    const qint64 before = test::residentBytes();
    // The fake builds and sorts its library once, at its first query; a list of its own primes it.
    {
        ContentAllBloc priming({.repository = rig.content,
            .source = ContentAllSource{ContentAllViewAll{.viewAll = {.path = u"albums"_s}}}});
        priming.add(ContentAllFetchEvent{.initial = true});
        if (waitFor([&] { return priming.isLoaded(); }) < 0)
            return 1;
    }
    std::printf("content_list: %d albums on the fake streamer\n", albums);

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

    // Loading the rest goes on after the window's end only (gaps are filled near the view), so
    // every page is loaded into a list of its own.
    ContentAllBloc whole({.repository = rig.content,
        .source = ContentAllSource{ContentAllViewAll{.viewAll = {.path = u"albums"_s}}}});
    QElapsedTimer all;
    all.start();
    whole.add(ContentAllFetchEvent{.initial = true});
    if (waitFor([&] { return whole.isLoaded(); }) < 0)
        return 1;
    bool loaded = false;
    QCoro::connect(
        whole.loadRemaining(), &whole, [&](const QList<ContentItem> &) { loaded = true; });
    if (waitFor([&] { return loaded; }) < 0)
        return 1;
    std::printf("  every page loaded: %.1f ms, %lld items; resident memory %.1f MB (%.1f MB more "
                "than before the lists, two lists open)\n",
        double(all.nsecsElapsed()) / 1e6, qlonglong(whole.count()),
        double(test::residentBytes()) / 1e6, double(test::residentBytes() - before) / 1e6);

    const int pages = albums / 1000;
    std::printf("  model, per 1,000-album page of %d: %.2f ms appended without a total, %.2f ms "
                "filling placeholders with one\n",
        pages, modelPageCost(pages, std::nullopt), modelPageCost(pages, albums));
    return 0;
}
