/*
 * Turns radio events into new RadioState values: a public call adds an event carrying a reply, the
 * handler awaits the use cases and emits a changed copy of the state, then completes the reply.
 * Because handlers suspend while others run, they read state() again after an await, and test
 * emitter.isDone() before emitting what they read. The country channels, favourites and own
 * channels depend on each other: favourite names mark the other lists, and the country list
 * supplies the favourites' current URLs. Changing one list therefore often means emitting others
 * with it.
 */
#include "orvia_one/features/radio/bloc/radio_bloc.h"

#include "core/error_value.h"
#include "core/heap_trim.h"
#include "core/lenient_json.h"
#include "core/on_worker.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/radio/bloc/radio_channel_rules.h"
#include "usecases/radio_use_cases.h"

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr auto PlayerFavoriteReloadDelay = 300ms;
// Lists of more stations than this are sifted on a worker thread.
constexpr qsizetype OffThreadStations = 2'000;

// The usable stations of `received`, each marked favourite when a channel of `favorites` has
// its name (none marked without `favorites`): a list of a hundred thousand is copied and
// marked, and the answer freed, on a worker while the window keeps drawing.
QCoro::Task<QList<RadioChItem>> usableChannels(
    QList<RadioChItem> received, std::optional<QList<RadioChItem>> favorites = std::nullopt)
{
    // Without marks the usable stations pass through as they are; an engaged but empty list of
    // marks still goes through the merge. Both arguments are const references, so the inline and
    // the worker path share this one function.
    const auto sift
        = [](const QList<RadioChItem> &held, const std::optional<QList<RadioChItem>> &marks) {
              return marks
                  ? radioMergeFavoriteMarks(radioUsableChannels(held), radioFavoriteNames(*marks))
                  : radioUsableChannels(held);
          };
    // The limit itself still runs here: 2,000 stations are sifted inline, 2,001 go to the worker.
    if (received.size() <= OffThreadStations)
        co_return sift(received, favorites);
    // The exchange empties the parameter in this coroutine's frame, which lives until the worker
    // is done; a reference left here would keep the received list allocated after the worker let
    // go of it.
    QCoro::Task<QList<RadioChItem>> sifting = onWorker(
        [received = std::exchange(received, {}), favorites = std::move(favorites), sift]() mutable {
            QList<RadioChItem> usable;
            {
                // Taken out of the closure into an inner scope, so that the list is released at
                // the closing brace, before the freed heap is given back. Held any longer, it
                // would still occupy the memory that call is meant to return.
                const QList<RadioChItem> held = std::exchange(received, {});
                usable = sift(held, favorites);
            }
            // The list as read, freed here, was the size of the list kept: its room goes back
            // to the system rather than stay with this thread's heap.
            giveFreedHeapBack();
            return usable;
        });
    co_return co_await std::move(sifting);
}

// A task that finishes at once, for the device callback, which has to return a task but only adds
// events.
QCoro::Task<> nothingToWaitFor()
{
    co_return;
}

ResultValue<bool> done()
{
    return ResultValue<bool>::fromSuccess(true);
}

// A country's channels as received, marked by the favourites' names, under the country's name.
QList<RadioChItem> countryList(const QList<RadioChItem> &received,
    const QList<RadioChItem> &favorites, const QString &countryName)
{
    return radioMergeFavoriteMarks(
        radioUsableChannels(received), radioFavoriteNames(favorites), countryName);
}

