/*
 * Runs the paged radio channel search and the play and favourite actions on its results. The
 * blocTo methods send events whose handlers answer through the event's completer, while a query
 * change has no reply. Query, filter and load-more handlers all end in fetch, which asks for one
 * page and emits the outcome as state. A new query or filter must raise m_generation before
 * calling fetch, because fetch compares it after its wait to drop outdated answers. Code that
 * resumes after a wait reads state() again before changing it, so that changes made meanwhile are
 * kept.
 */
#include "orvia_one/features/search/bloc/vuruz_irido_search_bloc.h"

#include "core/app_error.h"
#include "core/event_controller.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Returns a changed copy and leaves this filter as it was. Passing no value clears the genre
// alone; the three methods below work the same way on their own field.
VuruzIridoSearchFilter VuruzIridoSearchFilter::withGenre(std::optional<RadioCategory> value) const
{
    VuruzIridoSearchFilter next = *this;
    next.genre = std::move(value);
    return next;
}

VuruzIridoSearchFilter VuruzIridoSearchFilter::withRegion(std::optional<RadioCategory> value) const
{
    VuruzIridoSearchFilter next = *this;
    next.region = std::move(value);
    return next;
}

VuruzIridoSearchFilter VuruzIridoSearchFilter::withLanguage(
    std::optional<RadioCategory> value) const
{
    VuruzIridoSearchFilter next = *this;
    next.language = std::move(value);
    return next;
}

VuruzIridoSearchFilter VuruzIridoSearchFilter::withSortType(
    std::optional<VuruzIridoSortType> value) const
{
    VuruzIridoSearchFilter next = *this;
    next.sortType = value;
    return next;
}

VuruzIridoSearchBloc::VuruzIridoSearchBloc(Inputs inputs, QObject *parent)
    : Bloc(VuruzIridoSearchState{}, parent), m_inputs(std::move(inputs))
{
    on(&VuruzIridoSearchBloc::onQueryChanged);
    on(&VuruzIridoSearchBloc::onFilterChanged);
    on(&VuruzIridoSearchBloc::onLoadMore);
    on(&VuruzIridoSearchBloc::onPlay);
    on(&VuruzIridoSearchBloc::onFavoriteToggled);
}

VuruzIridoSearchBloc::~VuruzIridoSearchBloc() = default;

QCoro::Task<ResultValue<bool>> VuruzIridoSearchBloc::blocToFilterChanged(
    VuruzIridoSearchFilter filter)
{
    return vuruzIridoAsk(*this, VuruzIridoSearchFilterChanged{.filter = std::move(filter)});
}

QCoro::Task<ResultValue<bool>> VuruzIridoSearchBloc::blocToLoadMore()
{
    return vuruzIridoAsk(*this, VuruzIridoSearchLoadMoreEvent{});
}

QCoro::Task<ResultValue<bool>> VuruzIridoSearchBloc::blocToPlay(int index)
{
    return vuruzIridoAsk(*this, VuruzIridoSearchPlayRequested{.index = index});
}

QCoro::Task<ResultValue<bool>> VuruzIridoSearchBloc::blocToToggleFavorite(RadioChannel channel)
{
    return vuruzIridoAsk(*this, VuruzIridoSearchFavoriteToggled{.channel = std::move(channel)});
}

