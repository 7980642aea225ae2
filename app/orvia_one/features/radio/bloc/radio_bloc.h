#pragma once

#include "core/bloc.h"
#include "core/clock.h"
#include "core/completer.h"
#include "core/event_controller.h"
#include "core/result_value.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/radio/bloc/radio_state.h"

#include <QObject>

#include <optional>

namespace orvia {

class RadioUseCases;

// A successful reply holds true; one that was ignored or failed holds nothing; only play
// answers an error.
using RadioReply = Completer<ResultValue<bool>>;

// Emits `status` loading, all else kept.
struct RadioLoadingEvent
{
};

// The whole load: countries, the chosen country's channels, favourites and own channels.
struct RadioFetchEvent
{
};

struct RadioRefreshTabEvent
{
    RadioTab tab = RadioTab::Country;
    std::optional<RadioReply> reply = {};
};

struct RadioSelectCountryEvent
{
    QString countryId;
    std::optional<RadioReply> reply = {};
};

// Plays `channels` (a whole tab's list) from `index`.
struct RadioPlayEvent
{
    QList<RadioChItem> channels;
    int index = 0;
    std::optional<RadioReply> reply = {};
};

struct RadioFavoriteToggled
{
    RadioChItem channel;
    std::optional<RadioReply> reply = {};
};

// `name` and `url` arrive checked and trimmed.
struct RadioAddChannelEvent
{
    QString name;
    QString url;
    std::optional<RadioReply> reply = {};
};

struct RadioEditModeChanged
{
    bool editing = false;
};

struct RadioSelectionToggled
{
    QString url;
};

struct RadioSelectAllToggled
{
};

struct RadioDeleteSelectedEvent
{
    std::optional<RadioReply> reply = {};
};

// The state holder of one radio screen: the maker's country directory and the streamer's
// favourites and own channels, played, marked, added and deleted on the streamer.
//
// A fetch is restartable (a newer one cancels the running one); every other event runs as it
// arrives, and each handler reads the state at the moment it uses it. Favourites are known by
// name; a favourite whose stream moved in the country list is shown, sent and played at the
// country list's URL. It reloads after a change of streamer, and reloads the favourites 300 ms
// after a radio favourite was changed in the player. Shows no messages: the replies tell.
class RadioBloc : public ORVIA_BLOC(RadioState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // All must outlive the holder.
        const RadioUseCases &radio;
        EventController &events;
        Clock &clock;
    };

    explicit RadioBloc(Inputs inputs, QObject *parent = nullptr);
    ~RadioBloc() override;

    // Stops the pending favourite reload and the subscriptions, then the holder.
    void close() override;

    // The event with a reply of its own, and the reply's answer.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> refreshTab(RadioTab tab);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> selectCountry(QString countryId);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> play(QList<RadioChItem> channels, int index);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> toggleFavorite(RadioChItem channel);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> addChannel(QString name, QString url);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> deleteSelected();

private:
    Q_DISABLE_COPY_MOVE(RadioBloc)

    // The radio token of the last fetch, else the connection's device token.
    [[nodiscard]] std::optional<QString> radioToken() const;
    void onFavoriteChanged(const Json &payload);

    QCoro::Task<> onFetch(RadioFetchEvent event, Emitter emitter);
    void onLoading(RadioLoadingEvent event, Emitter emitter);
    QCoro::Task<> onRefreshTab(RadioRefreshTabEvent event, Emitter emitter);
    QCoro::Task<> onSelectCountry(RadioSelectCountryEvent event, Emitter emitter);
    QCoro::Task<> onPlay(RadioPlayEvent event, Emitter emitter);
    QCoro::Task<> onFavoriteToggled(RadioFavoriteToggled event, Emitter emitter);
    QCoro::Task<> onAddChannel(RadioAddChannelEvent event, Emitter emitter);
    void onEditModeChanged(RadioEditModeChanged event, Emitter emitter);
    void onSelectionToggled(RadioSelectionToggled event, Emitter emitter);
    void onSelectAllToggled(RadioSelectAllToggled event, Emitter emitter);
    QCoro::Task<> onDeleteSelected(RadioDeleteSelectedEvent event, Emitter emitter);
    // The usable channels of a "fav" or "etc" read, marked by `favorites`' names when given;
    // nothing without a streamer, after a failed read, or when the run is over.
    QCoro::Task<std::optional<QList<RadioChItem>>> readUserChannels(QString filter, Emitter emitter,
        std::optional<QList<RadioChItem>> favorites = std::nullopt);
    // The refreshes of the three tabs; each emits only what it received.
    QCoro::Task<> refreshMy(Emitter emitter);
    QCoro::Task<> refreshCountry(Emitter emitter);
    QCoro::Task<> refreshFavorite(Emitter emitter);
    // A country tab without countries (their load failed) loads them and the first one's
    // channels again, so pulling the tab recovers.
    QCoro::Task<> reloadCountries(Emitter emitter);

    Inputs m_inputs;
    TimerHandle m_favoriteReload;
    EventSubscription m_favoriteSubscription;
    DeviceRefreshSubscription m_deviceSubscription;
};

} // namespace orvia
