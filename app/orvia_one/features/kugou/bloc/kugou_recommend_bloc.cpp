/*
 * Turns the recommendation events into states, and hands the items of each new state to the list
 * model that QML reads. A fetch or a load of more takes a snapshot of the state, emits a progress
 * mark, awaits the port and builds its result from that snapshot, not from what the state has
 * become meanwhile. So m_generation has to be compared after an await and before a result is
 * emitted. Applying a filter publishes it with an empty list and leaves the loading to a fetch
 * event, which takes the filter from the state.
 */
#include "orvia_one/features/kugou/bloc/kugou_recommend_bloc.h"

#include "core/logging.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A fetch event added without a completer has nobody waiting, so its result is dropped here.
void answer(const std::optional<KugouRecommendReply> &reply, ResultValue<> result)
{
    if (reply)
        reply->safeComplete(std::move(result));
}

// Compares the size of this one page with the total, which holds only because the caller passes
// page 1: 50 items of 120 give hasMore true, 50 of 50 give false. The progress flags and the error
// are not named, so they take their defaults; that is what ends a refresh.
KugouRecommendState loadedOf(const KugouRecommendPage &page, int number,
    QList<KugouPerfectionFilterSelection> filter, QList<KugouPerfectionTagGroup> groups)
{
    return {.phase = KugouRecommendState::Phase::Loaded,
        .filter = std::move(filter),
        .tagGroups = std::move(groups),
        .items = page.items,
        .page = number,
        .total = page.total,
        .hasMore = !page.items.isEmpty() && page.items.size() < page.total};
}

