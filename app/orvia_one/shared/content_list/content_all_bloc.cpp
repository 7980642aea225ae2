/*
 * Runs a content list as a bloc: calls from the screen become events, handlers here and in the
 * paging, letter, sorting and edit parts work out a new state, and onStateChanged() mirrors it
 * into the list model. m_generation ties the loads together, since a fetch or refresh raises it
 * and answers carrying an older number are dropped. A growing list takes a path of its own:
 * takeItemsToAppend() moves the items out of the state, and emitAppended() or emitInserted() has
 * to put them back. Callers wait on completers, which fetch and refresh answer with success even
 * when the load failed.
 */
#include "orvia_one/shared/content_list/content_all_bloc.h"

#include "core/busy_completer_run.h"
#include "core/busy_controller.h"
#include "core/detach.h"
#include "models/list_view_store.h"
#include "orvia_one/shared/content_list/content_all_view_rules.h"
#include "orvia_one/shared/content_list/content_list_sorts.h"

#include <QSet>

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Waits for the reply and gives an empty text whatever came of it, so QML learns only that the
// work has ended.
QCoro::Task<QString> toastOf(QCoro::Task<ResultValue<bool>> reply)
{
    try {
        co_await std::move(reply);
    } catch (const std::exception &) { }
    co_return QString();
}

