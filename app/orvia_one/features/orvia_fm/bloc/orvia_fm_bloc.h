#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/event_controller.h"
#include "core/result_value.h"
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_state.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

namespace orvia {

class Clock;
class OrviaFmUseCases;

// Every reply answers data true when the request went through, the empty result when it failed
// or was not sent.
using OrviaFmReply = Completer<ResultValue<bool>>;

struct OrviaFmFetchEvent
{
    std::optional<OrviaFmReply> completer = {};
};

struct OrviaFmPowerToggled
{
    std::optional<OrviaFmReply> completer = {};
};

// The next (up) or previous channel of the cloud list.
struct OrviaFmTuned
{
    bool up = true;
    std::optional<OrviaFmReply> completer = {};
};

struct OrviaFmHzSet
{
    double hz = 0;
    std::optional<OrviaFmReply> completer = {};
};

// The wheel's live position: a channel index or a distance code 1001..1005.
struct OrviaFmPlayIndex
{
    int position = 0;
};

// Power, stereo and the streamer's title only.
struct OrviaFmPolled
{
};

struct OrviaFmPresetPlayed
{
    int slot = 0;
    std::optional<OrviaFmReply> completer = {};
};

struct OrviaFmFavSaved
{
    int slot = 0;
    double hz = 0;
    std::optional<OrviaFmReply> completer = {};
};

struct OrviaFmCountryChanged
{
    int countryId = 0;
    std::optional<int> regionId = {};
    std::optional<QString> cityName = {};
    std::optional<OrviaFmReply> completer = {};
};

// The state of the streamer's FM tuner for one FM screen, as long as it lives: reads the tuner
// and the cloud's country and channel lists of its country, and turns the screen's requests
// into tuner commands. The app never scans the band: next and previous walk the cloud list.
//
// A frequency the app set (a channel, a frequency, a slot, a live wheel position) is held for
// 4 s against the streamer's reports, which lag behind. Set-frequency requests run one after
// another; a live position or a poll that arrives while the previous one runs is dropped; the
// rest run at once. A failed read shows the error status with the tuner off; failed cloud lists
// keep the lists there were. Without a streamer a fetch shows the disconnected state and
// nothing is sent.
class OrviaFmBloc : public ORVIA_BLOC(OrviaFmState)
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds LocalHzHold{4000};

    struct Inputs
    {
        // All must outlive the holder.
        const OrviaFmUseCases &fm;
        EventController &events;
        const Clock &clock;
    };

    explicit OrviaFmBloc(Inputs inputs, QObject *parent = nullptr);
    ~OrviaFmBloc() override;

    // Ends the notification subscription, then the device-change one, then the holder.
    void close() override;

private:
    Q_DISABLE_COPY_MOVE(OrviaFmBloc)

    [[nodiscard]] bool holdingLocalHz() const;
    void holdLocalHz();

    // The tuner data read over the state of now, then the cloud lists of its country.
    QCoro::Task<> emitDataWithChannels(Json data, Emitter emitter);
    // Fetches the tuner and emits it with the cloud lists; false when the read failed (the
    // state is then left as it is).
    QCoro::Task<bool> reload(Emitter emitter);

    QCoro::Task<> onFetch(OrviaFmFetchEvent event, Emitter emitter);
    QCoro::Task<> onPower(OrviaFmPowerToggled event, Emitter emitter);
    QCoro::Task<> onTune(OrviaFmTuned event, Emitter emitter);
    QCoro::Task<> onHzSet(OrviaFmHzSet event, Emitter emitter);
    QCoro::Task<> onPlayIndex(OrviaFmPlayIndex event, Emitter emitter);
    QCoro::Task<> onPolled(OrviaFmPolled event, Emitter emitter);
    QCoro::Task<> onPreset(OrviaFmPresetPlayed event, Emitter emitter);
    QCoro::Task<> onFavSaved(OrviaFmFavSaved event, Emitter emitter);
    QCoro::Task<> onCountry(OrviaFmCountryChanged event, Emitter emitter);

    Inputs m_inputs;
    // Monotonic time until which the frequency the app set wins over the streamer's.
    std::optional<std::chrono::milliseconds> m_holdUntil;
    EventSubscription m_notiSubscription;
    EventSubscription m_deviceChangedSubscription;
};

// The FM screen's requests to its holder; each answers the event's reply.
class OrviaFmWithBloc
{
public:
    explicit OrviaFmWithBloc(OrviaFmBloc &bloc) : m_fmBloc(bloc) { }

    [[nodiscard]] QCoro::Task<ResultValue<bool>> blocToFetch();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> blocToTogglePower();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> blocToTune(bool up);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> blocToSetHz(double hz);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> blocToPreset(int slot);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> blocToSaveFav(int slot, double hz);
    [[nodiscard]] QCoro::Task<ResultValue<bool>> blocToSetCountry(int countryId,
        std::optional<int> regionId = std::nullopt, std::optional<QString> cityName = std::nullopt);
    void blocToPlayIndex(int position);
    void blocToPoll();

protected:
    [[nodiscard]] OrviaFmBloc &fmBloc() const { return m_fmBloc; }

private:
    OrviaFmBloc &m_fmBloc;
};

} // namespace orvia
