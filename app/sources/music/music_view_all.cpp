// The long lists of the streamer's library: the view-all pages named by their paths, the
// letter jump, the shuffle fetch of a track list and the library search.
#include "sources/music/music_view_all.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/on_worker.h"
#include "sources/folder/streamer_storage.h"
#include "sources/music/music_library.h"
#include "sources/music/music_library_items.h"
#include "sources/music/music_view_all_path.h"

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace music_track_records;

constexpr int DefaultViewAllLimit = 50;
constexpr int DefaultSearchLimit = 50;
// Both the least that recommendPage asks for and the most it returns.
constexpr int RecommendAlbums = 300;
constexpr int LetterPageSize = 1000;
constexpr int ShuffleTracks = 3000;

// A filter that is not set gives an empty slot, so the filters after it keep their positions.
MusicFilterSlot slotOf(const std::optional<MusicQualityFilter> &filter)
{
    if (!filter)
        return {};
    return MusicFilterSlot{.type = filter->type, .string = filter->value};
}

// The three filters in the slots from `first` on.
MusicFilterSlots slotsOf(const MusicQualityFilters &filters, std::size_t first = 0)
{
    // With `first` 1, filter 0 goes to slot 1 and filter 1 to slot 2, leaving slot 0 free for the
    // caller. Filters that would fall past the last slot are dropped instead of written out of
    // bounds.
    MusicFilterSlots slots;
    for (std::size_t i = 0; i < filters.size() && first + i < slots.size(); ++i)
        slots[first + i] = slotOf(filters[i]);
    return slots;
}

// Takes the items apart from the page because they are mostly another type than the page's
// records; just the position fields and the total are read from `page`.
template<typename T>
MusicPagedItems pageOf(const MusicQueryPage<T> &page, QList<ContentItem> items)
{
    return MusicPagedItems{.items = std::move(items),
        .eof = page.eof,
        .firstItemIdx = page.firstItemIdx,
        .lastItemIdx = page.lastItemIdx,
        .totalItemCount = page.totalItemCount};
}

MusicPagedItems emptyPage()
{
    // Marked as the end, so that a reader does not take the missing items for a page still to
    // come.
    return MusicPagedItems{.eof = 1};
}

// A page of more albums than this is made into list items on a worker, so that the grid keeps
// drawing while a page of 1,000 comes in; below it the hand-over costs more than the work.
constexpr qsizetype ItemsOnWorkerAlbums = 200;

// The list items of `albums`, made on a worker when they are many.
QCoro::Task<QList<ContentItem>> albumItems(QList<MusicAlbum> albums, LibraryDevice device)
{
    // Captures nothing and gets the albums and device as arguments, so the same code runs here and
    // on a worker without touching shared objects.
    const auto make = [](const QList<MusicAlbum> &records, const LibraryDevice &on) {
        QList<ContentItem> items;
        items.reserve(records.size());
        for (const MusicAlbum &album : records)
            items.append(music_library_items::albumItem(album, on));
        return items;
    };
    if (albums.size() <= ItemsOnWorkerAlbums)
        co_return make(albums, device);
    // The list is moved into the worker's lambda, which owns it while it runs; `albums` is empty
    // from here on. At 200 albums the items are still made in place, at 201 they go to the worker.
    QCoro::Task<QList<ContentItem>> making = onWorker(
        [albums = std::exchange(albums, {}), device, make] { return make(albums, device); },
        recordsPool());
    co_return co_await std::move(making);
}

// Settles `total` with what `count` gives, nothing when it fails.
QCoro::Task<> settleTotal(
    QCoro::Task<std::optional<int>> count, Completer<std::optional<int>> total)
{
    std::optional<int> value;
    try {
        value = co_await std::move(count);
    } catch (const std::exception &) {
        // The count is extra to a page that has already been delivered, so its failure ends here.
        // The completer is settled either way; otherwise whoever waits for the total would wait
        // on.
        value.reset();
    }
    total.complete(value);
}

Completer<std::optional<int>> deferred(QCoro::Task<std::optional<int>> count)
{
    Completer<std::optional<int>> total;
    // Runs detached, so the page can be returned before the count is known. The completer given to
    // the caller is the one settleTotal completes.
    detach(settleTotal(std::move(count), total), u"musicLibrary.deferredTotal"_s);
    return total;
}

