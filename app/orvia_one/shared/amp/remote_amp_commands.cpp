#include "orvia_one/shared/amp/remote_amp_bloc.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "usecases/amp_interceptor.h"
#include "usecases/amp_volume_scales.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

// The user's commands to the amplifier: volume, steps and their read-back, mute, power,
// input and the maximum output.
namespace orvia {

void RemoteAmpBloc::persistAmpUi(const QString &ip, const QString &model, int ui, bool byUser)
{
    if (byUser)
        m_inputs.amp.markUserAmpUiVolume(ui);
    m_inputs.amp.writeCachedAmpUiVolume(ip, model, ui);
}

// --- volume ---

void RemoteAmpBloc::onSetVolume(RemoteAmpSetVolumeEvent event, Emitter emitter)
{
    setVolume(event.volume, emitter);
}

void RemoteAmpBloc::setVolume(int volume, const Emitter &emitter)
{
    if (!state().connectAmp)
        return;
    const AmpConnectData amp = *state().connectAmp;
    const int ui = amp_volume::clampAmpUi(amp.model, volume);
    emitter(state().copyWith({.ampUiVolume = ui}));
    persistAmpUi(amp.ip, amp.model, ui, true);
    enqueueAmpVolumePut(VolumeSend{.ip = amp.ip,
        .model = amp.model,
        .maxOutputIndex = state().maxOutputIndex,
        .ui = ui,
        .volMax = state().volMax,
        .volMin = state().volMin});
}

// Sets overlap on the network and the amplifier keeps the one that arrives last, which need not
// be the one sent last: one runs at a time, and of those waiting only the newest is kept.
void RemoteAmpBloc::enqueueAmpVolumePut(VolumeSend send)
{
    if (m_volumeSending) {
        m_waitingVolume = std::move(send);
        return;
    }
    m_volumeSending = true;
    detach(sendVolumes(std::move(send)), u"amp.setVolume"_s);
}

QCoro::Task<> RemoteAmpBloc::sendVolumes(VolumeSend first)
{
    QPointer self(this);
    std::optional<VolumeSend> next = std::move(first);
    while (next) {
        const VolumeSend send = *next;
        try {
            QCoro::Task<std::optional<int>> sending = m_inputs.amp.setAmpVolumeUi(
                send.ip, send.maxOutputIndex, send.model, send.ui, send.volMax, send.volMin);
            co_await std::move(sending);
        } catch (const std::exception &error) {
            Logging::caught(u"amp.setVolume"_s, error);
        }
        if (!self)
            co_return;
        next = std::exchange(m_waitingVolume, std::nullopt);
    }
    m_volumeSending = false;
}

void RemoteAmpBloc::onPreviewVolume(RemoteAmpPreviewVolumeEvent event, Emitter emitter)
{
    if (!state().connectAmp)
        return;
    emitter(state().copyWith(
        {.ampUiVolume = amp_volume::clampAmpUi(state().connectAmp->model, event.volume)}));
}

void RemoteAmpBloc::onStepVolume(RemoteAmpStepVolumeEvent event, Emitter emitter)
{
    if (!state().connectAmp || event.step == 0)
        return;
    const AmpConnectData amp = *state().connectAmp;
    const int current = state().ampUiVolume;
    const int next = amp_volume::clampAmpUi(amp.model, current + (event.step > 0 ? 1 : -1));
    // At either end of the scale a step neither shows nor sends anything.
    if (next == current)
        return;
    // The TB290's steps are whole dB, which a set reaches exactly.
    if (amp.model == u"TB290"_s) {
        setVolume(next, emitter);
        return;
    }
    emitter(state().copyWith({.ampUiVolume = next}));
    persistAmpUi(amp.ip, amp.model, next, true);
    detach(sendStep(amp.ip, event.step > 0 ? 1 : 0), u"amp.volumeStep"_s);
}

QCoro::Task<> RemoteAmpBloc::sendStep(QString ip, int dir)
{
    QPointer self(this);
    QCoro::Task<bool> stepping = m_inputs.amp.setAmpVolumeStep(std::move(ip), dir);
    const bool taken = co_await std::move(stepping);
    if (!self || !taken || isClosed())
        co_return;
    // Restarted by each step: a run of quick steps is read back once, after the last.
    m_stepResyncTimer = m_inputs.clock.singleShot(StepResync, this, [this] {
        if (!isClosed())
            add(RemoteAmpSyncVolumeEvent{});
    });
}

QCoro::Task<> RemoteAmpBloc::onSyncVolume(RemoteAmpSyncVolumeEvent, Emitter emitter)
{
    return syncVolume(std::move(emitter));
}

QCoro::Task<> RemoteAmpBloc::syncVolume(Emitter emitter)
{
    if (!state().connectAmp)
        co_return;
    AmpInterceptor &amp = m_inputs.amp;
    const AmpConnectData record = *state().connectAmp;
    QCoro::Task<std::optional<AmpAllData>> reading = amp.fetchAmpAll(record.ip, true);
    const std::optional<AmpAllData> all = co_await std::move(reading);
    if (emitter.isDone())
        co_return;
    // An amplifier in standby tells nothing about its volume.
    if (!all || !all->volume || all->state != 1)
        co_return;
    const std::optional<int> volMax = all->volmax ? narrowToInt(*all->volmax) : state().volMax;
    const std::optional<int> volMin = all->volmin ? narrowToInt(*all->volmin) : state().volMin;
    const int ui = amp_volume::calculateAmpUiVolume(narrowToInt(*all->volume).value_or(0),
        record.model, state().maxOutputIndex, volMax, volMin);
    if (amp.shouldIgnoreServerAmpUiVolume(ui))
        co_return;
    emitter(state().copyWith({.ampUiVolume = ui,
        .isAmpMuted = all->mute == 1,
        .volMin = volMin,
        .volMax = volMax,
        .isAmpPowerOn = true}));
    persistAmpUi(record.ip, record.model, ui, false);
}

// --- mute, power, input ---

QCoro::Task<> RemoteAmpBloc::onToggleMute(RemoteAmpToggleMuteEvent, Emitter emitter)
{
    if (!state().connectAmp)
        co_return;
    const bool wasMuted = state().isAmpMuted;
    emitter(state().copyWith({.isAmpMuted = !wasMuted}));
    QCoro::Task<bool> sending = m_inputs.amp.toggleAmpMute(state().connectAmp->ip, wasMuted);
    const bool taken = co_await std::move(sending);
    if (!emitter.isDone() && !taken)
        emitter(state().copyWith({.isAmpMuted = wasMuted}));
}

QCoro::Task<> RemoteAmpBloc::onTogglePower(RemoteAmpTogglePowerEvent event, Emitter emitter)
{
    if (!state().connectAmp) {
        event.completer.safeComplete(AmpPowerToggleResult::failed);
        co_return;
    }
    AmpInterceptor &amp = m_inputs.amp;
    const QString ip = state().connectAmp->ip;
    QCoro::Task<AmpPowerToggleOutcome> toggling
        = amp.toggleAmpPower(ip, state().isAmpPowerOn, state().ampPowerMode);
    const AmpPowerToggleOutcome outcome = co_await std::move(toggling);
    if (outcome.result == AmpPowerToggleResult::success && !emitter.isDone()) {
        const bool on = !outcome.wasPowerOn;
        amp.writeCachedAmpPowerOn(ip, on);
        if (on) {
            const bool cachedSelect = amp.readCachedAmpSelect();
            emitter(state().copyWith(
                {.isAmpSelected = cachedSelect ? std::optional(true) : std::nullopt,
                    .isAmpPowerOn = true}));
            schedulePowerResync();
        } else {
            emitter(state().copyWith({.isAmpSelected = false, .isAmpPowerOn = false}));
        }
    }
    event.completer.safeComplete(outcome.result);
}

// An amplifier that was just switched on reports its volume only once it is up.
void RemoteAmpBloc::schedulePowerResync()
{
    const auto resync = [this] {
        if (!isClosed() && state().isAmpPowerOn)
            add(RemoteAmpSyncVolumeEvent{});
    };
    m_powerResyncFirst = m_inputs.clock.singleShot(PowerResyncFirst, this, resync);
    m_powerResyncSecond = m_inputs.clock.singleShot(PowerResyncSecond, this, resync);
}

QCoro::Task<> RemoteAmpBloc::onSetInput(RemoteAmpSetInputEvent event, Emitter emitter)
{
    if (!state().connectAmp) {
        event.completer.safeComplete(false);
        co_return;
    }
    const QString ip = state().connectAmp->ip;
    QCoro::Task<bool> setting = m_inputs.amp.setAmpInput(ip, event.input);
    const bool taken = co_await std::move(setting);
    if (taken && !emitter.isDone()) {
        m_inputs.amp.writeCachedAmpInput(ip, event.input);
        emitter(state().copyWith({.ampInput = event.input - 1}));
    }
    event.completer.safeComplete(taken);
}

QCoro::Task<> RemoteAmpBloc::onCheckPower(RemoteAmpCheckPowerEvent event, Emitter emitter)
{
    if (!state().connectAmp) {
        event.completer.safeComplete(false);
        co_return;
    }
    QCoro::Task<bool> asking = m_inputs.amp.isAmpPowerOn(state().connectAmp->ip);
    const bool on = co_await std::move(asking);
    if (!emitter.isDone()) {
        const bool wasOn = state().isAmpPowerOn;
        if (wasOn != on)
            emitter(state().copyWith({.isAmpPowerOn = on}));
        if (!wasOn && on)
            co_await syncVolume(emitter);
    }
    event.completer.safeComplete(on);
}

// --- maximum output ---

QCoro::Task<> RemoteAmpBloc::onSetMaxOutputIndex(
    RemoteAmpSetMaxOutputIndexEvent event, Emitter emitter)
{
    emitter(state().copyWith({.maxOutputIndex = event.index}));
    QCoro::Task<> saving = m_inputs.amp.saveMaxOutputValue(event.index);
    co_await std::move(saving);
}

QCoro::Task<> RemoteAmpBloc::onSyncMaxOutput(RemoteAmpSyncMaxOutputEvent, Emitter emitter)
{
    QCoro::Task<std::optional<AmpConnectData>> linking = m_inputs.amp.fetchConnectAmp();
    const std::optional<AmpConnectData> link = co_await std::move(linking);
    if (emitter.isDone() || !link || !link->isTbAmp() || m_unreachableAmpIp == link->ip)
        co_return;
    emitter(state().copyWith(
        {.connectAmp = link, .maxOutputIndex = AmpInterceptor::readMaxOutputIndex(*link)}));
}

} // namespace orvia
