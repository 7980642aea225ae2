#pragma once

#include "core/bloc.h"
#include "orvia_one/shared/content_list/content_all_events.h"
#include "orvia_one/shared/content_list/content_all_state.h"

#include <QCoroTask>
#include <QList>

#include <exception>
#include <optional>

namespace orvia {

class ContentAllBloc;
struct ContentAllSearch;

// The page loads of a content list and how each page merges into its items: the first page (or
// the search seeds that stand for it), load more, load previous, load remaining, the window
// reloaded in place, and the one-shot sources loaded whole. A part of ContentAllBloc, which owns
// it and hands it the paging events.
class ContentAllPaging
{
public:
    using Emitter = Bloc<ContentAllState>::Emitter;

    explicit ContentAllPaging(ContentAllBloc &list) : m_list(list) { }

    // A page asked for while the one before it is still being taken in.
    struct PageAhead
    {
        int offset = 0;
        int limit = 0;
        int generation = 0;
        QCoro::Task<ContentAllPage> page;
    };

    // The page at the window's end (or the first page when `initial`) merged into the list.
    // With `ahead`, the page asked for ahead is taken when it is this one, and the next page is
    // asked for there as soon as this one has come, so that the streamer and the network answer
    // it while this one is read.
    QCoro::Task<> mapLoadPageToState(
        bool initial, Emitter emitter, std::optional<PageAhead> *ahead = nullptr);
    // The window reloaded from index 0 as far as it reached, replacing the items in one step.
    QCoro::Task<> refreshPageToState(Emitter emitter);
    // A one-shot source loaded whole; with `refresh` an answer of an older load is dropped.
    QCoro::Task<> loadOnce(Emitter emitter, bool refresh);

    QCoro::Task<> onLoadMore(ContentAllLoadMoreEvent event, Emitter emitter);
    QCoro::Task<> onLoadRemaining(ContentAllLoadRemainingEvent event, Emitter emitter);
    QCoro::Task<> onLoadPrevious(ContentAllLoadPreviousEvent event, Emitter emitter);
    QCoro::Task<> onSearchQuery(ContentAllSearchQueryChanged event, Emitter emitter);

private:
    Q_DISABLE_COPY_MOVE(ContentAllPaging)

    // The states a load of a page ends in: the seeds that are the whole first page, the seeds
    // where the first page came back empty, the page added, or the failure.
    struct PageRequest
    {
        bool initial = false;
        bool recent = false;
        int offset = 0;
        int limit = 0;
    };
    // The page after `page` (asked at `offset`, `limit`) asked for now, unless the list ends
    // with it.
    std::optional<PageAhead> askAhead(
        const ContentAllPage &page, int offset, int limit, int generation);
    void emitSeedPage(const ContentAllSearch &search, const Emitter &emitter);
    void emitSeedsForEmptyPage(const ContentAllPage &page, const Emitter &emitter);
    // `held`: the page's items as the list holds them; `pageItems` the same, as they came.
    void emitPage(const ContentAllPage &page, const ContentItemList &held,
        const QList<ContentItem> &pageItems, PageRequest request, const Emitter &emitter);
    void emitLoadFailed(
        const std::exception_ptr &failure, bool initial, bool isSearch, const Emitter &emitter);
    QCoro::Task<QList<ContentItem>> loadOnceItems();
    // The search seeds as the list shows them: typed, de-duplicated, with the artist pictures.
    [[nodiscard]] QList<ContentItem> preparedSeeds() const;

    ContentAllBloc &m_list;
};

} // namespace orvia