// The page query of an album or track list.
MusicLibraryQuery listQuery(
    const MusicViewAllPath &list, int limit, int offset, const MusicFilterSlots &slots)
{
    return MusicLibraryQuery{.limit = limit,
        .offset = offset,
        .order = list.order,
        .sort = list.sort,
        .slots = slots,
        .firstLetter = list.firstLetter};
}

// The letter and the filters of a track-list path, for the shuffle fetch and the count test.
MusicLibraryQuery trackListQuery(const QString &path)
{
    // Fields 4 to 7 whatever the first one says: read as a track list.
    const MusicViewAllPath list = readMusicViewAllPath(u"tracks|"_s + path.section(u'|', 1));
    // The shuffle uses the whole query; the count test reads only its slots and first letter, so
    // the limit and sort mean nothing there.
    return MusicLibraryQuery{.limit = ShuffleTracks,
        .offset = 0,
        .order = u"asc"_s,
        .sort = u"random"_s,
        .slots = slotsOf(list.filters),
        .firstLetter = list.firstLetter};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MusicViewAll::MusicViewAll(MusicSourceContext &context) : m_ctx(context)
{ }

QCoro::Task<MusicPagedItems> MusicViewAll::viewAllPaged(ContentViewAll link, int limit, int offset)
{
    const MusicViewAllPath list = readMusicViewAllPath(link.path);
    try {
        // Awaited inside the try on purpose: the library's exception surfaces at the co_await, and
        // handing the task on unawaited would let it pass the handler. Only MusicLibraryUnanswered
        // is handled; other exceptions reach the caller.
        co_return co_await listPage(list, limit, offset);
    } catch (const MusicLibraryUnanswered &) {
        // Whether a missing answer is an error depends on the offset. When it is not, the list
        // simply ends with an empty last page.
        if (failureFailsTheList(offset))
            throw;
    }
    co_return emptyPage();
}

QCoro::Task<QList<ContentItem>> MusicViewAll::viewAll(
    ContentViewAll link, std::optional<int> limit, int offset)
{
    // Only the items are kept; the position fields and the deferred total are dropped, so this
    // suits callers that want a plain list.
    const MusicPagedItems page
        = co_await viewAllPaged(std::move(link), limit.value_or(DefaultViewAllLimit), offset);
    co_return page.items;
}

QCoro::Task<MusicPagedItems> MusicViewAll::listPage(MusicViewAllPath list, int limit, int offset)
{
    // Built before the switch because some branches move `list` away. It carries no filter slots,
    // as artists, composers and genres are listed without the quality filters.
    const MusicLibraryQuery entities = listQuery(list, limit, offset, {});
    const Lifetime::Guard alive = m_lifetime.guard();
    switch (list.kind) {
    case MusicViewAllKind::albums:
        co_return co_await albumsPage(std::move(list), limit, offset);
    case MusicViewAllKind::recommend:
        co_return co_await recommendPage(std::move(list), limit, offset);
    case MusicViewAllKind::tracks:
    case MusicViewAllKind::genreTracks:
        co_return co_await tracksPage(std::move(list), limit, offset);
    case MusicViewAllKind::artists:
    case MusicViewAllKind::composers: {
        MusicQueryPage<MusicArtist> page;
        if (list.kind == MusicViewAllKind::composers)
            page = co_await m_ctx.library.queryComposers(entities);
        else
            page = co_await m_ctx.library.queryArtists(entities);
        // Checked after the wait and before m_ctx is used again, since this object may have gone
        // while the library was answering. The other methods follow the same pattern after their
        // waits.
        alive.check();
        co_return pageOf(page, m_ctx.artistItemsOf(page.items));
    }
    case MusicViewAllKind::genres: {
        const auto page = co_await m_ctx.library.queryGenres(entities);
        alive.check();
        const LibraryDevice device = m_ctx.libraryDevice();
        QList<ContentItem> items;
        for (const MusicGenre &genre : page.items)
            items.append(music_library_items::genreItem(genre, device));
        co_return pageOf(page, std::move(items));
    }
    case MusicViewAllKind::none:
        break;
    }
    co_return emptyPage();
}

QCoro::Task<MusicPagedItems> MusicViewAll::albumsPage(MusicViewAllPath list, int limit, int offset)
{
    MusicFilterSlots slots = slotsOf(list.filters);
    // A folder takes slot 0 as a path filter and the quality filters move up by one. The slots are
    // built anew rather than shifted, so no filter appears twice.
    if (!list.folder.isEmpty()) {
        slots = slotsOf(list.filters, 1);
        slots[0] = MusicFilterSlot{
            .type = u"path"_s, .string = StreamerStorage::albumFavQueryPath(list.folder)};
    }
    const MusicLibraryQuery query = listQuery(list, limit, offset, slots);
    const Lifetime::Guard alive = m_lifetime.guard();
    // Made into items as the answer's rows are read: the page goes to the records' thread once.
    // (A local: GCC 12 destroys a co_await operand's temporaries twice.)
    QCoro::Task<MusicQueryPage<ContentItem>> reading = m_ctx.library.queryAlbumItems(
        query, [device = m_ctx.libraryDevice()](const MusicAlbum &album) {
            return music_library_items::albumItem(album, device);
        });
    auto page = co_await std::move(reading);
    alive.check();
    // The items are taken out first because pageOf receives them separately; it then reads only
    // the page's positions and total, which the exchange leaves as they were.
    QList<ContentItem> items = std::exchange(page.items, {});
    MusicPagedItems paged = pageOf(page, std::move(items));
    // The count is started once per list, with the first page, and uses the same slots so that it
    // matches the filters. A list narrowed to a letter gets none, because the slots do not include
    // the letter.
    if (offset == 0 && !list.firstLetter)
        paged.deferredTotal = deferred(m_ctx.library.getAlbumTotalCount(slots));
    co_return paged;
}

QCoro::Task<MusicPagedItems> MusicViewAll::recommendPage(
    MusicViewAllPath list, int limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // Only a read from the start refreshes the random pool; a read from a later offset goes on
    // with the pool as it stands.
    if (offset == 0)
        co_await m_ctx.library.refreshRandomPool(u"album"_s);
    alive.check();
    // A limit of 50 is raised to 300. A limit of 500 is sent as it is, and the cut below then
    // keeps the first 300 albums.
    const MusicLibraryQuery query{.limit = std::max(limit, RecommendAlbums),
        .offset = offset,
        .order = u"asc"_s,
        .sort = u"random"_s,
        .slots = slotsOf(list.filters)};
    auto page = co_await m_ctx.library.queryAlbums(query);
    alive.check();
    QCoro::Task<QList<ContentItem>> making
        = albumItems(page.items.mid(0, RecommendAlbums), m_ctx.libraryDevice());
    QList<ContentItem> items = co_await std::move(making);
    alive.check();
    const int count = int(items.size());
    // Reported as a complete list whatever the library says: the end is set and the total is the
    // number of items made, not the size of the library.
    co_return MusicPagedItems{.items = std::move(items),
        .eof = 1,
        .firstItemIdx = page.firstItemIdx,
        .lastItemIdx = page.lastItemIdx,
        .totalItemCount = count};
}

QCoro::Task<MusicPagedItems> MusicViewAll::tracksPage(MusicViewAllPath list, int limit, int offset)
{
    const bool oneGenre = list.kind == MusicViewAllKind::genreTracks;
    MusicFilterSlots slots = slotsOf(list.filters);
    // The genre takes the first slot, in place of any quality filter set there; the filters in the
    // later slots stay in force.
    if (oneGenre)
        slots[0] = MusicFilterSlot{.type = u"genre_id"_s, .string = list.genreId};
    const MusicLibraryQuery query = listQuery(list, limit, offset, slots);
    const Lifetime::Guard alive = m_lifetime.guard();
    const auto page = co_await m_ctx.library.queryTracks(query);
    alive.check();
    QList<ContentItem> items = m_ctx.trackItemsOf(page.items);
    // Genre lists return here, without playability marks and without a deferred total.
    if (oneGenre)
        co_return pageOf(page, std::move(items));
    // Pages narrowed to a letter skip the playability step and its wait, so their records do not
    // carry the mark.
    if (!list.firstLetter)
        items = co_await m_ctx.annotatePlayability(std::move(items));
    alive.check();
    MusicPagedItems paged = pageOf(page, std::move(items));
    if (offset == 0 && !list.firstLetter)
        paged.deferredTotal = deferred(m_ctx.library.getTrackTotalCount(slots));
    co_return paged;
}

QCoro::Task<std::optional<MusicPagedItems>> MusicViewAll::letterQuickPage(
    ContentViewAll link, QString letter)
{
    const std::optional<QString> path = musicPathWithLetter(link.path, letter);
    // No value means that this list has no letter jump, which differs from an empty page, where
    // the jump ran and found nothing.
    if (!path)
        co_return std::nullopt;
    // The kind is read from the path with the letter in it, the same path that is then listed.
    // Recommended albums and the tracks of one genre are turned away even if their path took the
    // letter.
    const MusicViewAllKind kind = readMusicViewAllPath(*path).kind;
    if (kind == MusicViewAllKind::none || kind == MusicViewAllKind::recommend
        || kind == MusicViewAllKind::genreTracks)
        co_return std::nullopt;
    ContentViewAll lettered{.path = *path, .type = link.type};
    // Goes through viewAllPaged from offset 0, so a letter page treats an unanswered library like
    // any first page.
    co_return co_await viewAllPaged(std::move(lettered), LetterPageSize, 0);
}

QCoro::Task<QList<ContentItem>> MusicViewAll::shuffleTracks(MusicLibraryQuery query)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // The pool must be refreshed before the query, which reads in random order; the other way
    // round the new order would come only with the next shuffle.
    co_await m_ctx.library.refreshRandomPool(u"track"_s);
    alive.check();
    const auto page = co_await m_ctx.library.queryTracks(query);
    alive.check();
    co_return co_await m_ctx.annotatePlayability(m_ctx.trackItemsOf(page.items));
}

