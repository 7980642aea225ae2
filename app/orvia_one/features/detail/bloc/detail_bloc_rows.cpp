// The rows of a detail page: the container load, pages and whole lists, load-more, the row
// orders, the related sections and the other versions of an album.
#include "orvia_one/features/detail/bloc/detail_bloc.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/list_view_store.h"
#include "core/logging.h"
#include "orvia_one/features/detail/bloc/detail_header_rules.h"
#include "orvia_one/features/detail/bloc/detail_related_session.h"
#include "sources/bugs/bugs_content_interceptor.h"
#include "sources/cloud/orvia_home_interceptor.h"
#include "sources/cloud/orvia_sync_detail.h"
#include "sources/cross_service_album_finder.h"
#include "sources/detail_related_modules.h"
#include "sources/tube/tube_interceptor.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// An absent total stays absent rather than becoming 0. Values under 1 pass through here and are
// left to emitPage and fetchAllItems, which both ignore them.
std::optional<qint64> totalOf(std::optional<int> total)
{
    return total ? std::optional<qint64>(*total) : std::nullopt;
}

// Appends the rows whose ids `seen` does not hold yet; answers how many.
int appendUnseen(QList<ContentItem> &rows, QSet<QString> &seen, const QList<ContentItem> &page)
{
    int added = 0;
    // Ids go into `seen` as the loop runs, so a repeat inside one page is dropped as well: ids a,
    // b, a against an empty set append two rows and answer 2. The first copy of a row wins.
    for (const ContentItem &row : page) {
        if (seen.contains(row.id))
            continue;
        seen.insert(row.id);
        rows.append(row);
        ++added;
    }
    return added;
}

