#include "orvia_one/shared/content_list/content_all_bloc.h"

#include "core/busy_completer_run.h"
#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/list_view_store.h"
#include "orvia_one/core/util/playlist_search_rate_limit.h"
#include "orvia_one/shared/content_list/content_all_view_rules.h"
#include "orvia_one/shared/content_list/content_list_sorts.h"
#include "orvia_one/shared/content_list/content_page_rules.h"
#include "sources/apple_music/apple_music_content_interceptor.h"
#include "sources/cloud/orvia_home_interceptor.h"
#include "sources/qobuz/qobuz_content_interceptor.h"
#include "sources/tidal/tidal_content_interceptor.h"

#include <QSet>

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QSet<QString> selectionKeysOf(const QList<ContentItem> &items)
{
    QSet<QString> keys;
    keys.reserve(items.size());
    for (const ContentItem &item : items)
        keys.insert(contentSelectionKey(item));
    return keys;
}

// Appends the page's items to `list`: all of them for a recent-playback list, else those whose
// selection key `keys` does not hold yet. Answers how many were appended.
int appendPage(
    QList<ContentItem> &list, QSet<QString> &keys, const QList<ContentItem> &page, bool recent)
{
    int added = 0;
    for (const ContentItem &item : page) {
        if (!recent) {
            const QString key = contentSelectionKey(item);
            if (keys.contains(key))
                continue;
            keys.insert(key);
        }
        list.append(item);
        ++added;
    }
    return added;
}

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
            if (self)
                self->add(Event{.reply = reply});
            else
                reply.complete({});
        });
}

QCoro::Task<QString> noToast()
{
    co_return QString();
}

