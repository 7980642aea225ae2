// The processing chain's handlers of HwEqualizerBloc: its load, live patches, store and reset.
// The bands' handlers and the two switches are in hw_eq_bloc.cpp.
#include "orvia_one/features/device_settings/bloc/hw_eq_bloc.h"

#include "usecases/equalizer_use_cases.h"

namespace orvia {

QCoro::Task<> HwEqualizerBloc::loadChain(Emitter emitter)
{
    // Both flags go out in one state, so the chain view opens already marked as loading.
    put(emitter, {.isLoading = true, .advancedOpen = true});
    QCoro::Task<> loading = loadAdvanced(emitter);
    co_await std::move(loading);
    // The loading mark is cleared even when loadAdvanced dropped its result because a newer load
    // or a store had begun.
    if (!emitter.isDone())
        put(emitter, {.isLoading = false});
}

QCoro::Task<> HwEqualizerBloc::loadAdvanced(Emitter emitter)
{
    // Each load takes the next number and keeps it across its waits. A load numbered 1 that finds
    // the counter at 2 afterwards has been overtaken and shows nothing.
    const int generation = ++m_advancedLoadGeneration;
    HwEqualizerUseCases *interceptor = &m_interceptor;
    // QCoro tasks start when they are called, so both reads are under way before the first wait.
    QCoro::Task<HwEqAdvancedState> chainRead = interceptor->fetchAdvanced();
    QCoro::Task<std::optional<bool>> switchRead = interceptor->fetchDspEnable();
    const HwEqAdvancedState chain = co_await std::move(chainRead);
    const std::optional<bool> dspEnable = co_await std::move(switchRead);
    // The emitter is asked first, so the counter is not read once emitting is over.
    if (emitter.isDone() || m_advancedLoadGeneration != generation)
        co_return;
    put(emitter, {.advanced = chain, .dspEnable = dspEnable, .advancedDirty = false});
}

QCoro::Task<> HwEqualizerBloc::discardChainEdits(Emitter emitter)
{
    HwEqualizerUseCases *interceptor = &m_interceptor;
    QCoro::Task<> queue = m_liveApply.done();
    co_await std::move(queue);
    // The queue has been waited for by now, so a live patch queued before this call cannot reach
    // the streamer after the discard. The discard's answer is not used, and clearing the dirty
    // mark is left to the caller.
    if (!emitter.isDone() && state().advancedDirty) {
        QCoro::Task<bool> abandoning = interceptor->discardAdvanced();
        co_await std::move(abandoning);
    }
}

QCoro::Task<> HwEqualizerBloc::onCloseAdvanced(HwEqCloseAdvancedEvent event, Emitter emitter)
{
    QCoro::Task<> discarding = discardChainEdits(emitter);
    co_await std::move(discarding);
    if (!emitter.isDone())
        put(emitter, {.advancedDirty = false, .advancedOpen = false});
    // Completed outside the check above, so whoever waits for the close is answered even when the
    // state can no longer be changed.
    event.completer.safeComplete();
}

QCoro::Task<> HwEqualizerBloc::onPatchAdvanced(HwEqPatchAdvancedEvent event, Emitter emitter)
{
    // A missing switch (not read yet) does not count as off.
    if (event.patch.switchesOn() && state().dspEnable == false) {
        HwEqualizerUseCases *interceptor = &m_interceptor;
        QCoro::Task<> queue = m_liveApply.done();
        co_await std::move(queue);
        if (emitter.isDone())
            co_return;
        // Shown as on before the streamer answers; a refusal below turns it back off and drops the
        // whole patch, which then reaches neither the state nor the queue.
        put(emitter, {.dspEnable = true});
        QCoro::Task<bool> switching = interceptor->setDspEnable(true);
        const bool ok = co_await std::move(switching);
        if (emitter.isDone())
            co_return;
        if (!ok) {
            put(emitter, {.dspEnable = false});
            co_return;
        }
    }
    // Built from the state as it is after the waits above, so edits shown in the meantime are
    // kept.
    const HwEqAdvancedState next = applyHwEqPatch(state().advancedOrDefault(), event.patch);
    put(emitter, {.advanced = next, .advancedDirty = true});
    // Without `commit` the change is only shown and marked unsaved. The queued step holds its own
    // copies of the patch and the resulting chain, because it may run after this event is gone and
    // after later edits.
    if (event.commit)
        m_liveApply.enqueue([patch = event.patch, next](HwEqualizerUseCases &interceptor) {
            return interceptor.applyAdvanced(patch, next);
        });
}

QCoro::Task<> HwEqualizerBloc::onApplyAdvanced(HwEqApplyAdvancedEvent event, Emitter emitter)
{
    // A chain load still running must not overwrite what is stored now.
    ++m_advancedLoadGeneration;
    HwEqualizerUseCases *interceptor = &m_interceptor;
    co_await m_liveApply.done();
    if (!HwEqualizerBloc::isLive(emitter, event.completer))
        co_return;
    // The chain is read after the wait, so what is stored includes edits made while the queue was
    // emptying.
    QCoro::Task<bool> storing = interceptor->setAdvanced(state().advancedOrDefault());
    const bool ok = co_await std::move(storing);
    // On a refusal the dirty mark stays, so the edits still count as unsaved.
    if (ok && !emitter.isDone())
        put(emitter, {.advancedDirty = false});
    event.completer.safeComplete(ok);
}

QCoro::Task<> HwEqualizerBloc::onResetDsp(HwEqResetDspEvent event, Emitter emitter)
{
    // This local pointer lets the switch-off be sent after the first store without reading a
    // member, as the emitter is not asked again between the two commands.
    HwEqualizerUseCases *interceptor = &m_interceptor;
    co_await m_liveApply.done();
    if (!HwEqualizerBloc::isLive(emitter, event.completer))
        co_return;
    QCoro::Task<bool> storing = interceptor->setAdvanced(hwEqAdvancedDefaults);
    const bool stored = co_await std::move(storing);
    // Sent whatever the store answered.
    QCoro::Task<bool> switching = interceptor->setDspEnable(false);
    const bool switchedOff = co_await std::move(switching);
    if (emitter.isDone()) {
        event.completer.safeComplete(false);
        co_return;
    }
    if (stored && switchedOff) {
        put(emitter,
            {.advanced = hwEqAdvancedDefaults, .dspEnable = false, .advancedDirty = false});
        event.completer.safeComplete(true);
        co_return;
    }
    // The caller has its answer before the reload below starts and does not wait for it. When both
    // commands failed there is no reload and the shown state stays as it was.
    event.completer.safeComplete(false);
    // One of the two was taken: show what the streamer holds now, not what it held before.
    if (stored != switchedOff) {
        QCoro::Task<> loading = loadChain(emitter);
        co_await std::move(loading);
    }
}

} // namespace orvia