// `Event` with a reply, added to `bloc` under the busy indicator when there is one (shown until
// the reply is answered).
template<typename Event>
QCoro::Task<ResultValue<bool>> addUnderBusy(ContentAllBloc *bloc, BusyController *busy)
{
    if (!busy) {
        const Completer<ResultValue<bool>> reply;
        bloc->add(Event{.reply = reply});
        return reply.future();
    }
    return busyCompleterRun<bool>(
        *busy, [self = QPointer(bloc)](const Completer<ResultValue<bool>> &reply) {
            // If the bloc has gone by the time this runs, no handler is left to answer, so the
            // reply is completed here with an empty result; otherwise the busy indicator would
            // stay up.
            if (self)
                self->add(Event{.reply = reply});
            else
                reply.complete({});
        });
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The base reads `inputs` before it is moved into m_inputs, and the members after that read
// m_inputs, not the emptied argument. This relies on m_inputs being declared ahead of m_fetcher
// and m_providerId.
ContentAllBloc::ContentAllBloc(Inputs inputs, QObject *parent)
    : Bloc(initialState(inputs.source, inputs.listView,
               ContentPageFetcher::defaultPageLimit(inputs.repository, inputs.source)),
        parent)
    , m_inputs(std::move(inputs))
    , m_fetcher({.repository = m_inputs.repository,
          .source = m_inputs.source,
          .homeFallback = m_inputs.homeFallback,
          .firstPages = m_inputs.firstPages})
    , m_providerId(
          m_inputs.providerId.isEmpty() ? m_inputs.repository.providerId() : m_inputs.providerId)
    , m_letters(*this)
    , m_paging(*this)
    , m_sorting(*this)
    , m_edits(*this)
{
    on(&ContentAllBloc::onFetch);
    on(&ContentAllBloc::onRefresh);
    onPart(m_paging, &ContentAllPaging::onLoadMore);
    onPart(m_paging, &ContentAllPaging::onLoadRemaining);
    onPart(m_paging, &ContentAllPaging::onLoadPrevious);
    onPart(m_paging, &ContentAllPaging::onSearchQuery);
    onPart(m_letters, &ContentAllLetterSeek::onSeekLetter);
    onPart(m_letters, &ContentAllLetterSeek::onFillGap);
    on(&ContentAllBloc::onLoading);
    on(&ContentAllBloc::onToastShown);
    on(&ContentAllBloc::onDeferredTotal);
    onPart(m_sorting, &ContentAllSorting::onFavoriteSortChanged);
    onPart(m_sorting, &ContentAllSorting::onMusicAlbumSortChanged);
    onPart(m_sorting, &ContentAllSorting::onQobuzReleaseSortChanged);
    onPart(m_sorting, &ContentAllSorting::onTidalMySortChanged);
    onPart(m_edits, &ContentAllEdits::onDeleteModeToggled);
    onPart(m_edits, &ContentAllEdits::onSelectionToggled);
    onPart(m_edits, &ContentAllEdits::onSelectAllToggled);
    onPart(m_edits, &ContentAllEdits::onFavoriteItemDelete);
    onPart(m_edits, &ContentAllEdits::onDeleteSelected);
    on(&ContentAllBloc::onPlayRequested);
    on(&ContentAllBloc::onPlaylistEdited);
    on(&ContentAllBloc::onPlaylistLiked);
    on(&ContentAllBloc::onFillArtistImages);
    if (m_inputs.artistImages && m_inputs.artistImageFill)
        m_artistFill.emplace(*m_inputs.artistImages, m_providerId);
    // The starting state may already hold a static list or search seeds. It was set in the base
    // constructor, before the model existed, so it is put into the model by hand here.
    m_model.setItems(shownItems(), state().total, m_fetcher.isStreamerLibrary());
    if (m_inputs.events) {
        m_deviceSubscription = subscribeDeviceChanged(*m_inputs.events,
            [self = QPointer(this)](const DeviceChangedEvent &) { return deviceChanged(self); });
        subscribeToChanges();
    }
}

ContentAllBloc::~ContentAllBloc() = default;

// With a filter the positions in the model no longer match those in state().items, which is why
// onStateChanged() takes its insert and append shortcuts only without one.
ContentItemList ContentAllBloc::shownItems() const
{
    if (!m_inputs.shows)
        return state().items;
    ContentItemList shown;
    for (const ContentItem &item : state().items) {
        if (m_inputs.shows(item))
            shown.append(item);
    }
    return shown;
}

void ContentAllBloc::close()
{
    // The subscriptions end before the base closes, so that an announcement does not reach a bloc
    // that is half closed.
    m_deviceSubscription.cancel();
    m_subscriptions.clear();
    Bloc::close();
}

// Called at the start of a load that replaces the list: isStale() and onDeferredTotal() then turn
// away answers that carry the earlier number. The artist image fill starts over along with it.
void ContentAllBloc::bumpGeneration()
{
    ++m_generation;
    if (m_artistFill)
        m_artistFill->reset();
}

// Runs while the base is being built, before the bloc's own members exist, so it must work from
// its arguments alone.
ContentAllState ContentAllBloc::initialState(
    const ContentAllSource &source, const ListViewStore *listView, int pageLimit)
{
    ContentAllState state;
    state.favoriteSortSuffix
        = initialFavoriteSortSuffix(source, listView ? listView->favoriteSortIndex() : 0);
    state.musicAlbumSortIndex = listView ? listView->musicAlbumSortIndex() : 1;
    const int qobuzIndex = listView ? listView->qobuzReleaseSortIndex() : 0;
    // Folds the stored index into 0 or 1, a negative one too: -3 % 2 is -1 in C++, plus 2 makes 1,
    // and 1 % 2 stays 1, while 4 gives 0.
    state.qobuzReleaseSortIndex = ((qobuzIndex % 2) + 2) % 2;
    if (const QString key = source.viewAllKey(); TidalMyCollectionSort::isMyCollectionPath(key)) {
        const TidalMyCollectionSortSlot slot = TidalMyCollectionSort::slotForPath(key);
        state.tidalMyCollectionFilter = listView ? listView->tidalMyCollectionFilter(slot)
                                                 : TidalMyCollectionFilter::initial(slot);
    }
    if (const auto *fixed = source.as<ContentAllStatic>()) {
        // An empty static list keeps the default status here and is marked as loaded only by
        // onFetch().
        if (!fixed->items.isEmpty()) {
            state.status = ContentAllStatus::loaded;
            state.items = fixed->musicAlbumSort ? sortMusicAlbumsByMode(
                              fixed->items, musicAlbumSortModeAt(state.musicAlbumSortIndex))
                                                : fixed->items;
            state.hasReachedMax = true;
        }
        return state;
    }
    const auto *search = source.as<ContentAllSearch>();
    // Seeds that form a page count even when there are none, since an empty first page is a
    // result. A search with neither seeds nor a page stays in its default state until it is
    // fetched.
    if (!search || (search->seeds.isEmpty() && !search->seedsArePage))
        return state;
    state.status = ContentAllStatus::loaded;
    state.items = search->seeds;
    // Seeds that are not a page are shown at once, but with more still loading; the offset is left
    // alone because they do not count as a fetched page.
    if (!search->seedsArePage) {
        state.loadingMore = true;
        return state;
    }
    state.offset = int(search->seeds.size());
    // With a known total, 20 seeds of 20 end the list and 20 of 50 do not. Without one a short
    // page ends it: 20 seeds at a limit of 30 do, 30 do not. The floor of 1 lets an empty page end
    // the list even when the limit is 0.
    state.total = search->total;
    state.hasReachedMax = search->total ? search->seeds.size() >= *search->total
                                        : search->seeds.size() < std::max(pageLimit, 1);
    return state;
}

void ContentAllBloc::onStateChanged(const ContentAllState &previous)
{
    // Taken out at once, so the hint serves this change only. emitGrown() also relies on it: a
    // hint still in place after the emit means that the change never got here.
    const std::optional<Appending> appending = std::exchange(m_appending, std::nullopt);
    const bool itemsChanged = !previous.items.sharesItemsWith(state().items);
    if (itemsChanged) {
        ++m_itemsVersion;
        m_letters.itemsChanged();
        // The key set is kept only when the append brought one that fits the new items; otherwise
        // heldKeys() builds it again when it is next needed.
        m_heldKeys = appending ? appending->keys : std::nullopt;
    }
    if (itemsChanged || previous.total != state().total) {
        const bool sparse = m_fetcher.isStreamerLibrary();
        // The recorded positions count in the unfiltered list, so with a filter the model is given
        // the whole shown list instead. The same happens when the change came without a hint.
        if (appending && appending->inserted && !m_inputs.shows)
            m_model.insertItems(state().items, *appending->inserted, state().total, sparse);
        else if (appending && appending->from >= 0 && !m_inputs.shows)
            m_model.appendItems(state().items, appending->from, state().total, sparse);
        else
            m_model.setItems(shownItems(), state().total, sparse);
    }
    if (previous.selectedIds != state().selectedIds)
        m_model.setSelection(state().selectedIds);
}

ContentItemList ContentAllBloc::takeItemsToAppend(const Emitter &emitter)
{
    // A finished emitter could not put the items back, so the state keeps them and the caller gets
    // a copy.
    if (emitter.isDone())
        return state().items;
    // The model shares the items it shows with the state; both let go, so the list grows in
    // place. The state is replaced by emitAppended() before anything reads it again.
    if (!m_inputs.shows)
        m_model.releaseItems();
    return std::move(const_cast<ContentAllState &>(state()).items);
}

// Built from the whole list on first use and then kept, so that a run of appends need not go
// through all items each time. The reference is good only until the items change, as
// onStateChanged() then replaces or drops the set.
ContentKeySet &ContentAllBloc::heldKeys()
{
    if (!m_heldKeys)
        m_heldKeys = ContentKeySet::of(state().items);
    return *m_heldKeys;
}

// `from` is the index of the first new item in the grown list. `keys`, when given, must cover the
// whole list and not just the new part, because it becomes the held key set.
void ContentAllBloc::emitAppended(
    const Emitter &emitter, ContentAllState next, qsizetype from, std::optional<ContentKeySet> keys)
{
    m_appending = Appending{.from = from, .keys = std::move(keys)};
    emitGrown(emitter, std::move(next));
}

void ContentAllBloc::emitInserted(
    const Emitter &emitter, ContentAllState next, QList<qsizetype> inserted, ContentKeySet keys)
{
    // The -1 keeps onStateChanged() from taking this for an append should the list of positions
    // not apply.
    m_appending = Appending{.from = -1, .keys = std::move(keys), .inserted = std::move(inserted)};
    emitGrown(emitter, std::move(next));
}

void ContentAllBloc::emitGrown(const Emitter &emitter, ContentAllState next)
{
    emitter(std::move(next));
    // An emit that changed nothing left the state as it was; its keys are found afresh.
    if (std::exchange(m_appending, std::nullopt))
        m_heldKeys.reset();
}

// Screen helpers

QCoro::Task<ResultValue<bool>> ContentAllBloc::fetch(bool initial)
{
    // Added ahead of the fetch so that the screen falls back to the reset state before the load
    // begins.
    if (initial)
        add(ContentAllLoadingEvent{});
    const Completer<ResultValue<bool>> reply;
    add(ContentAllFetchEvent{.initial = initial, .reply = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> ContentAllBloc::refresh()
{
    const Completer<ResultValue<bool>> reply;
    add(ContentAllRefreshEvent{.reply = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> ContentAllBloc::loadMore()
{
    return addUnderBusy<ContentAllLoadMoreEvent>(this, m_inputs.busy);
}

QCoro::Task<ResultValue<bool>> ContentAllBloc::deleteSelected()
{
    return addUnderBusy<ContentAllDeleteSelectedEvent>(this, m_inputs.busy);
}

QCoro::Task<ResultValue<bool>> ContentAllBloc::deleteFavoriteItem(ContentItem item)
{
    const Completer<ResultValue<bool>> reply;
    add(ContentAllFavoriteItemDeleteEvent{.item = std::move(item), .reply = reply});
    return reply.future();
}

QCoro::Task<ContentItemList> ContentAllBloc::loadRemaining(
    std::function<void(int, std::optional<int>)> progress)
{
    if (progress)
        progress(count(), state().total);
    QMetaObject::Connection watch;
    if (progress) {
        // Connected before the event is added, so that the first page to arrive is reported too.
        // finishLoadRemaining() cuts the connection again.
        watch = connect(this, &BlocBase::stateChanged, this,
            [this, progress] { progress(count(), state().total); });
    }
    const Completer<ContentItemList> reply;
    add(ContentAllLoadRemainingEvent{.reply = reply});
    return finishLoadRemaining(QPointer(this), reply.future(), std::move(progress), watch);
}

// Takes the bloc as a QPointer because it may be destroyed during the wait; the items are still
// handed over, with their own number as the total.
QCoro::Task<ContentItemList> ContentAllBloc::finishLoadRemaining(QPointer<ContentAllBloc> self,
    QCoro::Task<ContentItemList> answer, std::function<void(int, std::optional<int>)> progress,
    QMetaObject::Connection watch)
{
    std::exception_ptr failure;
    ContentItemList items;
    try {
        items = co_await std::move(answer);
    } catch (...) {
        // Kept aside so that the watch is cut after a failure as well; otherwise later, unrelated
        // state changes would go on calling `progress`.
        failure = std::current_exception();
    }
    QObject::disconnect(watch);
    if (failure)
        std::rethrow_exception(failure);
    // The last report counts the delivered items: 120 items without a known total are reported as
    // 120 of 120.
    if (progress) {
        const std::optional<int> total = self ? self->state().total : std::nullopt;
        progress(int(items.size()), total ? total : std::optional<int>(int(items.size())));
    }
    co_return items;
}

QCoro::Task<std::optional<int>> ContentAllBloc::seekLetter(QString letter, int columns)
{
    const Completer<std::optional<int>> reply;
    add(ContentAllSeekLetterEvent{.letter = std::move(letter), .columns = columns, .reply = reply});
    return reply.future();
}

QCoro::QmlTask ContentAllBloc::blocToFetch(bool initial)
{
    return toastOf(fetch(initial));
}

QmlCall ContentAllBloc::blocToRefresh()
{
    return toastOf(refresh());
}

QCoro::QmlTask ContentAllBloc::blocToLoadMore()
{
    // The answer is passed as a parameter and not captured: the coroutine keeps its parameters in
    // its own frame, while captures would die with the temporary lambda at the first suspension.
    return [](QCoro::Task<ResultValue<bool>> answer) -> QCoro::Task<bool> {
        try {
            const ResultValue<bool> result = co_await std::move(answer);
            co_return result.data.value_or(false);
        } catch (const std::exception &) {
            co_return false;
        }
    }(loadMore());
}

void ContentAllBloc::blocToLoadPrevious(int columns)
{
    add(ContentAllLoadPreviousEvent{.columns = columns});
}

QmlCall ContentAllBloc::blocToSeekLetter(const QString &letter, int columns)
{
    return [](QCoro::Task<std::optional<int>> answer) -> QCoro::Task<int> {
        try {
            const std::optional<int> position = co_await std::move(answer);
            // QML gets a plain number, so -1 stands for a letter without a position as well as for
            // a failed seek.
            co_return position.value_or(-1);
        } catch (const std::exception &) {
            co_return -1;
        }
    }(seekLetter(letter, columns));
}

void ContentAllBloc::blocToFillGap(int firstVisible, int lastVisible, bool scrollingUp)
{
    add(ContentAllFillGapEvent{
        .firstVisible = firstVisible, .lastVisible = lastVisible, .scrollingUp = scrollingUp});
}

void ContentAllBloc::blocToSearch(const QString &query)
{
    add(ContentAllSearchQueryChanged{.query = query});
}

void ContentAllBloc::blocToToastShown()
{
    add(ContentAllToastShownEvent{});
}

void ContentAllBloc::blocToChangeFavoriteSort(const QString &suffix)
{
    changeFavoriteSort(suffix);
}

void ContentAllBloc::blocToToggleDeleteMode()
{
    add(ContentAllDeleteModeToggled{});
}

void ContentAllBloc::blocToToggleSelection(const QString &key)
{
    add(ContentAllSelectionToggled{.key = key});
}

void ContentAllBloc::blocToToggleSelectAll()
{
    add(ContentAllSelectAllToggled{});
}

QCoro::QmlTask ContentAllBloc::blocToDeleteSelected()
{
    return toastOf(deleteSelected());
}

// Shared steps

ContentListSorts ContentAllBloc::sorts() const
{
    return ContentListSorts{.favoriteSortSuffix = state().favoriteSortSuffix,
        .musicAlbumSortIndex = state().musicAlbumSortIndex,
        .qobuzReleaseSortIndex = state().qobuzReleaseSortIndex,
        .tidalMyCollectionFilter = state().tidalMyCollectionFilter};
}

QCoro::Task<ContentAllPage> ContentAllBloc::fetchPage(int offset, int limit) const
{
    // The sorts are read from the state at the moment of the call, so a new sort has to be emitted
    // before its first page is asked for.
    return m_fetcher.fetchPage(offset, limit, sorts());
}

// Only the query and the sort choices outlive a reset; items, total, offset and selection fall
// back to their defaults. A new state field that must survive a reload has to be copied here.
ContentAllState ContentAllBloc::resetState() const
{
    ContentAllState reset;
    reset.query = state().query;
    reset.favoriteSortSuffix = state().favoriteSortSuffix;
    reset.musicAlbumSortIndex = state().musicAlbumSortIndex;
    reset.qobuzReleaseSortIndex = state().qobuzReleaseSortIndex;
    reset.tidalMyCollectionFilter = state().tidalMyCollectionFilter;
    return reset;
}

// An empty answer means that the shown total stays. A known total only grows here: with 50 known,
// 40 and 50 are turned away and 60 is taken, and a total of 0 or less is not used.
std::optional<int> ContentAllBloc::displayTotalForPage(std::optional<int> total) const
{
    if (!total || *total <= 0)
        return std::nullopt;
    if (state().total && *state().total > 0 && *state().total >= *total)
        return std::nullopt;
    return total;
}

// Meant to be asked after a wait, with the generation noted before it; a true answer means that
// the result belongs to an earlier load or can no longer be emitted.
bool ContentAllBloc::isStale(const Emitter &emitter, int generation) const
{
    return emitter.isDone() || generation != m_generation;
}

bool ContentAllBloc::usesClientSearch() const
{
    return contentAllSearchesOnClient(m_inputs.source);
}

void ContentAllBloc::queueDeferredTotal(std::optional<Completer<std::optional<int>>> total)
{
    if (!total)
        return;
    // The generation is noted now, while the count still belongs to the current list; the list may
    // have been loaded anew by the time the count arrives.
    detach(
        awaitDeferredTotal(QPointer(this), *total, m_generation), u"contentList.deferredTotal"_s);
}

QCoro::Task<> ContentAllBloc::awaitDeferredTotal(
    QPointer<ContentAllBloc> self, Completer<std::optional<int>> total, int generation)
{
    std::optional<int> count;
    try {
        count = co_await total.future();
    } catch (const std::exception &) {
        // A count that could not be made leaves the list as it is.
        co_return;
    }
    // The bloc may have been destroyed or closed during the wait, so both are checked before it is
    // touched.
    if (!self || self->isClosed() || !count || *count <= 0)
        co_return;
    // Sent as an event rather than written here, so that the state changes in a handler, where the
    // generation is compared once more.
    self->add(ContentAllDeferredTotalResolved{.total = *count, .generation = generation});
}

QCoro::Task<> ContentAllBloc::deviceChanged(QPointer<ContentAllBloc> self)
{
    if (!self || self->isClosed())
        co_return;
    // Cleared before the fetch is added, so that the new load cannot be served with first pages
    // kept from before the change.
    self->m_fetcher.firstPages().clear();
    if (self->m_inputs.onDeviceChanged)
        self->m_inputs.onDeviceChanged();
    // Tells onFetch() to empty the list although it is loaded; without this the old items would
    // stay on screen during the load.
    self->m_deviceChanged = true;
    self->add(ContentAllFetchEvent{.initial = true});
}

// Handlers

void ContentAllBloc::onLoading(ContentAllLoadingEvent, Emitter emitter)
{
    emitter(resetState());
}

void ContentAllBloc::onToastShown(ContentAllToastShownEvent, Emitter emitter)
{
    emitter(state().copyWith({.clearToast = true}));
}

void ContentAllBloc::onDeferredTotal(ContentAllDeferredTotalResolved event, Emitter emitter)
{
    if (event.generation != m_generation)
        return;
    if (const auto total = displayTotalForPage(event.total))
        emitter(state().copyWith({.total = *total}));
}

QCoro::Task<> ContentAllBloc::onFetch(ContentAllFetchEvent event, Emitter emitter)
{
    // Comes before any wait, so that loads still under way count as stale from here on.
    bumpGeneration();
    bool answered = false;
    if (event.initial) {
        m_letters.clearLetterData();
        const bool deviceChanged = std::exchange(m_deviceChanged, false);
        // A loaded list stays on screen while it is fetched again, and its caller is answered at
        // once instead of waiting for the load. `answered` then keeps the reply from being
        // completed a second time at the end.
        if (deviceChanged || state().items.isEmpty()
            || state().status != ContentAllStatus::loaded) {
            emitter(resetState());
        } else {
            safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
            answered = true;
        }
    }
    try {
        if (m_inputs.source.as<ContentAllStatic>()) {
            emitter(state().copyWith({.status = ContentAllStatus::loaded,
                .items = m_sorting.staticItems(),
                .hasReachedMax = true}));
        } else if (!m_inputs.source.isPaged()) {
            co_await m_paging.loadOnce(emitter, false);
        } else if (event.initial) {
            co_await m_paging.mapLoadPageToState(true, emitter);
        } else {
            // A fetch that is not initial loads the way onRefresh() does, but keeps the letter
            // data and does not set the refreshing mark.
            co_await m_paging.refreshPageToState(emitter);
        }
    } catch (const std::exception &) {
        // Reported by the loads themselves; the reply is answered all the same.
    }
    if (!answered)
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

QCoro::Task<> ContentAllBloc::onRefresh(ContentAllRefreshEvent event, Emitter emitter)
{
    bumpGeneration();
    m_letters.clearLetterData();
    // The items stay in place while the mark is set, unlike in onLoading(), which empties the
    // list.
    emitter(state().copyWith({.refreshing = true}));
    try {
        if (m_inputs.source.as<ContentAllStatic>()) {
            emitter(state().copyWith({.status = ContentAllStatus::loaded,
                .items = m_sorting.staticItems(),
                .refreshing = false,
                .hasReachedMax = true}));
        } else if (!m_inputs.source.isPaged()) {
            co_await m_paging.loadOnce(emitter, true);
        } else {
            co_await m_paging.refreshPageToState(emitter);
        }
    } catch (const std::exception &) { }
    // Success here says only that the refresh has ended, after a failed load too; a caller that
    // needs the outcome has to read the state.
    safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

} // namespace orvia

#include "moc_content_all_bloc.cpp"