// The kinds for which loadContainer asks the source for a full record before the rows. Radio pages
// may have one of these kinds too, so the caller rules them out separately.
bool isContainerKind(ContentItemKind kind)
{
    return kind == ContentItemKind::album || kind == ContentItemKind::mix
        || kind == ContentItemKind::playlist;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The container load.

std::shared_ptr<DetailRelatedSession> DetailBloc::relatedSession(
    bool artistPage, LoadRef load, Emitter emitter)
{
    // The hooks sit in a shared session, so they hold the holder weakly. `live` tests the pointer
    // before it asks isLive; the other hooks use it untested and need `live` to have answered true
    // just before.
    const QPointer<DetailBloc> self(this);
    DetailRelatedSession::Hooks hooks;
    hooks.live = [self, emitter, load] { return self && isLive(self, emitter, load); };
    hooks.current = [self, artistPage] {
        return artistPage ? self->state().artistModules : self->state().extraModules;
    };
    if (artistPage) {
        // On an artist page the modules are the page's content, so publishing them also marks the
        // page loaded and done. On other pages they are an extra beside the rows, and the status
        // is left alone.
        hooks.publish = [self, emitter](QList<ContentModule> modules) {
            emitter(self->state().copyWith({.status = DetailStatus::loaded,
                .artistModules = std::move(modules),
                .done = true}));
        };
        // A fill goes through the event queue instead of the emitter and carries its load, so the
        // handler can tell which load the modules belong to.
        hooks.fill = [self, load](QList<ContentModule> modules) {
            self->add(FillArtistModules{.modules = std::move(modules), .load = load});
        };
    } else {
        hooks.publish = [self, emitter](QList<ContentModule> modules) {
            emitter(self->state().copyWith({.extraModules = std::move(modules)}));
        };
        hooks.fill = [self, load](QList<ContentModule> modules) {
            self->add(FillExtraModules{.modules = std::move(modules), .load = load});
        };
    }
    return std::make_shared<DetailRelatedSession>(std::move(hooks));
}

// Runs in a fixed order: the header record, the related sections, then the rows, by scroll paging
// or as a whole list. An overtaken load returns without a failure, because the page by then
// belongs to another load.
QCoro::Task<std::optional<ErrorValue>> DetailBloc::loadContainer(
    ContentItem start, LoadRef load, Emitter emitter)
{
    ContentRepository &source = repository();
    ContentItem working = start;
    std::optional<ErrorValue> headerFailure;
    if (isContainerKind(start.kind) && !detailIsRadioPage(start)) {
        std::optional<ContentItem> record;
        try {
            QCoro::Task<ContentItem> detail = source.albumDetail(start);
            record = co_await std::move(detail);
        } catch (const std::exception &error) {
            // A missing record does not end the load. The header falls back to the start item, and
            // the failure is kept until the outcome of the rows is known.
            headerFailure = ErrorValue::fromException(error);
        }
        // Another load may have begun during the await. Emitting past this point would write this
        // load's header over the newer one's.
        if (!isLive(this, emitter, load))
            co_return std::nullopt;
        working = withFallbackHeader(record.value_or(start), m_page.routeItem);
        if (record)
            syncTidalMyPlaylistCover(working);
        // The header and its default track order must be in the state before any rows arrive,
        // since applyAlbumTrackSort reads both from there.
        emitter(state().copyWith({.header = working,
            .headerVersion = state().headerVersion + 1,
            .albumTrackSort = albumTrackSortFor(working)}));
    }

    const std::shared_ptr<DetailRelatedSession> related = relatedSession(false, load, emitter);
    // Related sections start listening before the rows are fetched, so they need not wait for
    // them. Other kinds, a mix for example, listen with no watcher.
    if (start.kind == ContentItemKind::album || start.kind == ContentItemKind::playlist) {
        related->listen([&source, working](ContentModulesListener listener) {
            return watchDetailRelatedModules(source, working, std::move(listener));
        });
    } else {
        related->listen({});
    }
    if (!isLive(this, emitter, load))
        co_return std::nullopt;
    // The page counts as loaded before its first row is in; loadingMore tells that the rows are
    // still coming.
    emitter(state().copyWith({.status = DetailStatus::loaded, .loadingMore = true}));

    std::optional<ErrorValue> rowsFailure;
    if (detailUsesScrollPaging(working, m_source, m_providerId)) {
        // With scroll paging only the first page is loaded here. The rest waits for onLoadMore or
        // onLoadAllRemaining.
        const PageOutcome first = co_await emitPage(working, 0, true, load, emitter);
        rowsFailure = first.failure;
        if (first.arrived && isLive(this, emitter, load)) {
            emitCoverFromFirstTrack(load, emitter);
            // Takes the header from the state and not from `working`, because emitPage may just
            // have replaced it with the one that came with the page.
            related->startOther(otherVersionsFor(state().header, start));
            co_await related->done();
            if (!isLive(this, emitter, load))
                co_return std::nullopt;
            co_await fillBugsTotalDuration(load, emitter);
        } else {
            // Reached when the first page failed or the load was overtaken. The session is still
            // told that there are no other versions before done() is awaited.
            revealCover(load, emitter);
            related->startOther(std::nullopt);
            co_await related->done();
        }
    } else {
        rowsFailure = co_await loadWholeRows(start, working, related, load, emitter);
    }
    // A failure is answered only when header and rows both failed. If the record fails but the
    // rows arrive, or the other way round, the page still has something to show and the load
    // counts as a success.
    if (headerFailure && rowsFailure)
        co_return rowsFailure;
    co_return std::nullopt;
}

QCoro::Task<std::optional<ErrorValue>> DetailBloc::loadWholeRows(ContentItem start,
    ContentItem working, std::shared_ptr<DetailRelatedSession> related, LoadRef load,
    Emitter emitter)
{
    // The callbacks run inside fetchAllItems, which this run awaits, and only while it is live.
    const RowsHeard onPage = [this, &emitter, &load, &related, &start](
                                 QList<ContentItem> rows, std::optional<qint64> total) {
        // The rows handed in are the whole list so far, not just the last page, so they replace
        // the items. loadingMore is not touched and stays true until the final emit below.
        if (!isLive(this, emitter, load))
            return;
        DetailState::Patch patch = coverPatch(rows);
        patch.coverPending = false;
        patch.items = applyAlbumTrackSort(rows);
        patch.total = total;
        emitter(state().copyWith(patch));
        // The first page starts the search for other versions, which reads artist and ISRC hints
        // from the rows just emitted. Later pages find it started and leave it alone.
        if (!related->otherStarted())
            related->startOther(otherVersionsFor(state().header, start));
    };
    const HeaderHeard onHeader = [this, &emitter, &load, &working](ContentItem record) {
        if (!isLive(this, emitter, load))
            return;
        // Each header builds on the previous one. fetchAllItems has its own copy of the item, so
        // this changes what is shown, not what the following pages ask for.
        working = withFallbackHeader(record, working);
        emitter(state().copyWith({.header = working, .headerVersion = state().headerVersion + 1}));
    };
    const bool ascending = state().sortAscending;
    const AllItems all
        = co_await fetchAllItems(working, ascending, load, emitter, onPage, onHeader);
    const bool live = isLive(this, emitter, load);
    if (live) {
        // A failure counts as such only if no row came. When two pages arrive and the third fails,
        // the rows of the first two stay, the list is marked done and the answer below is no
        // failure.
        if (all.failure && all.items.isEmpty()) {
            emitter(state().copyWith({.status = DetailStatus::loaded,
                .coverPending = false,
                .items = QList<ContentItem>{},
                .loadingMore = false,
                .done = true,
                .total = all.total}));
        } else {
            DetailState::Patch patch = coverPatch(all.items);
            patch.coverPending = false;
            patch.items = applyAlbumTrackSort(all.items);
            patch.loadingMore = false;
            patch.done = true;
            patch.total = all.total;
            emitter(state().copyWith(patch));
        }
    }
    // No page may have reached onPage, either because the first one failed or because the load was
    // overtaken. The session must still be started before done() is awaited; an overtaken load
    // starts it empty.
    if (!related->otherStarted())
        related->startOther(live ? otherVersionsFor(state().header, start) : std::nullopt);
    co_await related->done();
    if (all.failure && all.items.isEmpty())
        co_return all.failure;
    co_return std::nullopt;
}

// Pages.

QCoro::Task<DetailBloc::SourcePage> DetailBloc::fetchPage(
    ContentItem item, bool ascending, int limit, int offset)
{
    // Fetches one page by one of two routes: a source that sorts pages itself, or the general call
    // with the order written into the request. Nothing is emitted here, and failures are thrown to
    // the caller.
    ContentRepository &source = repository();
    OrviaPlaylistDetailMemory *details = m_services.playlistDetails;
    const bool effective = detailEffectiveAscending(item, ascending);
    if (m_source == DetailSourceKind::OrviaHome || m_source == DetailSourceKind::VideoService) {
        // A source without this interface is no error; it falls through to the general route
        // below.
        if (auto *sorted = source.as<SortedDetailPages>()) {
            QCoro::Task<SortedDetailPage> fetching
                = sorted->sortedDetailPage(item, limit, offset, effective);
            SortedDetailPage page = co_await std::move(fetching);
            co_return SourcePage{.items = std::move(page.items),
                .total = totalOf(page.total),
                .header = std::move(page.header)};
        }
    }
    // The order flag is written into a copy, so the caller's item, often the header on show, does
    // not pick it up. A raw value that is not an object is replaced first, because the flag is
    // stored under a key.
    ContentItem request = item;
    if (!request.raw.is_object())
        request.raw = Json::object();
    request.raw["_trackSortAscending"] = effective;
    QCoro::Task<ContentPage> fetching = source.detailItemsPage(request, limit, offset);
    ContentPage page = co_await std::move(fetching);
    SourcePage answer{.items = std::move(page.items), .total = totalOf(page.total)};
    // A playlist record is looked for only with the first page, after that page has been fetched.
    // It is taken for the original item, not for the request carrying the order flag, and an empty
    // title leaves the item's own in place.
    if (offset == 0 && details) {
        if (const std::optional<Json> record = details->takeOrviaPlaylistDetail(item)) {
            ContentItem header = item;
            if (const QString title = memberText(*record, "title"); !title.isEmpty())
                header.title = title;
            header.raw = orvia_sync_detail::orviaPlaylistHeaderRaw(item.raw, *record);
            answer.header = std::move(header);
        }
    }
    co_return answer;
}

// Loads one page into the state. `reset` starts the list over, otherwise the page is added to the
// rows shown. The outcome has three forms: arrived, failed with a failure, or neither when the
// load was overtaken meanwhile.
QCoro::Task<DetailBloc::PageOutcome> DetailBloc::emitPage(
    ContentItem item, int offset, bool reset, LoadRef load, Emitter emitter)
{
    // Callers that reset have already set loadingMore in their own emit.
    if (!reset)
        emitter(state().copyWith({.loadingMore = true}));
    const int limit = detailPageLimitFor(item, m_source);
    std::optional<SourcePage> page;
    std::optional<ErrorValue> failure;
    try {
        QCoro::Task<SourcePage> fetching
            = fetchPage(withKugouSort(item), state().sortAscending, limit, offset);
        page = co_await std::move(fetching);
    } catch (const std::exception &error) {
        failure = ErrorValue::fromException(error);
    }
    if (!isLive(this, emitter, load))
        co_return PageOutcome{};
    if (!page) {
        // After a failed load-more neither `done` nor nextOffset changes, so the next attempt asks
        // for the same page. A failed reset ends the list, and the page turns to the error status
        // only if it has no rows to show.
        DetailState::Patch patch{.loadingMore = false};
        if (reset && state().items.isEmpty())
            patch.status = DetailStatus::error;
        if (reset)
            patch.done = true;
        emitter(state().copyWith(patch));
        co_return PageOutcome{.failure = failure};
    }
    if (page->header) {
        emitter(state().copyWith({.header = withFallbackHeader(*page->header, item),
            .headerVersion = state().headerVersion + 1}));
    }
    QList<ContentItem> rows = reset ? QList<ContentItem>{} : state().items;
    if (reset)
        load->seenIds.clear();
    // The seen ids live in the load, so a row that slides onto a later page because the list
    // changed at the source is not shown twice.
    const int added = appendUnseen(rows, load->seenIds, page->items);
    // A later page without a usable total keeps the one already known.
    const std::optional<qint64> total
        = page->total && *page->total >= 1 ? page->total : state().total;
    // The next page starts after the size asked for, whatever number of rows came back.
    load->nextOffset = offset + limit;
    // Worked out before the rows are moved away below. With a limit of 50 and a total of 120,
    // offsets 0, 50 and 100 give 50, 100 and 120 rows, then done. If two of them were repeats, 118
    // rows leave the list open, and one more page that adds nothing closes it.
    const bool done = page->items.isEmpty() || added == 0 || (total && rows.size() >= *total);
    emitter(state().copyWith(
        {.items = std::move(rows), .loadingMore = false, .done = done, .total = total}));
    co_return PageOutcome{.arrived = true};
}

// Walks all pages from offset 0 and collects them in its own list with its own set of seen ids;
// the load's seenIds and nextOffset stay as they are. It emits nothing itself, so what is shown
// along the way is up to the callbacks. On a failure the rows gathered so far come back together
// with it.
QCoro::Task<DetailBloc::AllItems> DetailBloc::fetchAllItems(ContentItem item, bool ascending,
    LoadRef load, Emitter emitter, RowsHeard onPage, HeaderHeard onHeader)
{
    AllItems all;
    QSet<QString> seen;
    const int limit = detailPageLimitFor(item, m_source);
    const ContentItem request = withKugouSort(item);
    int offset = 0;
    try {
        for (;;) {
            QCoro::Task<SourcePage> fetching = fetchPage(request, ascending, limit, offset);
            const SourcePage page = co_await std::move(fetching);
            // An overtaken load asks for no further page.
            if (!isLive(this, emitter, load))
                co_return all;
            if (page.header && onHeader)
                onHeader(*page.header);
            if (page.total && *page.total >= 1)
                all.total = page.total;
            const int added = appendUnseen(all.items, seen, page.items);
            offset += limit;
            // Also called for an empty page, so a list without rows is reported once as empty.
            // Callers may pass empty callbacks.
            if (onPage)
                onPage(all.items, all.total);
            if (page.items.isEmpty() || added == 0)
                break;
            if (all.total && all.items.size() >= *all.total)
                break;
            // A short page means the end only while no total is known. With a limit of 50 and a
            // total of 120, a page of 48 rows does not stop the walk, as a source may leave rows
            // out.
            if (!all.total && page.items.size() < limit)
                break;
        }
    } catch (const std::exception &error) {
        all.failure = ErrorValue::fromException(error);
    }
    co_return all;
}

ContentItem DetailBloc::withKugouSort(const ContentItem &item) const
{
    // The order is put only into requests for Kugou playlists. It goes into a copy, so the header
    // in the state never carries the key from here.
    if (m_source != DetailSourceKind::Kugou || item.kind != ContentItemKind::playlist)
        return item;
    ContentItem sorted = item;
    if (!sorted.raw.is_object())
        sorted.raw = Json::object();
    sorted.raw["kugou_algorithm_sort"] = state().kugouAlgorithmSort;
    return sorted;
}

QList<ContentItem> DetailBloc::applyAlbumTrackSort(const QList<ContentItem> &rows) const
{
    // The track order applies to albums of the Music source alone; other lists keep the order in
    // which their source sent them.
    if (state().header.kind != ContentItemKind::album || m_source != DetailSourceKind::Music)
        return rows;
    return sortMusicAlbumTracks(rows, state().albumTrackSort);
}

MusicAlbumTrackSort DetailBloc::albumTrackSortFor(const ContentItem &header) const
{
    if (header.kind == ContentItemKind::album && m_source == DetailSourceKind::Music)
        return musicAlbumTrackSortDefaultFor(header);
    // Elsewhere the order already chosen is kept, so the emit that uses this answer changes
    // nothing.
    return state().albumTrackSort;
}

// Load more, load all remaining, the row orders.

QCoro::Task<> DetailBloc::onLoadMore(DetailLoadMoreEvent event, Emitter emitter)
{
    ResultValue<bool> answer;
    try {
        // With nothing to load, a load already running or a page overtaken on the way, `answer`
        // keeps its initial value, and the reply is completed with that.
        if (!state().done && !state().loadingMore && usesScrollPaging()) {
            const LoadRef load = m_load;
            const PageOutcome outcome
                = co_await emitPage(state().header, load->nextOffset, false, load, emitter);
            if (outcome.failure)
                answer = ResultValue<bool>::fromError(*outcome.failure);
            else if (outcome.arrived)
                answer = ResultValue<bool>::fromSuccess(true);
        }
    } catch (const std::exception &error) {
        Logging::caught(u"[detail] load more failed"_s, error);
        answer = ResultValue<bool>::fromError(ErrorValue::fromException(error));
    }
    safeComplete(event.reply, answer);
}

QCoro::Task<> DetailBloc::onLoadAllRemaining(DetailLoadAllRemainingEvent event, Emitter emitter)
{
    const QPointer<DetailBloc> self(this);
    try {
        if (!state().done && usesScrollPaging()) {
            // Pages are loaded one after another through emitPage, so the view grows with each. A
            // failed page ends the loop, and the caller gets the rows present by then, not the
            // error.
            while (!emitter.isDone() && !state().done) {
                const LoadRef load = m_load;
                const qsizetype count = state().items.size();
                const PageOutcome outcome
                    = co_await emitPage(state().header, load->nextOffset, false, load, emitter);
                if (!outcome.arrived || !isLive(this, emitter, load))
                    break;
                // Keeps the loop finite: a round that left the list no longer must not lead to
                // another one.
                if (!state().done && state().items.size() == count) {
                    emitter(state().copyWith({.done = true}));
                    break;
                }
            }
        } else if (!state().done) {
            // The whole load that runs ends with every row; answered from onStateChanged.
            const Completer<QList<ContentItem>> waiter;
            m_doneWaiters.append(waiter);
            const QList<ContentItem> rows = co_await waiter.future();
            event.reply.safeComplete(rows);
            co_return;
        }
    } catch (const std::exception &error) {
        Logging::caught(u"[detail] load all failed"_s, error);
        if (!event.reply.isCompleted())
            event.reply.completeError(std::current_exception());
        co_return;
    }
    // The awaits may have outlasted the holder; in that case the answer is an empty list.
    event.reply.safeComplete(self ? self->state().items : QList<ContentItem>{});
}

QCoro::Task<> DetailBloc::onSortToggled(DetailSortToggled, Emitter emitter)
{
    const bool ascending = !state().sortAscending;
    // Storing the setting is detached, so the reload neither waits for it nor depends on its
    // success.
    if (m_services.listView)
        detach(m_services.listView->setTrackSortToggle(ascending), u"detail.trackSortToggle"_s);
    // The new load begins before anything is emitted or fetched, so late pages of the previous
    // one, in the old order, fail their isLive check.
    const LoadRef load = beginLoad();
    // The new order must be in the state before emitPage runs, which reads it from there. The old
    // rows stay on show until the first page replaces them.
    emitter(state().copyWith({.loadingMore = true, .sortAscending = ascending}));
    const ContentItem header = state().header;
    try {
        if (usesScrollPaging()) {
            co_await emitPage(header, 0, true, load, emitter);
            emitCoverFromFirstTrack(load, emitter);
            co_return;
        }
        const RowsHeard onPage
            = [this, &emitter, &load](QList<ContentItem> rows, std::optional<qint64> total) {
                  if (!isLive(this, emitter, load))
                      return;
                  DetailState::Patch patch = coverPatch(rows);
                  patch.items = std::move(rows);
                  // The list is still growing, so loadingMore stays set and `done` waits for the
                  // last emit.
                  patch.loadingMore = true;
                  patch.total = total;
                  emitter(state().copyWith(patch));
              };
        const HeaderHeard noHeader;
        const AllItems all
            = co_await fetchAllItems(header, ascending, load, emitter, onPage, noHeader);
        if (!isLive(this, emitter, load))
            co_return;
        // No page got through, so onPage has not replaced anything: the rows shown before the
        // toggle remain and only the loading mark is taken off.
        if (all.failure && all.items.isEmpty()) {
            emitter(state().copyWith({.loadingMore = false}));
            co_return;
        }
        DetailState::Patch patch = coverPatch(all.items);
        patch.items = all.items;
        patch.loadingMore = false;
        patch.done = true;
        patch.total = all.total;
        emitter(state().copyWith(patch));
    } catch (const std::exception &error) {
        Logging::caught(u"[detail] sort change failed"_s, error);
    }
}

QCoro::Task<> DetailBloc::onKugouAlgorithmToggled(DetailKugouAlgorithmToggled, Emitter emitter)
{
    // Flips between 0 and 1; a value other than 0 goes back to 0.
    const int next = state().kugouAlgorithmSort == 0 ? 1 : 0;
    const LoadRef load = beginLoad();
    // withKugouSort reads the flag from the state, so this emit has to come before the fetch.
    emitter(state().copyWith({.loadingMore = true, .kugouAlgorithmSort = next}));
    const ContentItem header = state().header;
    try {
        if (usesScrollPaging()) {
            co_await emitPage(header, 0, true, load, emitter);
            co_return;
        }
        const bool ascending = state().sortAscending;
        // Without callbacks the old rows stay until the full list is in, and are then swapped in a
        // single emit.
        const RowsHeard noRows;
        const HeaderHeard noHeader;
        const AllItems all
            = co_await fetchAllItems(header, ascending, load, emitter, noRows, noHeader);
        if (!isLive(this, emitter, load))
            co_return;
        if (all.failure && all.items.isEmpty()) {
            emitter(state().copyWith({.loadingMore = false}));
            co_return;
        }
        emitter(state().copyWith(
            {.items = all.items, .loadingMore = false, .done = true, .total = all.total}));
    } catch (const std::exception &error) {
        Logging::caught(u"[detail] Kugou order change failed"_s, error);
    }
}

void DetailBloc::onAlbumTrackSortChanged(DetailAlbumTrackSortChanged event, Emitter emitter)
{
    // Sorting works on the rows already held and starts no load; choosing the current order again
    // emits nothing.
    if (event.sort == state().albumTrackSort)
        return;
    emitter(state().copyWith(
        {.items = sortMusicAlbumTracks(state().items, event.sort), .albumTrackSort = event.sort}));
}

// Other versions and the Bugs playlist's length.

std::optional<QCoro::Task<QList<ContentItem>>> DetailBloc::otherVersionsFor(
    const ContentItem &header, const ContentItem &start) const
{
    // The kind is judged by the item the page was opened with, since the header may have been
    // replaced by then. No value means that no search is started at all.
    if (!m_services.albumFinder || start.kind != ContentItemKind::album || detailIsRadioPage(start)
        || m_providerId == u"ZIRUZIRUZ"_s)
        return std::nullopt;
    // Artist name and ISRC come from the rows in the state, so callers emit the rows before they
    // call this.
    const QList<ContentItem> &rows = state().items;
    const AlbumFinderHints hints{.isrc = detailFirstTrackIsrc(rows),
        .titleFilter = detailRelationTitleFilter(header, m_providerId)};
    return m_services.albumFinder->otherVersions(
        detailRelationArtistName(header, rows, m_providerId), header.id, m_providerId, header.title,
        hints);
}

QCoro::Task<> DetailBloc::fillBugsTotalDuration(LoadRef load, Emitter emitter)
{
    // Asks only while rows are still outstanding; a list that is complete after its first page is
    // left alone.
    if (!isLive(this, emitter, load) || state().done || m_source != DetailSourceKind::Bugs)
        co_return;
    const ContentItem header = state().header;
    if (header.kind != ContentItemKind::playlist || detailIsOrviaFlagged(header))
        co_return;
    // A stored length of 0 counts as unknown and is asked for; 1 second or more is kept.
    if (const auto known = detailMetaSecondsFromRaw(presentMember(header.raw, "totalDuration"));
        known && *known >= 1)
        co_return;
    auto *bugs = repository().as<PlaylistDurations>();
    if (!bugs)
        co_return;
    int seconds = 0;
    try {
        QCoro::Task<int> summing = bugs->myAlbumTotalDurationSeconds(header);
        seconds = co_await std::move(summing);
    } catch (const std::exception &error) {
        // The length is an addition to the header, so a failure is logged and the page stays as it
        // is.
        Logging::d(u"[detail] Bugs playlist length failed: "_s + Logging::describe(error));
        co_return;
    }
    if (!isLive(this, emitter, load) || seconds <= 0)
        co_return;
    // Takes the header from the state again, because it may have changed during the await; writing
    // back the earlier copy would undo that.
    ContentItem next = state().header;
    if (!next.raw.is_object())
        next.raw = Json::object();
    next.raw["totalDuration"] = seconds;
    emitter(state().copyWith({.header = next, .headerVersion = state().headerVersion + 1}));
}

} // namespace orvia