QCoro::Task<QList<ContentItem>> MusicViewAll::fetchRandomTracksForShufflePlay(QString path)
{
    const MusicLibraryQuery query = trackListQuery(path);
    // The query is captured by value because this function returns the task without awaiting it,
    // and its locals may be gone before the lambda's work is done.
    return m_ctx.busy.runSend([this, query] { return shuffleTracks(query); });
}

QCoro::Task<bool> MusicViewAll::filteredTracksAtLeast(QString path)
{
    const MusicLibraryQuery query = trackListQuery(path);
    // Just the count question is sent, so no track records are fetched for a yes or no.
    return m_ctx.busy.runSend(
        [this, query] { return m_ctx.library.trackCountAtLeast(query.slots, query.firstLetter); });
}

MusicSearch::MusicSearch(MusicSourceContext &context) : m_ctx(context)
{ }

QCoro::Task<ContentPage> MusicSearch::search(
    QString query, ContentItemKind kind, std::optional<int> limit, int offset)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    // The default applies only when no limit is given; an explicit 0 is passed on as 0.
    const int pageLimit = limit.value_or(DefaultSearchLimit);
    switch (kind) {
    case ContentItemKind::album: {
        const auto found = co_await m_ctx.library.searchAlbums(query, pageLimit, offset);
        alive.check();
        QList<ContentItem> items;
        for (const MusicAlbum &album : found.items)
            items.append(m_ctx.albumItem(album));
        co_return ContentPage{std::move(items), found.total};
    }
    case ContentItemKind::artist:
    case ContentItemKind::composer: {
        // Artists and composers come back as the same record type, so only the library call
        // differs and both share the conversion below.
        MusicListWithTotal<MusicArtist> found;
        if (kind == ContentItemKind::artist)
            found = co_await m_ctx.library.searchArtists(query, pageLimit, offset);
        else
            found = co_await m_ctx.library.searchComposers(query, pageLimit, offset);
        alive.check();
        co_return ContentPage{m_ctx.artistItemsOf(found.items), found.total};
    }
    case ContentItemKind::track: {
        const auto found = co_await m_ctx.library.searchTracks(query, pageLimit, offset);
        alive.check();
        co_return ContentPage{m_ctx.trackItemsOf(found.items), found.total};
    }
    // Kinds that the library search does not cover give an empty page rather than an error.
    default:
        break;
    }
    co_return ContentPage{};
}

QCoro::Task<LibraryViewAllPage> MusicViewAll::libraryViewAllPage(
    ContentViewAll link, int limit, int offset)
{
    QCoro::Task<MusicPagedItems> reading = viewAllPaged(std::move(link), limit, offset);
    MusicPagedItems paged = co_await std::move(reading);
    // Only renames the fields for the library's view-all interface; the first index is not passed
    // on. The deferred total is moved along, so a count still running settles the returned page.
    co_return LibraryViewAllPage{.items = std::move(paged.items),
        .total = paged.totalItemCount,
        .eof = paged.eof,
        .lastIdx = paged.lastItemIdx,
        .deferredTotal = std::move(paged.deferredTotal)};
}

} // namespace orvia