// Loads page 0 when first is true and replaces the list, otherwise loads state().page and appends
// to it. A std::exception ends up in the state and is not passed on, so the callers can reply
// after the wait in either case.
QCoro::Task<> VuruzIridoSearchBloc::fetch(bool first, Emitter &emitter)
{
    VuruzIridoSearchState next = state();
    // An empty query is answered here without a request: a loaded, empty list with nothing more to
    // fetch.
    if (next.query.isEmpty()) {
        next.status = VuruzIridoSearchStatus::loaded;
        next.items.clear();
        next.totalCount = 0;
        next.hasReachedMax = true;
        emitter(next);
        co_return;
    }
    // Taken before the wait, to be compared with the member afterwards.
    const int generation = m_generation;
    // A further page leaves the status at loaded and raises only loadingMore, so the list stays on
    // show and onLoadMore refuses a second request.
    if (first)
        next.status = VuruzIridoSearchStatus::loading;
    else
        next.loadingMore = true;
    emitter(next);
    const int page = first ? 0 : state().page;
    const VuruzIridoSearchFilter filter = state().filter;
    const QString query = state().query;
    // Read for each page, so a token that changes between pages is used from the next one on. A
    // missing function and a missing token both give an empty string.
    const QString token
        = m_inputs.accessToken ? m_inputs.accessToken().value_or(QString()) : QString();
    const auto idOf = [](const std::optional<RadioCategory> &category) {
        return category ? category->id : QString();
    };
    // No sort: the server's own order.
    const QString sortType = filter.sortType ? vuruzIridoSortApiValue(*filter.sortType) : QString();
    const QString genreId = idOf(filter.genre);
    const QString regionId = idOf(filter.region);
    const QString languageId = idOf(filter.language);
    // The bloc can be destroyed while the request is running, which this pointer reveals.
    QPointer self(this);
    try {
        const VuruzIridoChannelQuery asked{.title = query,
            .sortType = sortType,
            .genreId = genreId,
            .regionId = regionId,
            .languageId = languageId};
        const RadioSearchResult answer
            = co_await m_inputs.search.page(asked, page, PageSize, token);
        // self comes first because m_generation is a member and cannot be read once the bloc is
        // gone.
        if (!self || emitter.isDone() || generation != m_generation)
            co_return;
        // The cloud answers a failed search with no channels: the search failed.
        if (answer.failed)
            throw AppError(u"load_failed"_s);
        // The copy made before the wait may be outdated: writing it back would undo a favourite
        // flipped in the meantime.
        next = state();
        if (first)
            next.items = answer.channels;
        else
            next.items.append(answer.channels);
        next.status = VuruzIridoSearchStatus::loaded;
        // With no total from the server the count grows with the list: 20 after one full page, 40
        // after two.
        next.totalCount = answer.totalCount.value_or(int(next.items.size()));
        next.page = page + 1;
        next.loadingMore = false;
        // Only an empty page marks the end, not a short one. With 45 channels the pages bring 20,
        // 20 and 5, and a fourth request comes back empty and sets the flag.
        next.hasReachedMax = answer.channels.isEmpty();
        emitter(next);
    } catch (const std::exception &error) {
        // Logged ahead of the checks, so the failure of an outdated request is recorded too,
        // though it does not touch the state.
        Logging::w(u"orvia radio search failed"_s, Logging::describe(error));
        if (!self || emitter.isDone() || generation != m_generation)
            co_return;
        next = state();
        // A failed first page clears the list and shows the error. A failed later page keeps the
        // channels and the loaded status.
        if (first) {
            next.status = VuruzIridoSearchStatus::error;
            next.items.clear();
        }
        next.loadingMore = false;
        // Stops further load-more requests after a failure; a new query or a filter event lowers
        // the flag again.
        next.hasReachedMax = true;
        emitter(next);
    }
}

QCoro::Task<> VuruzIridoSearchBloc::onQueryChanged(
    VuruzIridoSearchQueryChanged event, Emitter emitter)
{
    // The state starts with an empty query, so an empty first query changes nothing and the status
    // stays initial.
    if (event.query == state().query)
        co_return;
    ++m_generation;
    VuruzIridoSearchState next = state();
    next.query = event.query;
    next.page = 0;
    next.items.clear();
    next.hasReachedMax = false;
    emitter(next);
    QCoro::Task<> loading = fetch(true, emitter);
    co_await std::move(loading);
}

