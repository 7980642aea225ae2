/*
 * Carries out the user's commands by sending each through AmpUseCases and showing the result in
 * the state. Mute and maximum output are shown before the call is made, power and input only once
 * it has succeeded. The commands that carry a completer answer it on their early returns as well
 * as at the end.
 */
#include "orvia_one/shared/amp/remote_amp_bloc.h"

#include "orvia_one/shared/amp/remote_amp_volume.h"

#include "usecases/amp_use_cases.h"

using namespace Qt::Literals::StringLiterals;

// The user's commands to the amplifier: mute, power, input and the maximum output.
namespace orvia {

// --- mute, power, input ---

QCoro::Task<> RemoteAmpBloc::onToggleMute(RemoteAmpToggleMuteEvent, Emitter emitter)
{
    if (!state().connectAmp)
        co_return;
    const bool wasMuted = state().isAmpMuted;
    // Shown at once so that the button follows the press. The old value is kept in wasMuted and
    // put back below if the amplifier does not take the command.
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
    AmpUseCases &amp = m_inputs.amp;
    const QString ip = state().connectAmp->ip;
    QCoro::Task<AmpPowerToggleOutcome> toggling
        = amp.toggleAmpPower(ip, state().isAmpPowerOn, state().ampPowerMode);
    const AmpPowerToggleOutcome outcome = co_await std::move(toggling);
    if (outcome.result == AmpPowerToggleResult::success && !emitter.isDone()) {
        // The new power follows from what the amplifier was found to be, not from what was shown.
        // If it was shown off but found on, the toggle switched it off, and `on` is false.
        const bool on = !outcome.wasPowerOn;
        amp.writeCachedAmpPowerOn(ip, on);
        if (on) {
            // A remembered selection makes the amplifier the host again. Otherwise nullopt passes
            // no new value and the selection stays as shown.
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
    // The power is tested when the timer fires. Switched on at 0 ms and off at 1500 ms, the
    // amplifier is read at 800 ms but not at 2500 ms.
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
        // The cache keeps the input counted from one, the state from zero: input 2 is cached as 2
        // and shown as 1.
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
        // Only a change from off to on reads the volume, and the completer waits for that read, so
        // the caller resumes with the volume already synced.
        if (!wasOn && on)
            co_await m_volume->syncVolume(emitter);
    }
    event.completer.safeComplete(on);
}

// --- maximum output ---

QCoro::Task<> RemoteAmpBloc::onSetMaxOutputIndex(
    RemoteAmpSetMaxOutputIndexEvent event, Emitter emitter)
{
    // Needs no link, and is emitted before the save so that the control does not wait for it.
    emitter(state().copyWith({.maxOutputIndex = event.index}));
    QCoro::Task<> saving = m_inputs.amp.saveMaxOutputValue(event.index);
    co_await std::move(saving);
}

} // namespace orvia