// The first country with the id wins; an unknown id gives an empty name.
QString countryNameOf(const QList<RadioCountry> &countries, const QString &id)
{
    for (const RadioCountry &country : countries) {
        if (country.countryID == id)
            return country.countryName;
    }
    return {};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The handlers are registered before the two subscriptions, so an event added from a subscription
// finds its handler in place. Nothing is loaded here: the first load waits for a RadioFetchEvent.
RadioBloc::RadioBloc(Inputs inputs, QObject *parent) : Bloc(RadioState{}, parent), m_inputs(inputs)
{
    on(&RadioBloc::onLoading);
    on(&RadioBloc::onFetch, restartable());
    on(&RadioBloc::onRefreshTab);
    on(&RadioBloc::onSelectCountry);
    on(&RadioBloc::onPlay);
    on(&RadioBloc::onFavoriteToggled);
    on(&RadioBloc::onAddChannel);
    on(&RadioBloc::onEditModeChanged);
    on(&RadioBloc::onSelectionToggled);
    on(&RadioBloc::onSelectAllToggled);
    on(&RadioBloc::onDeleteSelected);
    m_favoriteSubscription = m_inputs.events.subscribe<RadioFavoriteEvent>(
        this, [this](const RadioFavoriteEvent &event) { onFavoriteChanged(event.channel); });
    // The QPointer and the isClosed() test cover a notice that arrives after the holder was
    // destroyed or closed.
    m_deviceSubscription = subscribeDeviceChanged(
        m_inputs.events, [self = QPointer(this)](const DeviceChangedEvent &) {
            if (self && !self->isClosed()) {
                // Added before the fetch because onFetch() shows loading only when no content is
                // held; after a change of streamer the old content is still there, and this makes
                // the loading state appear all the same.
                self->add(RadioLoadingEvent{});
                self->add(RadioFetchEvent{});
            }
            return nothingToWaitFor();
        });
}

RadioBloc::~RadioBloc() = default;

// The timer and both subscriptions are the sources that add events unasked, so they are stopped
// before the base class closes.
void RadioBloc::close()
{
    m_favoriteReload.cancel();
    m_favoriteSubscription.cancel();
    m_deviceSubscription.cancel();
    Bloc::close();
}

// Like the calls below, this is a plain function and not a coroutine: the event is added during
// the call, even if the returned task is never awaited. The event carries a copy of the reply, and
// completing that copy is what finishes the task.
QCoro::Task<ResultValue<bool>> RadioBloc::refreshTab(RadioTab tab)
{
    RadioReply reply;
    add(RadioRefreshTabEvent{.tab = tab, .reply = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> RadioBloc::selectCountry(QString countryId)
{
    RadioReply reply;
    add(RadioSelectCountryEvent{.countryId = std::move(countryId), .reply = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> RadioBloc::play(QList<RadioChItem> channels, int index)
{
    RadioReply reply;
    add(RadioPlayEvent{.channels = std::move(channels), .index = index, .reply = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> RadioBloc::toggleFavorite(RadioChItem channel)
{
    RadioReply reply;
    add(RadioFavoriteToggled{.channel = std::move(channel), .reply = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> RadioBloc::addChannel(QString name, QString url)
{
    RadioReply reply;
    add(RadioAddChannelEvent{.name = std::move(name), .url = std::move(url), .reply = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> RadioBloc::deleteSelected()
{
    RadioReply reply;
    add(RadioDeleteSelectedEvent{.reply = reply});
    return reply.future();
}

std::optional<QString> RadioBloc::radioToken() const
{
    return state().deviceToken ? state().deviceToken : m_inputs.radio.connectionToken();
}

// Lets through only changes whose source is exactly "player" and whose play type is a string
// reading RADIO in any letter case: "radio" passes, a missing or numeric play type does not.
void RadioBloc::onFavoriteChanged(const Json &payload)
{
    if (memberText(payload, "source") != u"player"_s)
        return;
    const Json *playType = member(payload, "playType");
    if (!playType || !playType->is_string() || lenientTextForm(*playType).toUpper() != u"RADIO"_s)
        return;
    // The handle is kept so that close() can cancel the wait; the isClosed() test inside guards
    // the moment of firing as well.
    m_favoriteReload = m_inputs.clock.singleShot(PlayerFavoriteReloadDelay, this, [this] {
        if (!isClosed())
            add(RadioRefreshTabEvent{.tab = RadioTab::Favorite});
    });
}

void RadioBloc::onLoading(RadioLoadingEvent, Emitter emitter)
{
    emitter(state().copyWith({.status = RadioStatus::Loading}));
}

// Reads in dependent order: the token first, as the directory reads need it, then the countries
// together with the streamer's two lists, then the channels of the country chosen from those
// answers. The result goes out as one state, so the lists on screen belong together.
QCoro::Task<> RadioBloc::onFetch(RadioFetchEvent, Emitter emitter)
{
    const RadioUseCases &radio = m_inputs.radio;
    try {
        // A repeated fetch keeps the present lists visible until the new ones are ready.
        if (!state().hasLoadedContent())
            emitter(state().copyWith({.status = RadioStatus::Loading}));
        // An empty base means there is no streamer: the country directory is still read, but
        // favourites and own channels end up empty.
        const QString base = radio.controlBase();
        const bool streamer = !base.isEmpty();
        std::optional<QString> token;
        if (streamer) {
            QCoro::Task<std::optional<QString>> asking = radio.deviceRadioToken(base);
            token = co_await std::move(asking);
            // A newer fetch may have taken over during the wait, and a run that is over must not
            // go on to emit.
            if (emitter.isDone())
                co_return;
        }
        // This fallback is stored in the state as deviceToken too, so radioToken() later returns
        // the same token this fetch used.
        if (!token)
            token = radio.connectionToken();

        // All three are asked side by side.
        QCoro::Task<RadioCountries> countriesRead = radio.countries(token);
        std::optional<QCoro::Task<RadioUserChannels>> favoritesRead;
        std::optional<QCoro::Task<RadioUserChannels>> ownRead;
        if (streamer) {
            favoritesRead.emplace(radio.userChannels(base, u"fav"_s));
            ownRead.emplace(radio.userChannels(base, u"etc"_s));
        }
        // Countries that failed leave the country tab without any: it says so.
        const QList<RadioCountry> countries = (co_await std::move(countriesRead)).countries;
        RadioUserChannels fav;
        RadioUserChannels own;
        if (favoritesRead)
            fav = co_await std::move(*favoritesRead);
        if (ownRead)
            own = co_await std::move(*ownRead);
        // One test after all the waits is enough, since nothing is emitted between them.
        if (emitter.isDone())
            co_return;

        QList<RadioChItem> favorites;
        QList<RadioChItem> userChannels;
        std::optional<QString> preferred;
        if (streamer) {
            // A failed read keeps the list already held, while a successful but empty one replaces
            // it. The preferred country comes from the favourites' answer, and from the own
            // channels' answer only when the first names none.
            favorites = fav.ok ? radioUsableChannels(fav.channels) : state().favorites;
            userChannels = own.ok ? radioUsableChannels(own.channels) : state().userChannels;
            preferred = fav.containCode ? fav.containCode : own.containCode;
        }
        const QString chosen = radioDefaultCountry(countries, preferred);
        QList<RadioChItem> channels;
        bool channelsFailed = false;
        // Without a chosen country there is nothing to read, and the empty channel list is not
        // reported as a failure.
        if (!chosen.isEmpty()) {
            QCoro::Task<RadioCountryChannels> reading = radio.countryChannels(chosen, token);
            const RadioCountryChannels received = co_await std::move(reading);
            if (emitter.isDone())
                co_return;
            channelsFailed = !received.ok;
            channels = countryList(received.channels, favorites, countryNameOf(countries, chosen));
        }
        // Comes after the country list, which needed the favourites' names for its marks; now the
        // favourites in turn take their URLs from that list.
        const QList<RadioChItem> shown = radioDisplayFavorites(favorites, channels);
        // Read after the last wait: other handlers may have emitted meanwhile, and a copy taken
        // earlier would undo their changes.
        const RadioState now = state();
        // Later loads leave the user's tab alone. The first load opens on the favourites if there
        // are some, else on the countries: three favourites open Favorite, none opens Country.
        const RadioTab tab = now.hasLoadedContent() ? now.selectedTab
            : shown.isEmpty()                       ? RadioTab::Country
                                                    : RadioTab::Favorite;
        emitter(now.copyWith({.status = RadioStatus::Loaded,
            .countries = countries,
            .selectedCountryId = chosen,
            .countryChannels = channels,
            .countryChannelsFailed = channelsFailed,
            .favorites = shown,
            .userChannels = userChannels,
            .deviceToken = token,
            .selectedTab = tab}));
    } catch (...) {
        // An exception from an awaited call drops everything this run had read and changes only
        // the status. A run that was replaced stays silent, so it cannot put an error over the
        // newer run's state.
        if (!emitter.isDone())
            emitter(state().copyWith({.status = RadioStatus::Error}));
    }
}

QCoro::Task<> RadioBloc::onRefreshTab(RadioRefreshTabEvent event, Emitter emitter)
{
    // The tab is selected before its read starts, so the switch does not wait for the network.
    if (state().selectedTab != event.tab)
        emitter(state().copyWith({.selectedTab = event.tab}));
    try {
        QCoro::Task<> refreshing = event.tab == RadioTab::My ? refreshMy(emitter)
            : event.tab == RadioTab::Country                 ? refreshCountry(emitter)
                                                             : refreshFavorite(emitter);
        co_await std::move(refreshing);
    } catch (...) {
        // The lists stay as they were.
    }
    // True here means the refresh is over, not that new data came: it is also the answer after a
    // failed read or a caught exception.
    safeComplete(event.reply, done());
}

// Nothing and an empty list differ: nothing tells the caller to leave its list alone, an empty
// list is a valid answer that replaces it.
QCoro::Task<std::optional<QList<RadioChItem>>> RadioBloc::readUserChannels(
    QString filter, Emitter emitter, std::optional<QList<RadioChItem>> favorites)
{
    const RadioUseCases &radio = m_inputs.radio;
    const QString base = radio.controlBase();
    if (base.isEmpty())
        co_return std::nullopt;
    QCoro::Task<RadioUserChannels> reading = radio.userChannels(base, std::move(filter));
    RadioUserChannels received = co_await std::move(reading);
    if (emitter.isDone() || !received.ok)
        co_return std::nullopt;
    // The received list is handed over rather than copied, so this frame holds no second reference
    // while the worker sifts and frees it.
    QCoro::Task<QList<RadioChItem>> sifting
        = ORVIA_UNIT::usableChannels(std::exchange(received.channels, {}), std::move(favorites));
    // The run can end during this wait too, which is why the callers test isDone() again before
    // they emit.
    QList<RadioChItem> usable = co_await std::move(sifting);
    co_return usable;
}

QCoro::Task<> RadioBloc::refreshMy(Emitter emitter)
{
    // Marked where they are sifted, by the favourites known when the read began.
    const QList<RadioChItem> marks = state().favorites;
    QCoro::Task<std::optional<QList<RadioChItem>>> reading
        = readUserChannels(u"etc"_s, emitter, marks);
    const std::optional<QList<RadioChItem>> received = co_await std::move(reading);
    if (!received || emitter.isDone())
        co_return;
    // Since marks still holds the list from the start, isSharedWith() recognises unchanged
    // favourites without comparing entries; the full comparison runs only when the storage
    // differs.
    const RadioState now = state();
    // The favourites changed meanwhile (a toggle, a favourites refresh): marked again by them.
    const bool sameMarks = now.favorites.isSharedWith(marks) || now.favorites == marks;
    emitter(now.copyWith({.userChannels = sameMarks
            ? *received
            : radioMergeFavoriteMarks(*received, radioFavoriteNames(now.favorites))}));
}

QCoro::Task<> RadioBloc::refreshCountry(Emitter emitter)
{
    if (state().countries.isEmpty()) {
        QCoro::Task<> reloading = reloadCountries(emitter);
        co_await std::move(reloading);
        co_return;
    }
    // Kept across the wait, to be compared afterwards with the country selected by then.
    const QString id = state().selectedCountryId;
    if (id.isEmpty())
        co_return;
    QCoro::Task<RadioCountryChannels> reading = m_inputs.radio.countryChannels(id, radioToken());
    const RadioCountryChannels received = co_await std::move(reading);
    // An answer overtaken by a change of country is dropped.
    if (emitter.isDone() || state().selectedCountryId != id)
        co_return;
    const RadioState now = state();
    // A failed refresh keeps the channels shown; without any, the tab says it failed.
    if (!received.ok) {
        // With channels on screen a failed refresh emits nothing at all.
        if (now.countryChannels.isEmpty())
            emitter(now.copyWith({.countryChannelsFailed = true}));
        co_return;
    }
    const std::optional<RadioCountry> country = now.selectedCountry();
    const QList<RadioChItem> channels
        = countryList(received.channels, now.favorites, country ? country->countryName : QString());
    // The favourites go out with the channels, because a fresh country list may carry new URLs for
    // them.
    emitter(now.copyWith({.countryChannels = channels,
        .countryChannelsFailed = false,
        .favorites = radioDisplayFavorites(now.favorites, channels)}));
}

QCoro::Task<> RadioBloc::reloadCountries(Emitter emitter)
{
    const RadioUseCases &radio = m_inputs.radio;
    const std::optional<QString> token = radioToken();
    QCoro::Task<RadioCountries> reading = radio.countries(token);
    const QList<RadioCountry> countries = (co_await std::move(reading)).countries;
    // No countries again leaves the state as it is. If another handler filled the list during the
    // wait, its countries and selection stand; the same test follows the second wait for the same
    // reason.
    if (emitter.isDone() || countries.isEmpty() || !state().countries.isEmpty())
        co_return;
    const QString chosen = radioDefaultCountry(countries, std::nullopt);
    QCoro::Task<RadioCountryChannels> loading = radio.countryChannels(chosen, token);
    const RadioCountryChannels received = co_await std::move(loading);
    if (emitter.isDone() || !state().countries.isEmpty())
        co_return;
    const RadioState now = state();
    const QList<RadioChItem> channels
        = countryList(received.channels, now.favorites, countryNameOf(countries, chosen));
    // Countries and selection are kept even if the channels failed. The next refresh of the tab
    // then finds countries and retries just the channels through refreshCountry().
    emitter(now.copyWith({.countries = countries,
        .selectedCountryId = chosen,
        .countryChannels = channels,
        .countryChannelsFailed = !received.ok,
        .favorites = radioDisplayFavorites(now.favorites, channels)}));
}

QCoro::Task<> RadioBloc::refreshFavorite(Emitter emitter)
{
    QCoro::Task<std::optional<QList<RadioChItem>>> reading = readUserChannels(u"fav"_s, emitter);
    const std::optional<QList<RadioChItem>> received = co_await std::move(reading);
    if (!received || emitter.isDone())
        co_return;
    const RadioState now = state();
    const QList<RadioChItem> favorites = radioDisplayFavorites(*received, now.countryChannels);
    const QSet<QString> names = radioFavoriteNames(favorites);
    // All three lists change in one state, so a station cannot show as a favourite in one tab and
    // not in another between two emits.
    emitter(now.copyWith({.countryChannels = radioMergeFavoriteMarks(now.countryChannels, names),
        .favorites = favorites,
        .userChannels = radioMergeFavoriteMarks(now.userChannels, names)}));
}

// Each return path completes the reply, so a caller awaiting it learns that the choice was
// refused, overtaken or finished.
QCoro::Task<> RadioBloc::onSelectCountry(RadioSelectCountryEvent event, Emitter emitter)
{
    const QString id = event.countryId;
    if (id.isEmpty()) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    // The id is emitted before the first wait: the tab shows the choice at once, and an older
    // selection still running can see that it was overtaken.
    emitter(state().copyWith({.selectedCountryId = id, .countryLoading = true}));
    const RadioUseCases &radio = m_inputs.radio;
    const QString base = radio.controlBase();
    std::optional<RadioCountry> country;
    for (const RadioCountry &known : state().countries) {
        if (known.countryID == id) {
            // A copy, because it is used after the waits, when the state may hold another list of
            // countries.
            country = known;
            break;
        }
    }
    // Without a streamer, or with an id not in the list, the choice is not stored on the streamer,
    // but its channels are read all the same.
    if (!base.isEmpty() && country) {
        QCoro::Task<> storing = radio.setCountry(base, *country);
        co_await std::move(storing);
        if (emitter.isDone()) {
            safeComplete(event.reply, ResultValue<bool>{});
            co_return;
        }
    }
    QCoro::Task<RadioCountryChannels> reading = radio.countryChannels(id, radioToken());
    const RadioCountryChannels received = co_await std::move(reading);
    // A later change of country owns the list and the loading flag now.
    if (emitter.isDone() || state().selectedCountryId != id) {
        // Example: A is picked, then B before A's channels arrive. A's run finds B selected,
        // answers nothing and leaves countryLoading true, and B's run clears it.
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    const RadioState now = state();
    const QList<RadioChItem> channels
        = countryList(received.channels, now.favorites, country ? country->countryName : QString());
    // Unlike a refresh, a failure here replaces the channels shown, as those belong to the country
    // selected before.
    emitter(now.copyWith({.countryChannels = channels,
        .countryChannelsFailed = !received.ok,
        .favorites = radioDisplayFavorites(now.favorites, channels),
        .countryLoading = false}));
    safeComplete(event.reply, received.ok ? done() : ResultValue<bool>{});
}

// Takes no named emitter since playing changes no state here; the outcome goes to the caller
// through the reply alone.
QCoro::Task<> RadioBloc::onPlay(RadioPlayEvent event, Emitter)
{
    const RadioUseCases &radio = m_inputs.radio;
    const QString base = radio.controlBase();
    if (base.isEmpty()) {
        safeComplete(event.reply, ResultValue<bool>{});
        co_return;
    }
    const RadioState now = state();
    // With no country selected, an empty one is sent along.
    const RadioCountry country = now.selectedCountry().value_or(RadioCountry{});
    QList<RadioChItem> channels;
    channels.reserve(event.channels.size());
    // Each entry gives exactly one entry in the same order, so event.index still points at the
    // tapped channel. Going through as_const keeps the loop from detaching a list shared with the
    // caller.
    for (const RadioChItem &channel : std::as_const(event.channels))
        channels.append(radioLatestUrl(channel, now.countryChannels));
    try {
        QCoro::Task<> sending
            = radio.play(base, std::move(channels), country, radioToken(), event.index);
        co_await std::move(sending);
        safeComplete(event.reply, done());
    } catch (const std::exception &error) {
        // The reply carries the error itself, so the caller can tell a failed play from one
        // ignored for want of a streamer.
        safeComplete(event.reply, ResultValue<bool>::fromError(ErrorValue::fromException(error)));
    }
}

} // namespace orvia

#include "moc_radio_bloc.cpp"
