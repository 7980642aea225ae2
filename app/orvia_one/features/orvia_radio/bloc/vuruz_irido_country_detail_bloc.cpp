/*
 * Holds the state of one country's page: its regions and its channels, loaded together, with
 * playing and favourites on top. Playing and toggling send an event and hand back a task for its
 * answer, which the handler completes through safeComplete. A fetch has no such answer and reports
 * through the status alone, going from loading to loaded or error. The fetch and favourite
 * handlers test their emitter after waiting, before they touch the state again.
 */
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_country_detail_bloc.h"

#include "core/error_value.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_all_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

VuruzIridoCountryDetailBloc::VuruzIridoCountryDetailBloc(Inputs inputs, QObject *parent)
    : Bloc(VuruzIridoCountryDetailState{}, parent), m_inputs(std::move(inputs))
{
    on(&VuruzIridoCountryDetailBloc::onFetch);
    on(&VuruzIridoCountryDetailBloc::onPlay);
    on(&VuruzIridoCountryDetailBloc::onFavoriteToggled);
}

VuruzIridoCountryDetailBloc::~VuruzIridoCountryDetailBloc() = default;

QCoro::Task<ResultValue<bool>> VuruzIridoCountryDetailBloc::play(int position)
{
    return vuruzIridoAsk(*this, VuruzIridoCountryDetailPlayRequested{.position = position});
}

QCoro::Task<ResultValue<bool>> VuruzIridoCountryDetailBloc::toggleFavorite(RadioChannel channel)
{
    return vuruzIridoAsk(
        *this, VuruzIridoCountryDetailFavoriteToggled{.channel = std::move(channel)});
}

QCoro::Task<> VuruzIridoCountryDetailBloc::onFetch(
    VuruzIridoCountryDetailFetchEvent, Emitter emitter)
{
    VuruzIridoCountryDetailState next = state();
    next.status = VuruzIridoCountryDetailStatus::loading;
    emitter(next);
    // Both reads are awaited to their end, a failed one too: a read left running past a
    // failed fetch went on with its retries beside the next fetch's reads.
    QCoro::Task<QList<RadioCategory>> regionLoad
        = m_inputs.cloud.categoryPage(u"region"_s, m_inputs.countryId, 0, RowSize);
    // QCoro tasks start when they are created, so both requests are under way before the first
    // co_await and the page waits for the slower one, not for their sum.
    QCoro::Task<QList<RadioChannel>> channelLoad = m_inputs.cloud.searchPage(
        VuruzIridoSearch{.sortType = u"NAME_ASC"_s, .regionId = m_inputs.countryId}, 0, RowSize);
    bool failed = false;
    QList<RadioCategory> regions;
    QList<RadioChannel> channels;
    try {
        regions = co_await std::move(regionLoad);
    } catch (...) {
        failed = true;
    }
    try {
        channels = co_await std::move(channelLoad);
    } catch (...) {
        failed = true;
    }
    if (emitter.isDone())
        co_return;
    if (failed) {
        // Reads the state afresh, since a favourite may have been toggled during the waits. Only
        // the status changes, so rows from an earlier fetch are kept.
        next = state();
        next.status = VuruzIridoCountryDetailStatus::error;
        emitter(next);
        co_return;
    }
    emitter(VuruzIridoCountryDetailState{.status = VuruzIridoCountryDetailStatus::loaded,
        .regions = std::move(regions),
        .channels = std::move(channels)});
}

QCoro::Task<> VuruzIridoCountryDetailBloc::onPlay(
    VuruzIridoCountryDetailPlayRequested event, Emitter)
{
    // The position counts within the channels held when the event is handled, not within those a
    // later fetch may bring.
    QCoro::Task<ResultValue<bool>> playing = playVuruzIridoList(
        m_inputs.cloud, m_inputs.controlBaseOf, state().channels, event.position);
    const ResultValue<bool> played = co_await std::move(playing);
    safeComplete(event.completer, played);
}

QCoro::Task<> VuruzIridoCountryDetailBloc::onFavoriteToggled(
    VuruzIridoCountryDetailFavoriteToggled event, Emitter emitter)
{
    const RadioChannel channel = event.channel;
    // The new value comes from the channel passed in, not from the one in the state, so a caller
    // has to pass the channel as it is currently shown.
    const bool favorite = !channel.isFavorite;
    // Taken before the wait, so that publishing below does not have to go through this holder's
    // members afterwards.
    EventController &events = m_inputs.events;
    QCoro::Task<bool> changing = m_inputs.cloud.setFavorite(channel, favorite);
    const bool accepted = co_await std::move(changing);
    if (!accepted) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    if (!emitter.isDone()) {
        VuruzIridoCountryDetailState next = state();
        next.channels = withFavorite(next.channels, channel.channelId, favorite);
        emitter(next);
    }
    // Published even when the emitter is done: the cloud has accepted the change, and listeners
    // elsewhere need it although this page's state is no longer updated. A refusal returned
    // earlier, so it is not announced.
    publishVuruzIridoFavorite(events, channel, favorite);
    safeComplete(event.completer, vuruzIridoDone());
}

} // namespace orvia

#include "moc_vuruz_irido_country_detail_bloc.cpp"