QCoro::Task<QString> removedFavoriteToast(QCoro::Task<ResultValue<bool>> reply)
{
    try {
        const ResultValue<bool> result = co_await std::move(reply);
        co_return contentAllFavoriteDeleteToast(result);
    } catch (const std::exception &) { }
    co_return QString();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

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
{
    on(&ContentAllBloc::onFetch);
    on(&ContentAllBloc::onRefresh);
    on(&ContentAllBloc::onLoadMore);
    on(&ContentAllBloc::onLoadRemaining);
    on(&ContentAllBloc::onLoadPrevious);
    on(&ContentAllBloc::onSearchQuery);
    on(&ContentAllBloc::onSeekLetter);
    on(&ContentAllBloc::onFillGap);
    on(&ContentAllBloc::onLoading);
    on(&ContentAllBloc::onToastShown);
    on(&ContentAllBloc::onDeferredTotal);
    on(&ContentAllBloc::onFavoriteSortChanged);
    on(&ContentAllBloc::onMusicAlbumSortChanged);
    on(&ContentAllBloc::onQobuzReleaseSortChanged);
    on(&ContentAllBloc::onTidalMySortChanged);
    on(&ContentAllBloc::onDeleteModeToggled);
    on(&ContentAllBloc::onSelectionToggled);
    on(&ContentAllBloc::onSelectAllToggled);
    on(&ContentAllBloc::onFavoriteItemDelete);
    on(&ContentAllBloc::onDeleteSelected);
    on(&ContentAllBloc::onPlayRequested);
    on(&ContentAllBloc::onPlaylistEdited);
    on(&ContentAllBloc::onPlaylistLiked);
    on(&ContentAllBloc::onFillArtistImages);
    if (m_inputs.artistImages && m_inputs.artistImageFill)
        m_artistFill.emplace(*m_inputs.artistImages, m_providerId);
    m_model.setItems(shownItems(), state().total, m_fetcher.isStreamerLibrary());
    if (m_inputs.events) {
        m_deviceSubscription = subscribeDeviceChanged(*m_inputs.events,
            [self = QPointer(this)](const DeviceChangedEvent &) { return deviceChanged(self); });
        subscribeToChanges();
    }
}

ContentAllBloc::~ContentAllBloc() = default;

QList<ContentItem> ContentAllBloc::shownItems() const
{
    if (!m_inputs.shows)
        return state().items;
    QList<ContentItem> shown;
    for (const ContentItem &item : state().items) {
        if (m_inputs.shows(item))
            shown.append(item);
    }
    return shown;
}

void ContentAllBloc::close()
{
    m_deviceSubscription.cancel();
    m_subscriptions.clear();
    Bloc::close();
}

void ContentAllBloc::bumpGeneration()
{
    ++m_generation;
    if (m_artistFill)
        m_artistFill->reset();
}

ContentAllState ContentAllBloc::initialState(
    const ContentAllSource &source, const ListViewStore *listView, int pageLimit)
{
    ContentAllState state;
    state.favoriteSortSuffix
        = initialFavoriteSortSuffix(source, listView ? listView->favoriteSortIndex() : 0);
    state.musicAlbumSortIndex = listView ? listView->musicAlbumSortIndex() : 1;
    const int qobuzIndex = listView ? listView->qobuzReleaseSortIndex() : 0;
    state.qobuzReleaseSortIndex = ((qobuzIndex % 2) + 2) % 2;
    if (const QString key = source.viewAllKey(); TidalMyCollectionSort::isMyCollectionPath(key)) {
        const TidalMyCollectionSortSlot slot = TidalMyCollectionSort::slotForPath(key);
        state.tidalMyCollectionFilter = listView ? listView->tidalMyCollectionFilter(slot)
                                                 : TidalMyCollectionFilter::initial(slot);
    }
    if (const auto *fixed = source.as<ContentAllStatic>()) {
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
    if (!search || (search->seeds.isEmpty() && !search->seedsArePage))
        return state;
    state.status = ContentAllStatus::loaded;
    state.items = search->seeds;
    if (!search->seedsArePage) {
        state.loadingMore = true;
        return state;
    }
    state.offset = int(search->seeds.size());
    state.total = search->total;
    state.hasReachedMax = search->total ? search->seeds.size() >= *search->total
                                        : search->seeds.size() < std::max(pageLimit, 1);
    return state;
}

void ContentAllBloc::onStateChanged(const ContentAllState &previous)
{
    if (previous.items.constData() != state().items.constData()
        || previous.items.size() != state().items.size() || previous.total != state().total)
        m_model.setItems(shownItems(), state().total, m_fetcher.isStreamerLibrary());
    if (previous.selectedIds != state().selectedIds)
        m_model.setSelection(state().selectedIds);
}

// Screen helpers

QCoro::Task<ResultValue<bool>> ContentAllBloc::fetch(bool initial)
{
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

QCoro::Task<QList<ContentItem>> ContentAllBloc::loadRemaining(
    std::function<void(int, std::optional<int>)> progress)
{
    if (progress)
        progress(count(), state().total);
    QMetaObject::Connection watch;
    if (progress) {
        watch = connect(this, &BlocBase::stateChanged, this,
            [this, progress] { progress(count(), state().total); });
    }
    const Completer<QList<ContentItem>> reply;
    add(ContentAllLoadRemainingEvent{.reply = reply});
    return finishLoadRemaining(QPointer(this), reply.future(), std::move(progress), watch);
}

QCoro::Task<QList<ContentItem>> ContentAllBloc::finishLoadRemaining(QPointer<ContentAllBloc> self,
    QCoro::Task<QList<ContentItem>> answer, std::function<void(int, std::optional<int>)> progress,
    QMetaObject::Connection watch)
{
    std::exception_ptr failure;
    QList<ContentItem> items;
    try {
        items = co_await std::move(answer);
    } catch (...) {
        failure = std::current_exception();
    }
    QObject::disconnect(watch);
    if (failure)
        std::rethrow_exception(failure);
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

QCoro::QmlTask ContentAllBloc::blocToRefresh()
{
    return toastOf(refresh());
}

QCoro::QmlTask ContentAllBloc::blocToLoadMore()
{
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

QCoro::QmlTask ContentAllBloc::blocToSeekLetter(const QString &letter, int columns)
{
    return [](QCoro::Task<std::optional<int>> answer) -> QCoro::Task<int> {
        try {
            const std::optional<int> position = co_await std::move(answer);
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

void ContentAllBloc::blocToChangeMusicAlbumSort(int index)
{
    changeMusicAlbumSort(index);
}

void ContentAllBloc::blocToCycleQobuzReleaseSort()
{
    cycleQobuzReleaseSort();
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

QCoro::QmlTask ContentAllBloc::blocToDeleteFavoriteItem(const QVariant &item)
{
    if (!item.canConvert<ContentItem>())
        return noToast();
    return removedFavoriteToast(deleteFavoriteItem(item.value<ContentItem>()));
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
    return m_fetcher.fetchPage(offset, limit, sorts());
}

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

QList<ContentItem> ContentAllBloc::preparedSeeds() const
{
    const auto *search = m_inputs.source.as<ContentAllSearch>();
    if (!search)
        return {};
    return withImageOverrides(contentDeduplicated(m_fetcher.applyViewAllType(search->seeds)));
}

std::optional<int> ContentAllBloc::displayTotalForPage(std::optional<int> total) const
{
    if (!total || *total <= 0)
        return std::nullopt;
    if (state().total && *state().total > 0 && *state().total >= *total)
        return std::nullopt;
    return total;
}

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
    if (!self || self->isClosed() || !count || *count <= 0)
        co_return;
    self->add(ContentAllDeferredTotalResolved{.total = *count, .generation = generation});
}

QCoro::Task<> ContentAllBloc::deviceChanged(QPointer<ContentAllBloc> self)
{
    if (!self || self->isClosed())
        co_return;
    self->m_fetcher.firstPages().clear();
    if (self->m_inputs.onDeviceChanged)
        self->m_inputs.onDeviceChanged();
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
    bumpGeneration();
    bool answered = false;
    if (event.initial) {
        clearLetterData();
        const bool deviceChanged = std::exchange(m_deviceChanged, false);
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
                .items = staticItems(),
                .hasReachedMax = true}));
        } else if (!m_inputs.source.isPaged()) {
            co_await loadOnce(emitter, false);
        } else if (event.initial) {
            co_await mapLoadPageToState(true, emitter);
        } else {
            co_await refreshPageToState(emitter);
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
    clearLetterData();
    emitter(state().copyWith({.refreshing = true}));
    try {
        if (m_inputs.source.as<ContentAllStatic>()) {
            emitter(state().copyWith({.status = ContentAllStatus::loaded,
                .items = staticItems(),
                .refreshing = false,
                .hasReachedMax = true}));
        } else if (!m_inputs.source.isPaged()) {
            co_await loadOnce(emitter, true);
        } else {
            co_await refreshPageToState(emitter);
        }
    } catch (const std::exception &) { }
    safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

QCoro::Task<> ContentAllBloc::onLoadMore(ContentAllLoadMoreEvent event, Emitter emitter)
{
    if (!m_inputs.source.isPaged() || state().hasReachedMax || state().loadingMore) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    const OneRequestGate::Hold hold = co_await m_gate.acquire();
    if (emitter.isDone() || state().hasReachedMax || state().loadingMore) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    co_await mapLoadPageToState(false, emitter);
    safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
}

QCoro::Task<> ContentAllBloc::onLoadRemaining(ContentAllLoadRemainingEvent event, Emitter emitter)
{
    std::exception_ptr failure;
    QList<ContentItem> held = state().items;
    try {
        while (m_inputs.source.isPaged() && !emitter.isDone()) {
            const OneRequestGate::Hold hold = co_await m_gate.acquire();
            if (emitter.isDone() || state().hasReachedMax)
                break;
            const qsizetype before = state().items.size();
            co_await mapLoadPageToState(false, emitter);
            if (emitter.isDone())
                break;
            held = state().items;
            if (state().items.size() <= before)
                break;
        }
        if (!emitter.isDone())
            held = state().items;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!event.reply)
        co_return;
    if (failure)
        event.reply->completeError(failure);
    else
        event.reply->safeComplete(held);
}

QCoro::Task<> ContentAllBloc::onLoadPrevious(ContentAllLoadPreviousEvent event, Emitter emitter)
{
    const int startOffset = state().startOffset;
    if (startOffset <= 0 || state().loadingPrevious)
        co_return;
    const int columns = std::max(event.columns, 1);
    int count = std::min(m_fetcher.pageLimit(), startOffset);
    if (count < startOffset)
        count -= count % columns;
    if (count <= 0)
        count = startOffset;
    const int generation = m_generation;
    emitter(state().copyWith({.loadingPrevious = true}));
    try {
        const ContentAllPage page = co_await fetchPage(startOffset - count, count);
        if (emitter.isDone() || isStale(emitter, generation))
            co_return;
        const QSet<QString> held = selectionKeysOf(state().items);
        QList<ContentItem> list;
        for (const ContentItem &item : m_fetcher.applyViewAllType(page.items)) {
            if (!held.contains(contentSelectionKey(item)))
                list.append(item);
        }
        const QList<ContentItem> added = list;
        list.append(state().items);
        emitter(state().copyWith(
            {.items = list, .startOffset = startOffset - count, .loadingPrevious = false}));
        queueFillArtistImages(added);
    } catch (const std::exception &) {
        if (!emitter.isDone())
            emitter(state().copyWith({.loadingPrevious = false}));
    }
}

QCoro::Task<> ContentAllBloc::onSearchQuery(ContentAllSearchQueryChanged event, Emitter emitter)
{
    emitter(state().copyWith({.query = event.query}));
    if (event.query.trimmed().isEmpty() || !usesClientSearch() || !m_inputs.source.isPaged())
        co_return;
    while (!emitter.isDone() && !state().hasReachedMax && !state().loadingMore) {
        const qsizetype before = state().items.size();
        co_await mapLoadPageToState(false, emitter);
        if (emitter.isDone() || state().items.size() <= before)
            break;
    }
}

// Loads

QCoro::Task<> ContentAllBloc::mapLoadPageToState(bool initial, Emitter emitter)
{
    const int generation = m_generation;
    const int offset = initial ? 0 : state().offset;
    const auto *search = m_inputs.source.as<ContentAllSearch>();
    const bool isSearch = search != nullptr;
    const bool hasSeeds = search && !search->seeds.isEmpty();
    const bool recent = m_inputs.source.isRecentList();

    if (initial && search && search->seedsArePage) {
        emitSeedPage(*search, emitter);
        co_return;
    }
    if (initial && hasSeeds && state().items.isEmpty())
        emitter(state().copyWith(
            {.status = ContentAllStatus::loaded, .items = preparedSeeds(), .loadingMore = true}));
    else if (!initial)
        emitter(state().copyWith({.loadingMore = true}));

    std::exception_ptr failure;
    try {
        const int limit = m_fetcher.pageLimitAt(offset);
        const ContentAllPage page = co_await fetchPage(offset, limit);
        if (emitter.isDone() || isStale(emitter, generation))
            co_return;
        markPageRequested(offset, page.items);
        const QList<ContentItem> pageItems = m_fetcher.applyViewAllType(page.items);
        if (initial && pageItems.isEmpty() && hasSeeds)
            emitSeedsForEmptyPage(page, emitter);
        else
            emitPage(page, pageItems,
                {.initial = initial, .recent = recent, .offset = offset, .limit = limit}, emitter);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (emitter.isDone() || isStale(emitter, generation))
        co_return;
    emitLoadFailed(failure, initial, isSearch, emitter);
}

void ContentAllBloc::emitSeedPage(const ContentAllSearch &search, const Emitter &emitter)
{
    const QList<ContentItem> seeds = preparedSeeds();
    const bool reachedMax
        = search.total ? seeds.size() >= *search.total : seeds.size() < m_fetcher.pageLimit();
    ContentAllState next = state().copyWith({.status = ContentAllStatus::loaded,
        .items = seeds,
        .loadingMore = false,
        .hasReachedMax = reachedMax,
        .offset = int(seeds.size()),
        .startOffset = 0});
    if (search.total)
        next.total = search.total;
    emitter(next);
}

void ContentAllBloc::emitSeedsForEmptyPage(const ContentAllPage &page, const Emitter &emitter)
{
    const int next = page.lastIdx && *page.lastIdx >= 0 ? *page.lastIdx + 1 : m_fetcher.pageLimit();
    ContentAllState shown = state().copyWith({.status = ContentAllStatus::loaded,
        .items = preparedSeeds(),
        .loadingMore = false,
        .hasReachedMax = false,
        .offset = next});
    if (page.total && *page.total >= 1)
        shown.total = page.total;
    emitter(shown);
}

void ContentAllBloc::emitPage(const ContentAllPage &page, const QList<ContentItem> &pageItems,
    PageRequest request, const Emitter &emitter)
{
    const bool initial = request.initial;
    const bool recent = request.recent;
    QList<ContentItem> list = initial ? QList<ContentItem>() : state().items;
    QSet<QString> keys = initial || recent ? QSet<QString>() : selectionKeysOf(list);
    const int added = appendPage(list, keys, pageItems, recent);
    const std::optional<int> total = initial ? contentPageReplaceTotal(page.total, list.size())
                                             : displayTotalForPage(page.total);
    const std::optional<int> knownTotal = total ? total : state().total;
    const bool more = contentHasMorePage(
        page, recent, request.offset, request.limit, added, list.size(), knownTotal);
    ContentAllState next = state().copyWith({.status = ContentAllStatus::loaded,
        .items = m_fetcher.applyViewAllType(list),
        .loadingMore = false,
        .refreshing = false,
        .hasReachedMax = !more,
        .offset = contentNextOffset(page, request.offset, m_fetcher.pageLimit())});
    if (initial)
        next.startOffset = 0;
    if (total)
        next.total = total;
    emitter(next);
    if (request.offset == 0)
        queueDeferredTotal(page.deferredTotal);
    queueFillArtistImages(pageItems);
}

void ContentAllBloc::emitLoadFailed(
    const std::exception_ptr &failure, bool initial, bool isSearch, const Emitter &emitter)
{
    std::optional<QString> toast;
    if (isSearch)
        toast = playlistSearchRateLimitMessage(failure);
    const auto withToast = [&toast](ContentAllState next) {
        if (toast)
            next.toastMessage = toast;
        return next;
    };
    if (!initial) {
        emitter(withToast(state().copyWith({.loadingMore = false, .hasReachedMax = true})));
        return;
    }
    const QList<ContentItem> shown = state().items.isEmpty() ? preparedSeeds() : state().items;
    if (!shown.isEmpty()) {
        emitter(withToast(state().copyWith({.status = ContentAllStatus::loaded,
            .items = shown,
            .loadingMore = false,
            .refreshing = false,
            .hasReachedMax = false})));
    } else {
        emitter(withToast(state().copyWith({.status = ContentAllStatus::error,
            .loadingMore = false,
            .refreshing = false,
            .hasReachedMax = true})));
    }
}

QCoro::Task<> ContentAllBloc::refreshPageToState(Emitter emitter)
{
    const int generation = m_generation;
    const bool recent = m_inputs.source.isRecentList();
    const int target
        = state().offset < 1 || state().hasPrevious() ? m_fetcher.pageLimitAt(0) : state().offset;
    try {
        int offset = 0;
        int next = 0;
        bool more = false;
        QList<ContentItem> gathered;
        QSet<QString> keys;
        std::optional<Completer<std::optional<int>>> deferred;
        std::optional<int> lastTotal;
        std::optional<int> replacement;
        for (;;) {
            const int limit = m_fetcher.pageLimitAt(offset);
            const ContentAllPage page = co_await fetchPage(offset, limit);
            if (emitter.isDone() || isStale(emitter, generation))
                co_return;
            if (!deferred && page.deferredTotal)
                deferred = page.deferredTotal;
            if (page.total)
                lastTotal = page.total;
            markPageRequested(offset, page.items);
            const int added
                = appendPage(gathered, keys, m_fetcher.applyViewAllType(page.items), recent);
            replacement = contentPageReplaceTotal(lastTotal, gathered.size());
            const std::optional<int> knownTotal = replacement ? replacement : state().total;
            more = contentHasMorePage(
                page, recent, offset, limit, added, gathered.size(), knownTotal);
            next = contentNextOffset(page, offset, m_fetcher.pageLimit());
            if (!more || page.items.isEmpty() || next <= offset || next >= target)
                break;
            offset = next;
        }
        ContentAllState shown = state().copyWith({.status = ContentAllStatus::loaded,
            .items = gathered,
            .loadingMore = false,
            .refreshing = false,
            .hasReachedMax = !more,
            .offset = next,
            .startOffset = 0,
            .loadingPrevious = false});
        if (const auto total = displayTotalForPage(replacement))
            shown.total = total;
        emitter(shown);
        queueDeferredTotal(deferred);
        queueFillArtistImages(gathered);
    } catch (const std::exception &) {
        if (!emitter.isDone())
            emitter(state().copyWith({.loadingMore = false, .refreshing = false}));
    }
}

QCoro::Task<QList<ContentItem>> ContentAllBloc::loadOnceItems()
{
    ContentRepository &repository = m_inputs.repository;
    if (const auto *loader = m_inputs.source.as<ContentAllLoader>()) {
        if (!loader->load)
            co_return QList<ContentItem>();
        const auto load = loader->load;
        const QList<ContentItem> items = co_await load();
        co_return items;
    }
    if (const auto *history = m_inputs.source.as<ContentAllHistory>()) {
        const QString month = history->month;
        const QString mediaTypes = history->mediaTypes.trimmed();
        if (auto *home = repository.as<CloudMemberLists>(); home && !mediaTypes.isEmpty()) {
            const QList<ContentItem> items = co_await home->recentByMonthScoped(month, mediaTypes);
            co_return items;
        }
        const QList<ContentItem> items = co_await repository.recentByMonth(month);
        co_return items;
    }
    if (const auto *genre = m_inputs.source.as<ContentAllClassicGenre>()) {
        const QString genreId = genre->genreId;
        if (auto *classic = repository.as<ClassicEntities>()) {
            const QList<ContentItem> items = co_await classic->classicEntity(genreId);
            co_return items;
        }
    }
    co_return QList<ContentItem>();
}

QCoro::Task<> ContentAllBloc::loadOnce(Emitter emitter, bool refresh)
{
    const int generation = m_generation;
    try {
        const QList<ContentItem> items = co_await loadOnceItems();
        if (emitter.isDone() || (refresh && generation != m_generation))
            co_return;
        emitter(state().copyWith({.status = ContentAllStatus::loaded,
            .items = withImageOverrides(items),
            .refreshing = false,
            .hasReachedMax = true}));
        queueFillArtistImages(items);
    } catch (const std::exception &) {
        if (emitter.isDone())
            co_return;
        if (refresh)
            emitter(state().copyWith({.refreshing = false}));
        else
            emitter(state().copyWith({.status = ContentAllStatus::error, .hasReachedMax = true}));
    }
}

} // namespace orvia

#include "moc_content_all_bloc.cpp"
