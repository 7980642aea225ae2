/*
 * Handles the events that change the streamer's radio lists, plus the edit mode's selection, which
 * stays local. The three coroutines share one course: read the control base, send the request,
 * look at the emitter again after the wait, and only then emit. A favourite change patches the
 * lists already in the state, while adding and deleting own channels leave the new list to
 * refreshMy. The selection lives in the state as stream URLs, which onDeleteSelected resolves to
 * channels. Each return path of a coroutine completes event.reply, so the sender is not left
 * waiting.
 */
#include "orvia_one/features/radio/bloc/radio_bloc.h"

#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/radio/bloc/radio_channel_rules.h"
#include "usecases/radio_use_cases.h"

// The radio holder's changes on the streamer: favourites, own channels added and deleted, and
// the edit mode's selection.

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

ResultValue<bool> changed()
{
    return ResultValue<bool>::fromSuccess(true);
}

// Every channel named `name` with the new mark and, when known, the country.
QList<RadioChItem> marked(
    const QList<RadioChItem> &list, const QString &name, bool favorite, const QString &country)
{
    QList<RadioChItem> next;
    next.reserve(list.size());
    for (const RadioChItem &channel : list) {
        if (channel.name() != name) {
            next.append(channel);
            continue;
        }
        RadioChItem::Patch patch{.favorite = favorite};
        if (!country.isEmpty())
            patch.country = country;
        next.append(channel.copyWith(patch));
    }
    return next;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QCoro::Task<> RadioBloc::onFavoriteToggled(RadioFavoriteToggled event, Emitter emitter)
{
    const RadioUseCases &radio = m_inputs.radio;
    const QString base = radio.controlBase();
    if (base.isEmpty()) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    const RadioState now = state();
    const RadioChItem &channel = event.channel;
    // Membership by name decides between add and remove, not the channel's own favourite mark: a
    // channel marked false whose name is among the favourites is removed. The direction is fixed
    // here, before any wait.
    const std::optional<RadioChItem> found = radioChannelByName(now.favorites, channel.name());
    const bool adding = !found;
    QString country = channel.country();
    // A channel without a country takes the name of the chosen one; if none is chosen either, the
    // country stays empty and marked() leaves the lists' countries alone.
    if (country.isEmpty()) {
        if (const std::optional<RadioCountry> selected = now.selectedCountry())
            country = selected->countryName;
    }
    RadioChItem candidate
        = radioLatestUrl(channel, now.countryChannels).copyWith({.country = country});
    // A removal is built from the stored favourite, not from the channel of the event. `found` is
    // read only when `adding` is false, so it holds a value there.
    Json body = adding ? candidate.toFavAddJson() : found->toFavRemoveJson(country);
    QCoro::Task<bool> sending = radio.setFavorite(base, std::move(body));
    bool ok = co_await std::move(sending);
    // The holder may have closed during the wait. This check has to come before any emit, and it
    // is repeated after each further wait.
    if (emitter.isDone()) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    // Only an add is tried again. The state is read afresh because the country list may have been
    // replaced during the first request; if it was not, the same URL is sent a second time.
    if (!ok && adding) {
        // One more try of an add, at the URL the country list holds by now.
        candidate
            = radioLatestUrl(candidate, state().countryChannels).copyWith({.country = country});
        QCoro::Task<bool> retrying = radio.setFavorite(base, candidate.toFavAddJson());
        ok = co_await std::move(retrying);
        if (emitter.isDone()) {
            safeComplete(event.reply, ResultValue<bool>{});
            co_return;
        }
    }
    if (!ok) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    // Read again after the waits: building on `now` would undo whatever other events changed in
    // the meantime.
    const RadioState current = state();
    QList<RadioChItem> favorites;
    if (adding) {
        favorites = current.favorites;
        favorites.append(candidate.copyWith({.favorite = true}));
    } else {
        for (const RadioChItem &favorite : current.favorites) {
            if (favorite.name() != channel.name())
                favorites.append(favorite);
        }
    }
    // The favourites and the marks in both other lists go out in one state, so no state shows a
    // favourite whose channels are still unmarked.
    emitter(current.copyWith(
        {.countryChannels = marked(current.countryChannels, channel.name(), adding, country),
            .favorites = favorites,
            .userChannels = marked(current.userChannels, channel.name(), adding, country)}));
    // Published only after the streamer accepted the change. The URL is the candidate's, which may
    // be newer than the one in the event; "favorite" is true for an add and false for a removal.
    Json payload = Json::object();
    payload["source"] = "radio";
    payload["url"] = toStd(candidate.radioUrl());
    payload["title"] = toStd(channel.name());
    payload["favorite"] = adding;
    m_inputs.events.publish(RadioFavoriteEvent{.channel = std::move(payload)});
    safeComplete(event.reply, changed());
}

QCoro::Task<> RadioBloc::onAddChannel(RadioAddChannelEvent event, Emitter emitter)
{
    const RadioUseCases &radio = m_inputs.radio;
    const QString base = radio.controlBase();
    if (base.isEmpty()) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    QCoro::Task<bool> adding = radio.addChannel(base, event.name, event.url);
    const bool ok = co_await std::move(adding);
    if (emitter.isDone() || !ok) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    // The own list is not patched here; refreshMy gets this handler's emitter. The reply waits for
    // it, but reports success whatever it brought, since the add itself went through.
    QCoro::Task<> refreshing = refreshMy(emitter);
    co_await std::move(refreshing);
    safeComplete(event.reply, changed());
}

void RadioBloc::onEditModeChanged(RadioEditModeChanged event, Emitter emitter)
{
    // Both entering and leaving edit mode empty the selection, so nothing selected earlier can be
    // deleted in a later round.
    emitter(state().copyWith({.editing = event.editing, .selectedUrls = QSet<QString>{}}));
}

void RadioBloc::onSelectionToggled(RadioSelectionToggled event, Emitter emitter)
{
    QSet<QString> urls = state().selectedUrls;
    // QSet::remove tells whether the URL was there, so one call both tests and deselects. With {a,
    // b} selected, toggling b leaves {a} and toggling c gives {a, b, c}.
    if (!urls.remove(event.url))
        urls.insert(event.url);
    emitter(state().copyWith({.selectedUrls = urls}));
}

void RadioBloc::onSelectAllToggled(RadioSelectAllToggled, Emitter emitter)
{
    // A set, so channels sharing a stream count once: three channels on two URLs make a full
    // selection of two.
    QSet<QString> all;
    for (const RadioChItem &channel : state().userChannels)
        all.insert(channel.radioUrl());
    // Only the sizes are compared. One of three selected grows to all three, the next toggle
    // clears them, and an empty own list stays at an empty selection.
    const bool clear = state().selectedUrls.size() == all.size();
    emitter(state().copyWith({.selectedUrls = clear ? QSet<QString>{} : all}));
}

QCoro::Task<> RadioBloc::onDeleteSelected(RadioDeleteSelectedEvent event, Emitter emitter)
{
    const RadioUseCases &radio = m_inputs.radio;
    const QString base = radio.controlBase();
    // The selection is resolved before the request, so toggles made during the wait do not alter
    // what is deleted.
    const QList<RadioChItem> chosen = state().selectedChannels();
    if (base.isEmpty() || chosen.isEmpty()) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    QCoro::Task<bool> deleting = radio.deleteChannels(base, chosen);
    const bool ok = co_await std::move(deleting);
    if (emitter.isDone() || !ok) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    QCoro::Task<> refreshing = refreshMy(emitter);
    co_await std::move(refreshing);
    // The delete has already succeeded by now, so a holder closed during the refresh still gets a
    // success reply; only the emit is left out.
    if (emitter.isDone()) {
        safeComplete(event.reply, changed());
        co_return;
    }
    // Taken after the refresh, so this is the list without the deleted channels. Edit mode ends
    // when no own channel is left and otherwise goes on with an empty selection.
    const RadioState now = state();
    emitter(now.copyWith({.editing = now.userChannels.isEmpty() ? false : now.editing,
        .selectedUrls = QSet<QString>{}}));
    safeComplete(event.reply, changed());
}

} // namespace orvia
