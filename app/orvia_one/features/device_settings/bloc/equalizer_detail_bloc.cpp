/*
 * Holds the bands being edited and moves them between the page, the streamer and the local
 * snapshot. Loading shows the snapshot first, then asks the streamer for the mode and its values,
 * which replace the snapshot's unless that one counts for the mode. Change events touch the state
 * alone. Commit events carry no values and send out what the state holds by then, so a change has
 * to be handled before its commit.
 */
#include "orvia_one/features/device_settings/bloc/equalizer_detail_bloc.h"

#include "core/detach.h"
#include "orvia_one/features/device_settings/bloc/equalizer_bloc.h"
#include "orvia_one/features/device_settings/bloc/equalizer_controls.h"
#include "usecases/equalizer_use_cases.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

using namespace equalizer_controls;

EqualizerDetailBloc::EqualizerDetailBloc(Inputs inputs, QObject *parent)
    : Bloc(EqualizerDetailState{}, parent), m_inputs(inputs)
{
    on(&EqualizerDetailBloc::onLoad);
    on(&EqualizerDetailBloc::onFreqChanged);
    on(&EqualizerDetailBloc::onFreqCommit);
    on(&EqualizerDetailBloc::onWidthChanged);
    on(&EqualizerDetailBloc::onWidthCommit);
    on(&EqualizerDetailBloc::onSave);
}

EqualizerDetailBloc::~EqualizerDetailBloc() = default;

// The mode is a parameter because a save can name a target that differs from state().eqMode, which
// a save leaves as it was.
void EqualizerDetailBloc::writeSnapshot(int mode) const
{
    persistEqualizerSnapshot(m_inputs.store,
        {.eqMode = mode,
            .gainValue = state().gainValue,
            .bandFreqArr = state().bandFreqArr,
            .bandWidthArr = state().bandWidthArr});
}

QCoro::Task<> EqualizerDetailBloc::onLoad(EqualizerDetailLoadEvent, Emitter emitter)
{
    // Whether a kept snapshot lists gains at all decides below whether it counts.
    const std::optional<EqualizerLocalSnapshot> kept = m_inputs.store.load();
    // Taken from the unpadded snapshot, since a padded list could no longer tell whether gains had
    // been kept.
    const bool keptGains = kept && !kept->gainValue.isEmpty();
    const std::optional<EqualizerLocalSnapshot> snapshot = paddedEqualizerSnapshot(kept);
    EqualizerDetailState shown = state();
    shown.isLoading = !snapshot;
    if (snapshot) {
        shown.eqMode = snapshot->eqMode;
        shown.bandFreqArr = snapshot->bandFreqArr;
        shown.bandWidthArr = snapshot->bandWidthArr;
        shown.gainValue = snapshot->gainValue;
    }
    emitter(shown);

    QPointer self(this);
    // Taken before the first wait, so that the later fetches need no member of this object between
    // the two checks on self.
    EqualizerUseCases *interceptor = &m_inputs.interceptor;
    QCoro::Task<std::optional<EqualizerToggleData>> readingToggle = interceptor->fetchToggle();
    const std::optional<EqualizerToggleData> toggle = co_await std::move(readingToggle);
    if (!self || emitter.isDone())
        co_return;
    // The streamer's mode wins. Without its answer the snapshot's mode stands, so a snapshot of
    // mode 4 makes the fetches ask for mode 4; 0 is the last resort.
    const int mode = toggle ? toggle->eqMode : snapshot ? snapshot->eqMode : 0;
    QCoro::Task<std::optional<EqualizerFreqData>> readingFreqs = interceptor->fetchFreq(mode);
    const std::optional<EqualizerFreqData> freqs = co_await std::move(readingFreqs);
    QCoro::Task<std::optional<EqualizerWidthData>> readingWidths = interceptor->fetchWidth(mode);
    const std::optional<EqualizerWidthData> widths = co_await std::move(readingWidths);
    QCoro::Task<std::optional<EqualizerGainData>> readingGains = interceptor->fetchGain(mode);
    const std::optional<EqualizerGainData> gains = co_await std::move(readingGains);
    if (!self || emitter.isDone())
        co_return;

    // A snapshot of mode 3 is passed over when the streamer reports mode 4, and so is one of the
    // right mode that lists no gains.
    const bool snapshotCounts = snapshot && snapshot->eqMode == mode && keptGains;
    EqualizerDetailState next = state();
    next.isLoading = false;
    next.eqMode = mode;
    if (snapshotCounts) {
        next.bandFreqArr = snapshot->bandFreqArr;
        next.bandWidthArr = snapshot->bandWidthArr;
        next.gainValue = snapshot->gainValue;
    } else {
        // A fetch without a result leaves its list as the state already shows it.
        if (freqs)
            next.bandFreqArr = padded(freqs->bandFreqArr, defaultFrequencies());
        if (widths)
            next.bandWidthArr = padded(widths->bandWidthArr, defaultWidths());
        if (gains)
            next.gainValue = padded(gains->gainValue, defaultGains());
    }
    emitter(next);
}

void EqualizerDetailBloc::onFreqChanged(EqualizerDetailFreqChangedEvent event, Emitter emitter)
{
    EqualizerDetailState next = state();
    // An index outside the list drops the event whole: nothing is emitted and edited keeps its
    // value. On a valid band, a position of 95 is stored as 90.
    if (event.bandIndex < 0 || event.bandIndex >= next.bandFreqArr.size())
        return;
    next.bandFreqArr[event.bandIndex] = std::clamp(event.position, 0, FreqPositions);
    next.edited = true;
    emitter(next);
}

void EqualizerDetailBloc::onFreqCommit(EqualizerDetailFreqCommitEvent, Emitter)
{
    detach(m_inputs.interceptor.pushFreq(state().eqMode, state().bandFreqArr),
        u"equalizer.freqPreview"_s);
    writeSnapshot(state().eqMode);
}

void EqualizerDetailBloc::onWidthChanged(EqualizerDetailWidthChangedEvent event, Emitter emitter)
{
    EqualizerDetailState next = state();
    if (event.bandIndex < 0 || event.bandIndex >= next.bandWidthArr.size())
        return;
    next.bandWidthArr[event.bandIndex] = std::clamp(event.width, 0.0, MaxWidth);
    next.edited = true;
    emitter(next);
}

void EqualizerDetailBloc::onWidthCommit(EqualizerDetailWidthCommitEvent, Emitter)
{
    detach(m_inputs.interceptor.pushWidth(state().eqMode, state().bandWidthArr),
        u"equalizer.widthPreview"_s);
    writeSnapshot(state().eqMode);
}

QCoro::Task<> EqualizerDetailBloc::onSave(EqualizerDetailSaveEvent event, Emitter)
{
    // The streamer is not asked on this path, so the reply is true once the snapshot is written.
    if (!event.targetEqMode) {
        writeSnapshot(state().eqMode);
        safeComplete(event.completer, true);
        co_return;
    }
    const int target = *event.targetEqMode;
    // The snapshot names the target at once, whatever the streamer answers.
    writeSnapshot(target);
    QCoro::Task<bool> saving = m_inputs.interceptor.savePreset(
        state().bandFreqArr, state().bandWidthArr, target, state().gainValue);
    // After the wait the code uses just the event, which lives in the coroutine's own frame, and
    // no member of this object.
    const bool ok = co_await std::move(saving);
    safeComplete(event.completer, ok);
}

} // namespace orvia

#include "moc_equalizer_detail_bloc.cpp"
