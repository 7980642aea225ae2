/*
 * Pages, sorts and plays one long list of radio channels and flips favourites in it. Public calls
 * wrap their arguments in an event and pass it to vuruzIridoAsk; the handler for that event emits
 * new states and answers its completer. Fetches and sort changes both go through restart, which
 * emits an emptied state before it calls loadPage, while load-more calls loadPage directly.
 * requestPage chooses between a search and the section's own loader and takes the sort order from
 * the current state, so a new order has to be emitted before a page is asked.
 */
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_all_bloc.h"

#include "core/detach.h"
#include "core/error_value.h"
#include "models/list_view_store.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString RegionSection = u"region"_s;

qint64 channelIdOf(const RadioChannel &channel)
{
    return channel.channelId;
}

// The sort order stored for the lists, read once per list.
VuruzIridoAllState initialState(const ListViewStore *store)
{
    VuruzIridoAllState state;
    // Without a store the default order is turned into its API text and back, so both cases pass
    // through the same conversion.
    state.sortType
        = vuruzIridoSortFromApiValue(store ? store->vuruzIridoChannelSort()
                                           : vuruzIridoSortApiValue(VuruzIridoSortType::nameAsc));
    return state;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The list is taken by value, so the caller's copy, such as the items of the current state, stays
// unchanged until the result is emitted. An id that is not in the list changes nothing.
QList<RadioChannel> withFavorite(QList<RadioChannel> channels, qint64 channelId, bool favorite)
{
    for (RadioChannel &channel : channels) {
        // There is no break after a match: a channel listed twice gets the flag on both rows.
        if (channel.channelId == channelId)
            channel = channel.copyWith(favorite);
    }
    return channels;
}

QCoro::Task<ResultValue<bool>> playVuruzIridoList(VuruzIridoCloud &cloud,
    std::function<std::optional<QString>()> controlBaseOf, QList<RadioChannel> channels,
    int position)
{
    // The base only decides whether anything is sent; it is not handed to cloud.play. An unset
    // function, nullopt and an empty string all end in the empty result.
    const std::optional<QString> base = controlBaseOf ? controlBaseOf() : std::nullopt;
    if (!base || base->isEmpty())
        co_return ResultValue<bool>{};
    try {
        QCoro::Task<> sending = cloud.play(std::move(channels), position);
        co_await std::move(sending);
    } catch (...) {
        co_return vuruzIridoFailed(std::current_exception());
    }
    co_return vuruzIridoDone();
}

void publishVuruzIridoFavorite(EventController &events, const RadioChannel &channel, bool favorite)
{
    Json payload = Json::object();
    payload["source"] = "orvia_radio";
    payload["channelId"] = channel.channelId;
    payload["url"] = channel.url.toStdString();
    payload["title"] = channel.title.toStdString();
    // Passed separately because onFavoriteToggled hands over the channel as it was before the
    // change, with its old isFavorite.
    payload["favorite"] = favorite;
    events.publish(RadioFavoriteEvent{.channel = std::move(payload)});
}

// The base class is initialised before m_inputs, so sortStore is read here before inputs is moved
// from. Reading it in the body would have to go through m_inputs.
VuruzIridoAllBloc::VuruzIridoAllBloc(Inputs inputs, QObject *parent)
    : Bloc(initialState(inputs.sortStore), parent), m_inputs(std::move(inputs))
{
    on(&VuruzIridoAllBloc::onLoading);
    on(&VuruzIridoAllBloc::onFetch);
    on(&VuruzIridoAllBloc::onLoadMore);
    on(&VuruzIridoAllBloc::onPlay);
    on(&VuruzIridoAllBloc::onFavoriteToggled);
    on(&VuruzIridoAllBloc::onSortChanged);
}

VuruzIridoAllBloc::~VuruzIridoAllBloc() = default;

bool VuruzIridoAllBloc::supportsSort() const
{
    // A filter alone is enough, whatever the section key. Without one, "region" sorts and a key
    // such as "popular" does not.
    return m_inputs.filter.has_value() || m_inputs.sectionKey == RegionSection;
}

bool VuruzIridoAllBloc::searches() const
{
    return supportsSort();
}

QCoro::Task<ResultValue<bool>> VuruzIridoAllBloc::fetch()
{
    return vuruzIridoAsk(*this, VuruzIridoAllFetchEvent{});
}

QCoro::Task<ResultValue<bool>> VuruzIridoAllBloc::loadMore()
{
    return vuruzIridoAsk(*this, VuruzIridoAllLoadMoreEvent{});
}

QCoro::Task<ResultValue<bool>> VuruzIridoAllBloc::play(int position)
{
    return vuruzIridoAsk(*this, VuruzIridoAllPlayRequested{.position = position});
}

QCoro::Task<ResultValue<bool>> VuruzIridoAllBloc::toggleFavorite(RadioChannel channel)
{
    return vuruzIridoAsk(*this, VuruzIridoAllFavoriteToggled{.channel = std::move(channel)});
}

QCoro::Task<ResultValue<bool>> VuruzIridoAllBloc::changeSort(VuruzIridoSortType sortType)
{
    return vuruzIridoAsk(*this, VuruzIridoAllSortChanged{.sortType = sortType});
}

QCoro::Task<QList<RadioChannel>> VuruzIridoAllBloc::requestPage(int page)
{
    if (!searches()) {
        const std::optional<VuruzIridoSectionSpec> spec
            = VuruzIridoBloc::specFor(m_inputs.sectionKey.value_or(QString()));
        // The spec is used unchecked because loadPage gets here only with a filter or a known
        // section key, and without a filter the key must be known. A new caller has to keep that
        // rule.
        return spec->loader(m_inputs.cloud, page, PageSize);
    }
    const VuruzIridoFilter filter = m_inputs.filter.value_or(VuruzIridoFilter{});
    VuruzIridoSearch search{.sortType = vuruzIridoSortApiValue(state().sortType),
        .genreId = filter.genreId,
        .regionId = filter.regionId,
        .languageId = filter.languageId};
    if (!m_inputs.filter)
        search.regionId = u"0"_s; // the "region" section: every region
    return m_inputs.cloud.searchPage(std::move(search), page, PageSize);
}

QCoro::Task<> VuruzIridoAllBloc::loadPage(bool initial, Emitter &emitter)
{
    const bool hasSection
        = m_inputs.sectionKey && VuruzIridoBloc::specFor(*m_inputs.sectionKey).has_value();
    // A missing or unknown key without a filter asks the cloud nothing. The list counts as loaded
    // and at its end, so a later load-more turns back at once.
    if (!hasSection && !m_inputs.filter) {
        VuruzIridoAllState next = state();
        next.status = VuruzIridoAllStatus::loaded;
        next.hasReachedMax = true;
        emitter(next);
        co_return;
    }
    // A page that a fetch or a sort change overtook belongs to the old list.
    QCoro::Task<> loading = loadVuruzIridoPage(
        *this, m_turns, emitter, initial, [this](int page) { return requestPage(page); },
        [](const QList<RadioChannel> &found) { return found.isEmpty(); }, channelIdOf);
    // The emitter is held by reference across this wait, so callers must await loadPage to its
    // end, as restart and onLoadMore do.
    co_await std::move(loading);
}

QCoro::Task<> VuruzIridoAllBloc::restart(VuruzIridoAllState start, Emitter &emitter)
{
    start.status = VuruzIridoAllStatus::loading;
    start.items.clear();
    start.page = 0;
    // onLoadMore turns back while either flag is set, so a value left from the old list would keep
    // the new one from paging.
    start.loadingMore = false;
    start.hasReachedMax = false;
    // This must come before the load: requestPage reads state().sortType, and without this emit a
    // sort change would ask for its first page in the old order.
    emitter(start);
    QCoro::Task<> loading = loadPage(true, emitter);
    co_await std::move(loading);
}

void VuruzIridoAllBloc::onLoading(VuruzIridoAllLoadingEvent, Emitter emitter)
{
    VuruzIridoAllState next = state();
    next.status = VuruzIridoAllStatus::loading;
    emitter(next);
}

QCoro::Task<> VuruzIridoAllBloc::onFetch(VuruzIridoAllFetchEvent event, Emitter emitter)
{
    // Starting from the current state keeps the chosen sort order across a refresh.
    QCoro::Task<> loading = restart(state(), emitter);
    co_await std::move(loading);
    safeComplete(event.completer, vuruzIridoDone());
}

QCoro::Task<> VuruzIridoAllBloc::onLoadMore(VuruzIridoAllLoadMoreEvent event, Emitter emitter)
{
    // A refused call gets the empty result, which callers can tell from the success given after a
    // load.
    if (state().hasReachedMax || state().loadingMore) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    QCoro::Task<> loading = loadPage(false, emitter);
    co_await std::move(loading);
    safeComplete(event.completer, vuruzIridoDone());
}

QCoro::Task<> VuruzIridoAllBloc::onPlay(VuruzIridoAllPlayRequested event, Emitter)
{
    // The items are copied into the task at the call, so the position keeps pointing into the list
    // shown now, even if a reload replaces it while the request runs.
    QCoro::Task<ResultValue<bool>> playing
        = playVuruzIridoList(m_inputs.cloud, m_inputs.controlBaseOf, state().items, event.position);
    const ResultValue<bool> played = co_await std::move(playing);
    safeComplete(event.completer, played);
}

QCoro::Task<> VuruzIridoAllBloc::onFavoriteToggled(
    VuruzIridoAllFavoriteToggled event, Emitter emitter)
{
    // This copy keeps the old isFavorite, the value to put back if the cloud does not accept.
    const RadioChannel channel = event.channel;
    const bool favorite = !channel.isFavorite;
    VuruzIridoAllState next = state();
    next.items = withFavorite(next.items, channel.channelId, favorite);
    emitter(next);
    EventController &events = m_inputs.events;
    bool accepted = false;
    // Keeping the error lets a refusal and an exception share the same way back below and differ
    // only in the answer.
    std::exception_ptr error;
    try {
        QCoro::Task<bool> changing = m_inputs.cloud.setFavorite(channel, favorite);
        accepted = co_await std::move(changing);
    } catch (...) {
        error = std::current_exception();
    }
    // An accepted change is announced even if the emitter is done by now, since other listeners
    // still need to hear of it.
    if (accepted) {
        publishVuruzIridoFavorite(events, channel, favorite);
        safeComplete(event.completer, vuruzIridoDone());
        co_return;
    }
    if (!emitter.isDone()) {
        // The state is read again because pages may have been added or the list restarted during
        // the wait. Putting back the earlier state would lose those rows; only this channel's flag
        // is reverted.
        next = state();
        next.items = withFavorite(next.items, channel.channelId, channel.isFavorite);
        emitter(next);
    }
    safeComplete(event.completer, error ? vuruzIridoFailed(error) : ResultValue<bool>{});
}

QCoro::Task<> VuruzIridoAllBloc::onSortChanged(VuruzIridoAllSortChanged event, Emitter emitter)
{
    // Picking the order already in use, or changing it on a list without sorting, reloads nothing
    // and is still answered with success.
    if (supportsSort() && event.sortType != state().sortType) {
        if (m_inputs.sortStore) {
            detach(m_inputs.sortStore->setVuruzIridoChannelSort(
                       vuruzIridoSortApiValue(event.sortType)),
                u"vuruzIrido.storeSort"_s);
        }
        // The new order travels inside the start state, so the emptied list and its order are
        // emitted together.
        VuruzIridoAllState start = state();
        start.sortType = event.sortType;
        QCoro::Task<> loading = restart(std::move(start), emitter);
        co_await std::move(loading);
    }
    safeComplete(event.completer, vuruzIridoDone());
}

} // namespace orvia

#include "moc_vuruz_irido_all_bloc.cpp"