// A result without data and a std::exception from the awaited task both become false, so the QML
// side gets a plain yes or no.
QCoro::Task<bool> answeredTrue(QCoro::Task<ResultValue<>> reply)
{
    try {
        const ResultValue<> result = co_await std::move(reply);
        co_return result.data.value_or(false);
    } catch (const std::exception &) {
        co_return false;
    }
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A field left out of the patch is an empty optional and keeps its value, while a given false, 0
// or empty list still replaces it. So {.loadingMore = false} clears that mark and touches nothing
// else.
KugouRecommendState KugouRecommendState::copyWith(const Patch &p) const
{
    KugouRecommendState next = *this;
    if (p.items)
        next.items = *p.items;
    if (p.page)
        next.page = *p.page;
    if (p.total)
        next.total = *p.total;
    if (p.hasMore)
        next.hasMore = *p.hasMore;
    if (p.loadingMore)
        next.loadingMore = *p.loadingMore;
    if (p.refreshing)
        next.refreshing = *p.refreshing;
    return next;
}

KugouRecommendBloc::KugouRecommendBloc(KugouRecommendPort port, QObject *parent)
    : Bloc(KugouRecommendState{}, parent)
    , m_port(std::move(port))
    , m_items(new ContentItemListModel(this))
{
    on<KugouRecommendFetchEvent>(&KugouRecommendBloc::onFetch);
    on<KugouRecommendLoadMoreEvent>(&KugouRecommendBloc::onLoadMore, droppable());
    on<KugouRecommendFilterAppliedEvent>(
        [this](KugouRecommendFilterAppliedEvent event, Emitter emitter) {
            onFilterApplied(std::move(event), std::move(emitter));
        });
    // The model is refilled from the state at each change, so a state without items, such as
    // Loading, empties it. Change the list by emitting a state: anything set on the model directly
    // is lost at the next one.
    connect(this, &BlocBase::stateChanged, this, [this] { m_items->setItems(state().items); });
}

KugouRecommendBloc::~KugouRecommendBloc() = default;

bool KugouRecommendBloc::showsSkeleton() const
{
    return state().phase == KugouRecommendState::Phase::Initial
        || state().phase == KugouRecommendState::Phase::Loading;
}

bool KugouRecommendBloc::hasFailed() const
{
    return state().phase == KugouRecommendState::Phase::Error;
}

// A newly applied filter has no items yet but is refreshing, so the grid stays up until its first
// page arrives. If that page is empty, refreshing has ended too and this turns false.
bool KugouRecommendBloc::showsGrid() const
{
    return isLoaded() && (!state().items.isEmpty() || state().refreshing);
}

bool KugouRecommendBloc::isBusy() const
{
    return isLoaded() && (state().loadingMore || state().refreshing);
}

QStringList KugouRecommendBloc::chips() const
{
    QStringList names;
    for (const KugouPerfectionFilterSelection &pick : state().filter)
        names.append(pick.tagName);
    return names;
}

// The event carries a copy of the completer while the future is taken from the local one, so both
// must stand for the same result.
QCoro::Task<ResultValue<>> KugouRecommendBloc::fetch(bool showLoading)
{
    const KugouRecommendReply reply;
    add(KugouRecommendFetchEvent{.showLoading = showLoading, .reply = reply});
    return reply.future();
}

QmlCall KugouRecommendBloc::blocToFetch(bool showLoading)
{
    return answeredTrue(fetch(showLoading));
}

void KugouRecommendBloc::blocToLoadMore()
{
    add(KugouRecommendLoadMoreEvent{});
}

void KugouRecommendBloc::blocToApplyFilter(QList<KugouPerfectionFilterSelection> filter)
{
    add(KugouRecommendFilterAppliedEvent{.filter = std::move(filter)});
}

QCoro::Task<> KugouRecommendBloc::onFetch(KugouRecommendFetchEvent event, Emitter emitter)
{
    QPointer self(this);
    // Taken before the first await, so that an older fetch still waiting finds itself overtaken:
    // if it holds 3 and this one takes 4, its check sees 4 != 3.
    const quint64 generation = ++m_generation;
    const KugouRecommendState before = state();
    // The test of self comes first because the bloc may be destroyed during an await, and the last
    // test reads a member through it.
    const auto overtaken = [&self, &emitter, generation] {
        return !self || emitter.isDone() || self->m_generation != generation;
    };
    // The skeleton appears only from Initial or Error. A loaded list stays and is marked as
    // refreshing, even with showLoading set, and a quiet fetch from Error emits nothing until it
    // ends.
    if (event.showLoading && before.phase != KugouRecommendState::Phase::Loaded
        && before.phase != KugouRecommendState::Phase::Loading)
        emitter(KugouRecommendState{.phase = KugouRecommendState::Phase::Loading});
    else if (before.isLoaded())
        emitter(before.copyWith({.refreshing = true}));

    std::optional<ErrorValue> failure;
    try {
        // Groups once read travel from state to state and are not asked for again. An empty list
        // is asked for anew by the next fetch.
        QList<KugouPerfectionTagGroup> groups = before.tagGroups;
        if (groups.isEmpty()) {
            try {
                auto read = m_port.tagGroups();
                groups = co_await std::move(read);
            } catch (const std::exception &error) {
                // Without groups the grid still loads; only the filter panel stays shut.
                Logging::caught(u"kugouRecommend.tagGroups"_s, error);
            }
        }
        // Has to run before m_port is used again, as the bloc may be gone. The reply says success
        // although nothing was published, since the newer fetch now decides the state.
        if (overtaken()) {
            answer(event.reply, ResultValue<>::fromSuccess(true));
            co_return;
        }
        // The filter comes from the snapshot because the Loading state emitted above does not
        // carry it.
        auto load = m_port.albums(before.filter, 1);
        const KugouRecommendPage page = co_await std::move(load);
        if (overtaken()) {
            answer(event.reply, ResultValue<>::fromSuccess(true));
            co_return;
        }
        emitter(loadedOf(page, 1, before.filter, std::move(groups)));
        answer(event.reply, ResultValue<>::fromSuccess(true));
        co_return;
    } catch (const std::exception &error) {
        failure = ErrorValue::fromException(error);
    }
    if (overtaken()) {
        answer(event.reply, {});
        co_return;
    }
    Logging::w(u"kugouRecommend.fetch: "_s + failure->message);
    // The snapshot predates the refreshing mark, so emitting it brings back items, page and total.
    // loadingMore is cleared because an older load may have ended meanwhile: restoring its mark
    // would leave it on, and onLoadMore would then turn down further loads.
    if (before.isLoaded() && !event.showLoading) {
        emitter(before.copyWith({.loadingMore = false, .refreshing = false}));
        answer(event.reply, {});
        co_return;
    }
    // Filter and groups are kept so that a retry asks for the same albums.
    emitter(KugouRecommendState{.phase = KugouRecommendState::Phase::Error,
        .filter = before.filter,
        .tagGroups = before.tagGroups,
        .error = failure});
    answer(event.reply, ResultValue<>::fromError(*failure));
}

QCoro::Task<> KugouRecommendBloc::onLoadMore(KugouRecommendLoadMoreEvent, Emitter emitter)
{
    QPointer self(this);
    const KugouRecommendState before = state();
    if (!before.isLoaded() || before.loadingMore || !before.hasMore)
        co_return;
    // Read but not raised: a load of more notes which list it belongs to and must not overtake a
    // fetch.
    const quint64 generation = m_generation;
    // After page 2 this is 3. After a new filter whose fetch failed, page is still 0 and this asks
    // for page 1.
    const int next = before.page + 1;
    emitter(before.copyWith({.loadingMore = true}));
    std::optional<KugouRecommendPage> page;
    try {
        auto load = m_port.albums(before.filter, next);
        page = co_await std::move(load);
    } catch (const std::exception &error) {
        Logging::caught(u"kugouRecommend.loadMore"_s, error);
    }
    // Has to come before the generation test, which reads a member of a bloc that may be gone.
    if (!self || emitter.isDone())
        co_return;
    if (m_generation != generation) {
        // A newer fetch began: this page belongs to a list no longer shown. Only the mark of
        // this load goes, if the newer list still carries it.
        if (state().isLoaded() && state().loadingMore)
            emitter(state().copyWith({.loadingMore = false}));
        co_return;
    }
    if (!page) {
        emitter(before.copyWith({.loadingMore = false}));
        co_return;
    }
    // Appends without looking for duplicates. With 50 items shown, 50 more and a total of 120, 100
    // < 120 keeps more true; a third page of 20 gives 120 < 120 and ends the list.
    QList<ContentItem> items = before.items;
    items.append(page->items);
    // An empty page ends the list whatever total it claims: asking on would ask for ever.
    const bool more = !page->items.isEmpty() && items.size() < page->total;
    emitter(before.copyWith({.items = std::move(items),
        .page = next,
        .total = page->total,
        .hasMore = more,
        .loadingMore = false}));
}

void KugouRecommendBloc::onFilterApplied(KugouRecommendFilterAppliedEvent event, Emitter emitter)
{
    // Emitted before the fetch event is added, because onFetch reads the filter from the state. If
    // that fetch fails, onFetch returns to this state without the refreshing mark, and hasMore
    // still lets a load of more ask for the first page.
    emitter(KugouRecommendState{.phase = KugouRecommendState::Phase::Loaded,
        .filter = std::move(event.filter),
        .tagGroups = state().tagGroups,
        .hasMore = true,
        .refreshing = true});
    add(KugouRecommendFetchEvent{.showLoading = false});
}

} // namespace orvia

#include "moc_kugou_recommend_bloc.cpp"
