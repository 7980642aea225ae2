// The rows of a detail page: pages, whole lists, load-more, load-all and the row orders.
#include "orvia_one/features/detail/bloc/detail_row_pages.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "models/list_view_store.h"
#include "orvia_one/features/detail/bloc/detail_header_rules.h"
#include "orvia_one/features/detail/bloc/detail_outside_changes.h"
#include "sources/cloud/orvia_sync_detail.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Widens a page's count to the 64-bit total used here; a missing count stays missing rather than
// becoming 0.
std::optional<qint64> totalOf(std::optional<int> total)
{
    return total ? std::optional<qint64>(*total) : std::nullopt;
}

// Appends the rows whose ids `seen` does not hold yet; answers how many.
int appendUnseen(QList<ContentItem> &rows, QSet<QString> &seen, const QList<ContentItem> &page)
{
    int added = 0;
    for (const ContentItem &row : page) {
        // Ids are recorded row by row, so a repeat within one page is dropped as well: a page of
        // a, b, a appends two rows and answers 2.
        if (seen.contains(row.id))
            continue;
        seen.insert(row.id);
        rows.append(row);
        ++added;
    }
    return added;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DetailRowPages::DetailRowPages(DetailBloc &bloc) : DetailBlocPart(bloc)
{ }

void DetailRowPages::answerWaiters(const QList<ContentItem> &rows)
{
    if (m_doneWaiters.isEmpty())
        return;
    // The member is emptied before the first waiter is completed, so one added meanwhile stays
    // queued for the next call instead of changing the list under the loop.
    const QList<Completer<QList<ContentItem>>> waiting = std::exchange(m_doneWaiters, {});
    for (const auto &waiter : waiting)
        waiter.safeComplete(rows);
}

// Pages.

QCoro::Task<DetailRowPages::SourcePage> DetailRowPages::fetchPage(
    ContentItem item, bool ascending, int limit, int offset)
{
    ContentRepository &source = m_bloc.repository();
    OrviaPlaylistDetailMemory *details = m_bloc.m_services.playlistDetails;
    const bool effective = detailEffectiveAscending(item, ascending);
    // The order reaches a source in one of two ways. One that offers SortedDetailPages takes it as
    // an argument and can return a header with its page; the rest, including sources of these two
    // kinds without that interface, get it as a member of the request's raw data.
    if (m_bloc.m_source == DetailSourceKind::OrviaHome
        || m_bloc.m_source == DetailSourceKind::VideoService) {
        if (auto *sorted = source.as<SortedDetailPages>()) {
            QCoro::Task<SortedDetailPage> fetching
                = sorted->sortedDetailPage(item, limit, offset, effective);
            SortedDetailPage page = co_await std::move(fetching);
            co_return SourcePage{.items = std::move(page.items),
                .total = totalOf(page.total),
                .header = std::move(page.header)};
        }
    }
    // Works on a copy because `item` is used again below: the header is built from its raw data,
    // which must not pick up the sort member.
    ContentItem request = item;
    if (!request.raw.is_object())
        request.raw = Json::object();
    request.raw["_trackSortAscending"] = effective;
    QCoro::Task<ContentPage> fetching = source.detailItemsPage(request, limit, offset);
    ContentPage page = co_await std::move(fetching);
    SourcePage answer{.items = std::move(page.items), .total = totalOf(page.total)};
    // Only the first page brings a header this way. An empty title in the record keeps the title
    // the item already has.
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

// The outcome has three forms: arrived, once the rows are in the state; a failure; or neither,
// when the load was overtaken during the wait and its answer was dropped.
QCoro::Task<DetailRowPages::PageOutcome> DetailRowPages::emitPage(
    ContentItem item, int offset, bool reset, LoadRef load, Emitter emitter)
{
    // On a reset nothing is emitted here; onSortToggled and onKugouAlgorithmToggled raise the flag
    // themselves, together with the new order.
    if (!reset)
        emitter(state().copyWith({.loadingMore = true}));
    const int limit = detailPageLimitFor(item, m_bloc.m_source);
    std::optional<SourcePage> page;
    std::optional<ErrorValue> failure;
    try {
        QCoro::Task<SourcePage> fetching
            = fetchPage(withKugouSort(item), state().sortAscending, limit, offset);
        page = co_await std::move(fetching);
    } catch (const std::exception &error) {
        failure = ErrorValue::fromException(error);
    }
    // From here on the state belongs to another load, so not even loadingMore is cleared: that
    // would end the newer load's indicator.
    if (!DetailBloc::isLive(emitter, load))
        co_return PageOutcome{};
    if (!page) {
        // A failed reset shows the error status only when there are no rows to keep, and it ends
        // paging. A failed further page leaves `done` and nextOffset alone, so the next load-more
        // asks for the same page again.
        DetailState::Patch patch{.loadingMore = false};
        if (reset && state().items.isEmpty())
            patch.status = DetailStatus::error;
        if (reset)
            patch.done = true;
        emitter(state().copyWith(patch));
        co_return PageOutcome{.failure = failure};
    }
    if (page->header) {
        emitter(
            state().copyWith({.header = m_bloc.m_changes->withFallbackHeader(*page->header, item),
                .headerVersion = state().headerVersion + 1}));
    }
    QList<ContentItem> rows = reset ? QList<ContentItem>{} : state().items;
    // With the old ids kept, a reload in another order would drop each row that was shown before
    // as already seen.
    if (reset)
        load->seenIds.clear();
    // The emitted list and seenIds grow together; the ids stay with the load so that the next page
    // is checked against all rows before it.
    const int added = appendUnseen(rows, load->seenIds, page->items);
    // A missing total or one below 1 does not replace a known one: if the state holds 120 and the
    // page says 0, the total stays 120.
    const std::optional<qint64> total
        = page->total && *page->total >= 1 ? page->total : state().total;
    // The next page starts after the size asked for, whatever number of rows came back.
    load->nextOffset = offset + limit;
    // With a total of 120, 100 rows leave the page open and 120 end it. The `added` test stops a
    // source that answers the same rows at each offset. A short page alone does not end paging
    // here.
    const bool done = page->items.isEmpty() || added == 0 || (total && rows.size() >= *total);
    emitter(state().copyWith(
        {.items = std::move(rows), .loadingMore = false, .done = done, .total = total}));
    co_return PageOutcome{.arrived = true};
}

// Gathers the whole list without emitting; progress goes out through the two callbacks, and either
// may be empty. A failure is returned beside the rows fetched before it. An overtaken load returns
// its partial rows with no failure, so callers must test isLive before using the answer.
QCoro::Task<DetailRowPages::AllItems> DetailRowPages::fetchAllItems(ContentItem item,
    bool ascending, LoadRef load, Emitter emitter, RowsHeard onPage, HeaderHeard onHeader)
{
    AllItems all;
    QSet<QString> seen;
    const int limit = detailPageLimitFor(item, m_bloc.m_source);
    const ContentItem request = withKugouSort(item);
    int offset = 0;
    try {
        for (;;) {
            QCoro::Task<SourcePage> fetching = fetchPage(request, ascending, limit, offset);
            const SourcePage page = co_await std::move(fetching);
            // An overtaken load asks for no further page.
            if (!DetailBloc::isLive(emitter, load))
                co_return all;
            if (page.header && onHeader)
                onHeader(*page.header);
            if (page.total && *page.total >= 1)
                all.total = page.total;
            const int added = appendUnseen(all.items, seen, page.items);
            offset += limit;
            // The listener gets all rows so far, not just the new page, so it can put them in the
            // state as they are.
            if (onPage)
                onPage(all.items, all.total);
            if (page.items.isEmpty() || added == 0)
                break;
            if (all.total && all.items.size() >= *all.total)
                break;
            // A short page counts as the last only when no total is known: with a limit of 100, 40
            // rows end the loop. If the total is 250, a first page of 90 rows is still followed by
            // a request at offset 100.
            if (!all.total && page.items.size() < limit)
                break;
        }
    } catch (const std::exception &error) {
        all.failure = ErrorValue::fromException(error);
    }
    co_return all;
}

// Passes the chosen order along in a copy's raw data; other sources and kinds get the item
// unchanged.
ContentItem DetailRowPages::withKugouSort(const ContentItem &item) const
{
    if (m_bloc.m_source != DetailSourceKind::Kugou || item.kind != ContentItemKind::playlist)
        return item;
    ContentItem sorted = item;
    if (!sorted.raw.is_object())
        sorted.raw = Json::object();
    sorted.raw["kugou_algorithm_sort"] = state().kugouAlgorithmSort;
    return sorted;
}

QList<ContentItem> DetailRowPages::applyAlbumTrackSort(const QList<ContentItem> &rows) const
{
    if (state().header.kind != ContentItemKind::album || m_bloc.m_source != DetailSourceKind::Music)
        return rows;
    return sortMusicAlbumTracks(rows, state().albumTrackSort);
}

// A Music album takes the default order its header calls for; any other page keeps the order in
// the state.
MusicAlbumTrackSort DetailRowPages::albumTrackSortFor(const ContentItem &header) const
{
    if (header.kind == ContentItemKind::album && m_bloc.m_source == DetailSourceKind::Music)
        return musicAlbumTrackSortDefaultFor(header);
    return state().albumTrackSort;
}

// Load more, load all remaining, the row orders.

QCoro::Task<> DetailRowPages::onLoadMore(DetailLoadMoreEvent event, Emitter emitter)
{
    // Keeps its default value when there is nothing to load or the load was overtaken. The reply
    // is completed in those cases too, so the sender is not left waiting.
    ResultValue<bool> answer;
    try {
        // The loadingMore test keeps two requests from asking for the same nextOffset, since that
        // moves on only once a page has arrived.
        if (!state().done && !state().loadingMore && m_bloc.usesScrollPaging()) {
            const LoadRef load = m_bloc.m_load;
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

QCoro::Task<> DetailRowPages::onLoadAllRemaining(DetailLoadAllRemainingEvent event, Emitter emitter)
{
    const QPointer<DetailBloc> self(&m_bloc);
    try {
        if (!state().done && m_bloc.usesScrollPaging()) {
            while (!emitter.isDone() && !state().done) {
                const LoadRef load = m_bloc.m_load;
                const qsizetype count = state().items.size();
                const PageOutcome outcome
                    = co_await emitPage(state().header, load->nextOffset, false, load, emitter);
                // A failed page ends the loop without an error; the reply then carries the rows
                // reached so far.
                if (!outcome.arrived || !DetailBloc::isLive(emitter, load))
                    break;
                // Ends the loop if a turn leaves the row count unchanged, so it cannot go round
                // without progress.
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
    // After the waits the bloc may be gone; the guarded pointer then gives an empty list.
    event.reply.safeComplete(self ? self->state().items : QList<ContentItem>{});
}

QCoro::Task<> DetailRowPages::onSortToggled(DetailSortToggled, Emitter emitter)
{
    const bool ascending = !state().sortAscending;
    if (m_bloc.m_services.listView)
        detach(
            m_bloc.m_services.listView->setTrackSortToggle(ascending), u"detail.trackSortToggle"_s);
    // The new load begins before anything is fetched, so that pages still under way in the old
    // order fail their isLive test and are dropped.
    const LoadRef load = m_bloc.beginLoad();
    emitter(state().copyWith({.loadingMore = true, .sortAscending = ascending}));
    const ContentItem header = state().header;
    try {
        if (m_bloc.usesScrollPaging()) {
            // The old rows stay visible until the first page in the new order arrives and replaces
            // them.
            co_await emitPage(header, 0, true, load, emitter);
            if (DetailBloc::isLive(emitter, load))
                m_bloc.m_changes->emitCoverFromFirstTrack(load, emitter);
            co_return;
        }
        // Captures the emitter and load by reference, which holds because this coroutine awaits
        // fetchAllItems to its end and keeps both alive meanwhile.
        const RowsHeard onPage
            = [this, &emitter, &load](QList<ContentItem> rows, std::optional<qint64> total) {
                  if (!DetailBloc::isLive(emitter, load))
                      return;
                  // Each page replaces the shown rows with those gathered so far, so a list of 300
                  // may shrink to 100 and grow again while loadingMore stays on.
                  DetailState::Patch patch = m_bloc.m_changes->coverPatch(rows);
                  patch.items = std::move(rows);
                  patch.loadingMore = true;
                  patch.total = total;
                  emitter(state().copyWith(patch));
              };
        const HeaderHeard noHeader;
        const AllItems all
            = co_await fetchAllItems(header, ascending, load, emitter, onPage, noHeader);
        if (!DetailBloc::isLive(emitter, load))
            co_return;
        // With nothing fetched, the previous rows stay and only the loading flag is cleared.
        if (all.failure && all.items.isEmpty()) {
            emitter(state().copyWith({.loadingMore = false}));
            co_return;
        }
        // A failure after some rows arrived ends up here too: if the third page of 100 fails, the
        // 200 rows before it are shown and the list counts as done.
        DetailState::Patch patch = m_bloc.m_changes->coverPatch(all.items);
        patch.items = all.items;
        patch.loadingMore = false;
        patch.done = true;
        patch.total = all.total;
        emitter(state().copyWith(patch));
    } catch (const std::exception &error) {
        Logging::caught(u"[detail] sort change failed"_s, error);
    }
}

QCoro::Task<> DetailRowPages::onKugouAlgorithmToggled(DetailKugouAlgorithmToggled, Emitter emitter)
{
    const int next = state().kugouAlgorithmSort == 0 ? 1 : 0;
    const LoadRef load = m_bloc.beginLoad();
    // The new value must be in the state before the fetch, because withKugouSort reads it from
    // there.
    emitter(state().copyWith({.loadingMore = true, .kugouAlgorithmSort = next}));
    const ContentItem header = state().header;
    try {
        if (m_bloc.usesScrollPaging()) {
            co_await emitPage(header, 0, true, load, emitter);
            co_return;
        }
        const bool ascending = state().sortAscending;
        // Without listeners, the old rows stay until the whole list is in and are then replaced at
        // once, unlike in onSortToggled.
        const RowsHeard noRows;
        const HeaderHeard noHeader;
        const AllItems all
            = co_await fetchAllItems(header, ascending, load, emitter, noRows, noHeader);
        if (!DetailBloc::isLive(emitter, load))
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

void DetailRowPages::onAlbumTrackSortChanged(DetailAlbumTrackSortChanged event, Emitter emitter)
{
    if (event.sort == state().albumTrackSort)
        return;
    // Reorders the rows already held, with no request and no new load, so a load under way is not
    // overtaken. Rows and order go out in one emit and cannot disagree.
    emitter(state().copyWith(
        {.items = sortMusicAlbumTracks(state().items, event.sort), .albumTrackSort = event.sort}));
}

} // namespace orvia