QCoro::Task<> VuruzIridoSearchBloc::onFilterChanged(
    VuruzIridoSearchFilterChanged event, Emitter emitter)
{
    // Unlike a query, an equal filter is not skipped: sending the current one again reloads the
    // first page, which is how the tab retries.
    ++m_generation;
    VuruzIridoSearchState next = state();
    next.filter = event.filter;
    next.page = 0;
    next.items.clear();
    next.hasReachedMax = false;
    emitter(next);
    QCoro::Task<> loading = fetch(true, emitter);
    co_await std::move(loading);
    // The reply says that the request has ended, whether its page was loaded, failed or dropped;
    // the outcome is in the state.
    safeComplete(event.completer, vuruzIridoDone());
}

QCoro::Task<> VuruzIridoSearchBloc::onLoadMore(VuruzIridoSearchLoadMoreEvent event, Emitter emitter)
{
    // Refuses at the end of the list, during a running load-more and without a query, each with a
    // default ResultValue.
    if (state().hasReachedMax || state().loadingMore || state().query.isEmpty()) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    QCoro::Task<> loading = fetch(false, emitter);
    co_await std::move(loading);
    safeComplete(event.completer, vuruzIridoDone());
}

QCoro::Task<> VuruzIridoSearchBloc::onPlay(VuruzIridoSearchPlayRequested event, Emitter)
{
    const std::optional<QString> base
        = m_inputs.controlApiBase ? m_inputs.controlApiBase() : std::nullopt;
    if (!base || base->isEmpty()) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    // A copy, since the state's list can be replaced while the play call is running and
    // event.index refers to this one.
    const QList<RadioChannel> channels = state().items;
    std::exception_ptr failure;
    try {
        co_await m_inputs.search.play(*base, channels, event.index);
    } catch (...) {
        failure = std::current_exception();
    }
    // Only locals are used after the wait, so there is no check that the bloc still exists; a
    // member read here would need one.
    safeComplete(event.completer, failure ? vuruzIridoFailed(failure) : vuruzIridoDone());
}

QCoro::Task<> VuruzIridoSearchBloc::onFavoriteToggled(
    VuruzIridoSearchFavoriteToggled event, Emitter emitter)
{
    const RadioChannel channel = event.channel;
    const bool favorite = !channel.isFavorite;
    // Sets the flag on each row with this channel id and returns the new list. A list loaded
    // meanwhile without that channel passes through unchanged.
    const auto flipped = [&channel](QList<RadioChannel> items, bool flag) {
        for (RadioChannel &shown : items) {
            if (shown.channelId == channel.channelId)
                shown = shown.copyWith(flag);
        }
        return items;
    };
    VuruzIridoSearchState next = state();
    next.items = flipped(next.items, favorite);
    emitter(next);
    const QString token
        = m_inputs.accessToken ? m_inputs.accessToken().value_or(QString()) : QString();
    QPointer self(this);
    // Stays false for an id of 0 or less, so that such a flip is taken back below just like a
    // refused one.
    bool accepted = false;
    // A channel the cloud cannot name is never sent.
    if (channel.channelId > 0) {
        accepted = co_await m_inputs.search.setFavorite(channel.channelId, favorite, token);
        if (!self)
            co_return;
    }
    if (!accepted) {
        // Starts from the current state so that pages added during the wait remain, and restores
        // the flag the channel came with: false became true and is false again.
        next = state();
        next.items = flipped(next.items, channel.isFavorite);
        emitter(next);
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    // Told only after the cloud has accepted, with the new flag rather than the one in
    // event.channel.
    if (m_inputs.events) {
        Json payload = Json::object();
        payload["source"] = "orvia_radio";
        payload["channelId"] = channel.channelId;
        payload["url"] = channel.url.toStdString();
        payload["title"] = channel.title.toStdString();
        payload["favorite"] = favorite;
        m_inputs.events->publish(RadioFavoriteEvent{.channel = std::move(payload)});
    }
    safeComplete(event.completer, vuruzIridoDone());
}

} // namespace orvia

#include "moc_vuruz_irido_search_bloc.cpp"
