/*
 * Runs the FM tuner screen: events become commands to the streamer, and what the tuner reports
 * becomes state. Tuning shows the new frequency before the command is answered and starts a short
 * hold, during which a full reload is told to keep the local value. A stereo notice leads to a
 * light poll, and a change of device to a full fetch. Handlers suspend while the streamer answers,
 * so those that go on to use the bloc first check that it still exists. Events that carry a
 * completer are answered on every path, as the caller waits for it.
 */
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_bloc.h"

#include "core/clock.h"
#include "orvia_one/app_state/events/app_events.h"
#include "usecases/orvia_fm_use_cases.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// How far a listed channel must lie beyond the current frequency to count as the next one.
constexpr double TuneMargin = 0.000001;

// The reply for success. A refused or failed command is answered with a default
// ResultValue<bool>{} instead.
ResultValue<bool> sent()
{
    return ResultValue<bool>::fromSuccess(true);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

OrviaFmBloc::OrviaFmBloc(Inputs inputs, QObject *parent)
    : Bloc(OrviaFmState{}, parent), m_inputs(inputs)
{
    on(&OrviaFmBloc::onFetch);
    on(&OrviaFmBloc::onPower);
    on(&OrviaFmBloc::onTune);
    // Frequencies set in quick succession are sent one after another, so the last one set is also
    // the last one sent.
    on(&OrviaFmBloc::onHzSet, sequential());
    // While one of these is still running, further ones are dropped, not queued. For polls this
    // keeps a burst of notices from piling up reads.
    on(&OrviaFmBloc::onPlayIndex, droppable());
    on(&OrviaFmBloc::onPolled, droppable());
    on(&OrviaFmBloc::onPreset);
    on(&OrviaFmBloc::onFavSaved);
    on(&OrviaFmBloc::onCountry);
    m_notiSubscription
        = m_inputs.events.subscribe<DeviceNotiEvent>(this, [this](const DeviceNotiEvent &event) {
              if (event.messageType == u"fm_tuner_stereo_noti"_s)
                  add(OrviaFmPolled{});
          });
    m_deviceChangedSubscription = m_inputs.events.subscribe<DeviceChangedEvent>(
        this, [this](const DeviceChangedEvent &event) {
            if (event.sameDevice)
                return;
            // The hold protects a frequency chosen on the previous device. Left in place, it would
            // make the fetch below keep that value for the new one.
            m_holdUntil.reset();
            add(OrviaFmFetchEvent{});
        });
}

OrviaFmBloc::~OrviaFmBloc() = default;

void OrviaFmBloc::close()
{
    // Both subscriptions end before the bloc closes, since their callbacks add events to it.
    m_notiSubscription.cancel();
    m_deviceChangedSubscription.cancel();
    Bloc::close();
}

bool OrviaFmBloc::holdingLocalHz() const
{
    // False when nothing has been tuned yet, and again from the exact moment the time is reached.
    // The monotonic clock keeps a change of the system time from stretching or cutting the hold.
    return m_holdUntil && m_inputs.clock.monotonicNow() < *m_holdUntil;
}

void OrviaFmBloc::holdLocalHz()
{
    // Counts from now, so each further tuning step starts the full period again.
    m_holdUntil = m_inputs.clock.monotonicNow() + LocalHzHold;
}

QCoro::Task<> OrviaFmBloc::emitDataWithChannels(Json data, Emitter emitter)
{
    // The tuner's data is shown first, and the lists follow when they arrive, so slow list reads
    // do not hold up the frequency display.
    emitter(state().withTunerData(data, holdingLocalHz()));
    QPointer self(this);
    const OrviaFmUseCases *fm = &m_inputs.fm;
    // Countries are read only while the list is empty. After a failed read it stays empty, so the
    // next reload asks again.
    if (state().countries.isEmpty()) {
        QCoro::Task<std::optional<QList<FmCountry>>> asking = fm->fetchCountries();
        std::optional<QList<FmCountry>> countries = co_await std::move(asking);
        if (!self || emitter.isDone())
            co_return;
        if (countries)
            emitter(state().copyWith({.countries = std::move(*countries)}));
    }
    // Reads the country id from the state just emitted, so the list belongs to the country the
    // tuner reported.
    QCoro::Task<std::optional<QList<FmChannel>>> listing = fm->fetchChannels(state().countryId);
    const std::optional<QList<FmChannel>> channels = co_await std::move(listing);
    if (!self || emitter.isDone() || !channels)
        co_return;
    // Splits the pairs into two lists in which the same index means the same channel. That index
    // is also the position sent to play(), so the order must stay as received. Both lists are
    // emitted together and cannot get out of step.
    QList<double> frequencies;
    QStringList titles;
    for (const FmChannel &channel : *channels) {
        frequencies.append(channel.first);
        titles.append(channel.second);
    }
    emitter(state().copyWith({.channelHz = frequencies, .channelTitles = titles}));
}

QCoro::Task<bool> OrviaFmBloc::reload(Emitter emitter)
{
    QPointer self(this);
    QCoro::Task<std::optional<Json>> reading = m_inputs.fm.fetchData();
    std::optional<Json> data = co_await std::move(reading);
    if (!self || emitter.isDone())
        co_return false;
    // Tries the data on a copy of the state and looks only at the status, so unusable data is
    // turned down before anything is emitted. What to show then is left to the caller.
    if (!data || state().withTunerData(*data, false).status != OrviaFmStatus::Loaded)
        co_return false;
    QCoro::Task<> joining = emitDataWithChannels(std::move(*data), emitter);
    co_await std::move(joining);
    // True means the tuner data was usable. Failed country or channel reads do not change that.
    co_return true;
}

QCoro::Task<> OrviaFmBloc::onFetch(OrviaFmFetchEvent event, Emitter emitter)
{
    if (!m_inputs.fm.hasStreamer()) {
        emitter(OrviaFmState::disconnected());
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    QPointer self(this);
    QCoro::Task<bool> reading = reload(emitter);
    const bool loaded = co_await std::move(reading);
    if (!self || emitter.isDone()) {
        // The event lives in the coroutine, not in the bloc, so the caller can still be answered
        // after the bloc is gone.
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    if (!loaded) {
        // Turns off the power, stereo and device title shown, and leaves the channels and
        // countries already loaded as they are.
        emitter(state().copyWith({.status = OrviaFmStatus::Error,
            .powerOn = false,
            .isStereo = false,
            .deviceTitle = QString()}));
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    safeComplete(event.completer, sent());
}

QCoro::Task<> OrviaFmBloc::onPower(OrviaFmPowerToggled event, Emitter emitter)
{
    if (!m_inputs.fm.hasStreamer()) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    // The switch moves at once, and the old value is kept so that it can be put back on failure.
    const bool before = state().powerOn;
    const bool wanted = !before;
    emitter(state().copyWith({.powerOn = wanted}));
    QPointer self(this);
    QCoro::Task<bool> sending = m_inputs.fm.powerOnOff(wanted);
    bool ok = co_await std::move(sending);
    if (!self || emitter.isDone()) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    // Switching on needs a fresh reading of the tuner, switching off does not. The result of the
    // reading replaces ok, so switching on succeeds only when the tuner could be read afterwards.
    if (ok && wanted) {
        QCoro::Task<bool> reading = reload(emitter);
        ok = co_await std::move(reading);
        if (!self || emitter.isDone()) {
            safeComplete(event.completer, ResultValue<bool>{});
            co_return;
        }
    }
    if (!ok) {
        emitter(state().copyWith({.powerOn = before}));
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    safeComplete(event.completer, sent());
}

QCoro::Task<> OrviaFmBloc::onTune(OrviaFmTuned event, Emitter emitter)
{
    const OrviaFmState &now = state();
    if (!m_inputs.fm.hasStreamer() || !now.powerOn) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    // With no known frequency the search starts at the bottom of the band.
    const double current = now.hz.value_or(now.bandMin);
    // Finds the next listed channel in the wanted direction, relying on a list in rising order.
    // With 88.1, 91.9 and 95.7 listed and 91.9 playing, up gives index 2 and down gives index 0.
    // The margin keeps a tiny rounding difference from making the current channel its own
    // neighbour. There is no wrap-around: past either end the request is answered as failed.
    std::optional<int> found;
    if (event.up) {
        for (qsizetype i = 0; i < now.channelHz.size() && !found; ++i) {
            if (now.channelHz.at(i) - current > TuneMargin)
                found = int(i);
        }
    } else {
        for (qsizetype i = now.channelHz.size() - 1; i >= 0 && !found; --i) {
            if (current - now.channelHz.at(i) > TuneMargin)
                found = int(i);
        }
    }
    if (!found) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    emitter(now.copyWith({.hz = now.channelHz.at(*found)}));
    // Set before the first suspension, so a reload cannot come in between the new frequency and
    // its hold.
    holdLocalHz();
    QCoro::Task<bool> sending = m_inputs.fm.play(*found);
    const bool ok = co_await std::move(sending);
    safeComplete(event.completer, ok ? sent() : ResultValue<bool>{});
}

QCoro::Task<> OrviaFmBloc::onHzSet(OrviaFmHzSet event, Emitter emitter)
{
    const OrviaFmState &now = state();
    if (!m_inputs.fm.hasStreamer() || !now.powerOn) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    // Limits first and rounds second: in a band from 87.5 to 108.0, 108.37 becomes 108.0 and 99.96
    // becomes 100.0. The bounds must be in order, as std::clamp requires.
    const double target = roundToTenth(std::clamp(event.hz, now.bandMin, now.bandMax));
    if (now.hz != target)
        emitter(now.copyWith({.hz = target}));
    holdLocalHz();
    // A frequency that matches a listed channel is played by its position, any other by its value.
    const std::optional<int> index = FmFrequencyLocator::channelIndexFor(state().channelHz, target);
    QCoro::Task<bool> sending = index ? m_inputs.fm.play(*index) : m_inputs.fm.playHz(target);
    const bool ok = co_await std::move(sending);
    safeComplete(event.completer, ok ? sent() : ResultValue<bool>{});
}

QCoro::Task<> OrviaFmBloc::onPlayIndex(OrviaFmPlayIndex event, Emitter)
{
    if (!m_inputs.fm.hasStreamer() || !state().powerOn)
        co_return;
    // Emits no frequency and has no caller to answer; the hold still applies while the tuner
    // changes over.
    holdLocalHz();
    QCoro::Task<bool> sending = m_inputs.fm.play(event.position);
    co_await std::move(sending);
}

QCoro::Task<> OrviaFmBloc::onPolled(OrviaFmPolled, Emitter emitter)
{
    if (!m_inputs.fm.hasStreamer())
        co_return;
    QPointer self(this);
    QCoro::Task<std::optional<Json>> reading = m_inputs.fm.fetchData();
    const std::optional<Json> data = co_await std::move(reading);
    if (!self || emitter.isDone() || !data)
        co_return;
    // Used only as a way to parse the data. Power, stereo and device title are taken over from it,
    // while the frequency on screen is left alone. Data that does not load is ignored, so one
    // failed poll does not put the screen into an error.
    const OrviaFmState read = state().withTunerData(*data, true);
    if (read.status != OrviaFmStatus::Loaded)
        co_return;
    emitter(state().copyWith(
        {.powerOn = read.powerOn, .isStereo = read.isStereo, .deviceTitle = read.deviceTitle}));
}

QCoro::Task<> OrviaFmBloc::onPreset(OrviaFmPresetPlayed event, Emitter emitter)
{
    const OrviaFmState &now = state();
    if (!m_inputs.fm.hasStreamer() || !now.powerOn) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    // Only a slot in range with a frequency above 0 has something to show in advance. The command
    // below is sent in either case.
    if (event.slot >= 0 && event.slot < now.favHz.size() && now.favHz.at(event.slot) > 0)
        emitter(now.copyWith({.hz = now.favHz.at(event.slot)}));
    holdLocalHz();
    QCoro::Task<bool> sending = m_inputs.fm.playFav(event.slot);
    const bool ok = co_await std::move(sending);
    safeComplete(event.completer, ok ? sent() : ResultValue<bool>{});
}

QCoro::Task<> OrviaFmBloc::onFavSaved(OrviaFmFavSaved event, Emitter emitter)
{
    if (!m_inputs.fm.hasStreamer() || !state().powerOn) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    QPointer self(this);
    // An unknown country is sent as 0, and the frequency is rounded to a tenth, as in onHzSet.
    QCoro::Task<bool> sending = m_inputs.fm.setFavorite(
        state().countryId.value_or(0), event.slot, roundToTenth(event.hz));
    bool ok = co_await std::move(sending);
    // The saved presets are not changed locally but come back with the reload, so a reading that
    // fails also counts as a failed save.
    if (ok && self && !emitter.isDone()) {
        QCoro::Task<bool> reading = reload(emitter);
        ok = co_await std::move(reading);
    }
    safeComplete(event.completer, ok && self ? sent() : ResultValue<bool>{});
}

QCoro::Task<> OrviaFmBloc::onCountry(OrviaFmCountryChanged event, Emitter emitter)
{
    if (!m_inputs.fm.hasStreamer()) {
        safeComplete(event.completer, ResultValue<bool>{});
        co_return;
    }
    QPointer self(this);
    const OrviaFmUseCases *fm = &m_inputs.fm;
    QCoro::Task<bool> sending = fm->setCountry(event.countryId);
    bool ok = co_await std::move(sending);
    // The region needs its id and a city name that is not empty, and follows only once the country
    // was accepted. It is a separate command, and its failure skips the reload.
    if (ok && self && event.regionId && event.cityName && !event.cityName->isEmpty()) {
        QCoro::Task<bool> region = fm->setRegion(*event.cityName, event.countryId, *event.regionId);
        ok = co_await std::move(region);
    }
    // Brings in the channel list of the new country, which depends on the country id in the
    // tuner's data.
    if (ok && self && !emitter.isDone()) {
        QCoro::Task<bool> reading = reload(emitter);
        ok = co_await std::move(reading);
    }
    safeComplete(event.completer, ok && self ? sent() : ResultValue<bool>{});
}

QCoro::Task<ResultValue<bool>> OrviaFmWithBloc::blocToFetch()
{
    // The event holds a copy of the reply and both share one result, so the future stays valid
    // after this local is gone. The other calls that return a result work the same way.
    OrviaFmReply reply;
    m_fmBloc.add(OrviaFmFetchEvent{.completer = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> OrviaFmWithBloc::blocToTogglePower()
{
    OrviaFmReply reply;
    m_fmBloc.add(OrviaFmPowerToggled{.completer = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> OrviaFmWithBloc::blocToTune(bool up)
{
    OrviaFmReply reply;
    m_fmBloc.add(OrviaFmTuned{.up = up, .completer = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> OrviaFmWithBloc::blocToSetHz(double hz)
{
    OrviaFmReply reply;
    m_fmBloc.add(OrviaFmHzSet{.hz = hz, .completer = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> OrviaFmWithBloc::blocToPreset(int slot)
{
    OrviaFmReply reply;
    m_fmBloc.add(OrviaFmPresetPlayed{.slot = slot, .completer = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> OrviaFmWithBloc::blocToSaveFav(int slot, double hz)
{
    OrviaFmReply reply;
    m_fmBloc.add(OrviaFmFavSaved{.slot = slot, .hz = hz, .completer = reply});
    return reply.future();
}

QCoro::Task<ResultValue<bool>> OrviaFmWithBloc::blocToSetCountry(
    int countryId, std::optional<int> regionId, std::optional<QString> cityName)
{
    OrviaFmReply reply;
    m_fmBloc.add(OrviaFmCountryChanged{.countryId = countryId,
        .regionId = regionId,
        .cityName = std::move(cityName),
        .completer = reply});
    return reply.future();
}

void OrviaFmWithBloc::blocToPlayIndex(int position)
{
    // Carries no completer, so the caller does not learn whether the command succeeded. The same
    // goes for the poll below.
    m_fmBloc.add(OrviaFmPlayIndex{.position = position});
}

void OrviaFmWithBloc::blocToPoll()
{
    m_fmBloc.add(OrviaFmPolled{});
}

} // namespace orvia

#include "moc_orvia_fm_bloc.cpp"
