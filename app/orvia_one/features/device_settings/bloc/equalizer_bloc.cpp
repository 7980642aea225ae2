/*
 * Runs the device equaliser by letting each handler work from the current state, ask the streamer,
 * and store what was learned. Toggle, preset choice, drag and reset emit their change before any
 * answer arrives; the first three of the awaited kinds undo it on refusal. After a wait, a handler
 * touches the holder only if it still exists and the emitter is not done, so what must survive is
 * copied into locals first. Drag, release, reset and close share one slot for a waiting gain. The
 * stored snapshot speaks for a mode only while its own mode matches.
 */
#include "orvia_one/features/device_settings/bloc/equalizer_bloc.h"

#include "core/detach.h"
#include "orvia_one/features/device_settings/bloc/equalizer_controls.h"
#include "usecases/equalizer_use_cases.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace equalizer_controls;

// The mode a drag on a preset switches to. It must stay within the range of isCustomMode(), or
// every further drag would select it again.
constexpr int CustomOne = 3;

// Sends `gains`, then `frequencies`, then the mode's widths as the streamer reads them back,
// one request after another. The interceptor lives as long as the app.
QCoro::Task<> writebackToDevice(
    EqualizerUseCases *interceptor, int mode, QList<int> gains, QList<int> frequencies)
{
    // The streamer takes dB offsets while the lists hold slider positions, so position 13 goes out
    // as 3 and position 10 as 0.
    for (int i = 0; i < gains.size(); ++i) {
        QCoro::Task<bool> sending = interceptor->setGain(i, gains.at(i) - FlatGain);
        co_await std::move(sending);
    }
    // The results are dropped: a refused request does not stop the ones after it.
    QCoro::Task<bool> pushing = interceptor->pushFreq(mode, frequencies);
    co_await std::move(pushing);
    QCoro::Task<std::optional<EqualizerWidthData>> reading = interceptor->fetchWidth(mode);
    const std::optional<EqualizerWidthData> widths = co_await std::move(reading);
    // Without an answer no widths go out at all, so the defaults never replace what the streamer
    // has.
    if (widths) {
        QCoro::Task<bool> sendingWidths = interceptor->pushWidth(mode, widths->bandWidthArr);
        co_await std::move(sendingWidths);
    }
}

} // namespace ORVIA_UNIT
} // namespace

void persistEqualizerSnapshot(
    const EqualizerLocalStore &store, const EqualizerLocalSnapshot::Patch &patch)
{
    const EqualizerLocalSnapshot next
        = store.load().value_or(EqualizerLocalSnapshot{}).copyWith(patch);
    // The outcome of the save does not come back to the caller, so no reply depends on it.
    detach(store.save(next), u"equalizer.persist"_s);
}

std::optional<EqualizerLocalSnapshot> paddedEqualizerSnapshot(
    std::optional<EqualizerLocalSnapshot> snapshot)
{
    using namespace equalizer_controls;
    // A missing snapshot stays missing, which lets onLoad tell "nothing kept" from "defaults
    // kept". A kept one with gains 12, 8, 9 becomes 12, 8, 9, 10, 10, 10.
    if (snapshot) {
        snapshot->gainValue = padded(snapshot->gainValue, defaultGains());
        snapshot->bandFreqArr = padded(snapshot->bandFreqArr, defaultFrequencies());
        snapshot->bandWidthArr = padded(snapshot->bandWidthArr, defaultWidths());
    }
    return snapshot;
}

EqualizerBloc::EqualizerBloc(Inputs inputs, QObject *parent)
    : Bloc(EqualizerState{}, parent), m_inputs(inputs)
{
    on(&EqualizerBloc::onLoad);
    on(&EqualizerBloc::onToggleEnable);
    on(&EqualizerBloc::onSelectPreset);
    on(&EqualizerBloc::onGainDrag);
    on(&EqualizerBloc::onGainCommit);
    on(&EqualizerBloc::onReset);
    on(&EqualizerBloc::onSave);
}

EqualizerBloc::~EqualizerBloc()
{
    // Closing has to happen while this class's members still exist, since the waiting gain goes
    // out through m_inputs. From a base destructor the call would no longer reach this override.
    close();
}

void EqualizerBloc::close()
{
    // The destructor calls this again after an explicit close, and that second call must do
    // nothing.
    if (isClosed())
        return;
    m_gainFlushTimer.cancel();
    flushGain();
    Bloc::close();
}

void EqualizerBloc::flushGain()
{
    // An empty slot is normal: the timer, a release and a close may all come here for the same
    // drag, and only the first one sends.
    if (!m_pendingGainIndex || !m_pendingGainDb)
        return;
    // Taking both values out empties the slot before the request starts, so the same gain cannot
    // be sent twice.
    const int index = *std::exchange(m_pendingGainIndex, std::nullopt);
    const int db = *std::exchange(m_pendingGainDb, std::nullopt);
    detach(m_inputs.interceptor.setGain(index, db), u"equalizer.gain"_s);
}

std::optional<EqualizerLocalSnapshot> EqualizerBloc::localSnapshotForCurrentMode() const
{
    std::optional<EqualizerLocalSnapshot> snapshot = m_inputs.store.load();
    // Gains, bands and widths belong to a mode, so a snapshot of another mode counts as none.
    if (!snapshot || snapshot->eqMode != state().eqMode)
        return std::nullopt;
    return snapshot;
}

QCoro::Task<> EqualizerBloc::onLoad(EqualizerLoadEvent event, Emitter emitter)
{
    using namespace ORVIA_UNIT;
    const std::optional<EqualizerLocalSnapshot> snapshot
        = paddedEqualizerSnapshot(m_inputs.store.load());
    EqualizerState shown = state();
    // The loading state is shown only when there is no snapshot to fill the screen meanwhile.
    shown.isLoading = !snapshot;
    if (snapshot) {
        shown.enable = snapshot->enable;
        shown.eqMode = snapshot->eqMode;
        shown.gainValue = snapshot->gainValue;
        shown.bandFreqArr = snapshot->bandFreqArr;
    }
    emitter(shown);

    // The holder may be destroyed during any wait below. The use cases outlive it, so the reads go
    // through a local pointer and not through m_inputs.
    QPointer self(this);
    EqualizerUseCases *interceptor = &m_inputs.interceptor;
    QCoro::Task<std::optional<EqualizerToggleData>> readingToggle = interceptor->fetchToggle();
    const std::optional<EqualizerToggleData> toggle = co_await std::move(readingToggle);
    if (!self || emitter.isDone()) {
        safeComplete(event.completer, toggle.has_value());
        co_return;
    }
    // With no answer, a snapshot already on screen stays there and the reply is true; with none,
    // loading ends on the default values and the reply is false.
    if (!toggle) {
        if (!snapshot) {
            EqualizerState next = state();
            next.isLoading = false;
            emitter(next);
        }
        safeComplete(event.completer, snapshot.has_value());
        co_return;
    }
    const int mode = toggle->eqMode;
    QCoro::Task<std::optional<EqualizerGainData>> readingGains = interceptor->fetchGain(mode);
    const std::optional<EqualizerGainData> gains = co_await std::move(readingGains);
    QCoro::Task<std::optional<EqualizerFreqData>> readingFreqs = interceptor->fetchFreq(mode);
    const std::optional<EqualizerFreqData> freqs = co_await std::move(readingFreqs);
    if (!self || emitter.isDone()) {
        safeComplete(event.completer, true);
        co_return;
    }

    // For the same mode the snapshot wins over the values just read. If it was kept under mode 3
    // and the streamer now reports 4, the streamer's values are used instead.
    const bool snapshotCounts = snapshot && snapshot->eqMode == mode;
    EqualizerState next = state();
    next.isLoading = false;
    next.enable = toggle->enable;
    next.eqMode = mode;
    if (snapshotCounts) {
        next.gainValue = snapshot->gainValue;
        next.bandFreqArr = snapshot->bandFreqArr;
    } else {
        // A read that failed leaves the list already on screen, which is why the storing below
        // asks for both answers again.
        if (gains)
            next.gainValue = padded(gains->gainValue, defaultGains());
        if (freqs)
            next.bandFreqArr = padded(freqs->bandFreqArr, defaultFrequencies());
    }
    emitter(next);

    // Here the mode and values come from the snapshot and only the switch may be new, so nothing
    // is sent back to the streamer.
    if (snapshotCounts) {
        persistEqualizerSnapshot(m_inputs.store,
            {.enable = next.enable,
                .eqMode = mode,
                .gainValue = next.gainValue,
                .bandFreqArr = next.bandFreqArr,
                .bandWidthArr = snapshot->bandWidthArr});
    } else if (gains && freqs) {
        // Only what the streamer answered is kept and sent back under its mode.
        persistEqualizerSnapshot(m_inputs.store,
            {.enable = next.enable,
                .eqMode = mode,
                .gainValue = next.gainValue,
                .bandFreqArr = next.bandFreqArr});
        // Not awaited, because it takes up to nine requests: six gains, the frequencies, a read of
        // the widths and their push. It holds no pointer to this object, so it may run on after
        // the page has gone.
        detach(writebackToDevice(interceptor, mode, next.gainValue, next.bandFreqArr),
            u"equalizer.writeback"_s);
    }
    safeComplete(event.completer, true);
}

QCoro::Task<> EqualizerBloc::onToggleEnable(EqualizerToggleEnableEvent event, Emitter emitter)
{
    // Fixed before the wait, so that a refusal restores the value from before this toggle.
    const bool wanted = !state().enable;
    EqualizerState flipped = state();
    flipped.enable = wanted;
    emitter(flipped);
    QPointer self(this);
    QCoro::Task<bool> sending = m_inputs.interceptor.setEnable(wanted);
    const bool ok = co_await std::move(sending);
    if (self && !emitter.isDone()) {
        if (ok) {
            persistEqualizerSnapshot(m_inputs.store, {.enable = wanted});
        } else {
            // Starts from the state as it is now, not from a copy made before the wait, so that a
            // gain dragged meanwhile is kept.
            EqualizerState back = state();
            back.enable = !wanted;
            emitter(back);
        }
    }
    safeComplete(event.completer, ok);
}

QCoro::Task<> EqualizerBloc::onSelectPreset(EqualizerSelectPresetEvent event, Emitter emitter)
{
    using namespace ORVIA_UNIT;
    const int mode = event.eqMode;
    // Choosing the mode already shown succeeds without a request.
    if (mode == state().eqMode) {
        safeComplete(event.completer, true);
        co_return;
    }
    // Needed for the refusal below, as the state holds the new mode from here on.
    const int previous = state().eqMode;
    EqualizerState chosen = state();
    chosen.eqMode = mode;
    emitter(chosen);

    QPointer self(this);
    EqualizerUseCases *interceptor = &m_inputs.interceptor;
    QCoro::Task<bool> selecting = interceptor->selectMode(mode);
    const bool ok = co_await std::move(selecting);
    if (!self || emitter.isDone()) {
        safeComplete(event.completer, ok);
        co_return;
    }
    if (!ok) {
        // Refused: the mode the streamer still has goes back on screen, unless another choice
        // has replaced this one meanwhile.
        if (state().eqMode == mode) {
            EqualizerState back = state();
            back.eqMode = previous;
            emitter(back);
        }
        safeComplete(event.completer, false);
        co_return;
    }
    QCoro::Task<std::optional<EqualizerGainData>> readingGains = interceptor->fetchGain(mode);
    const std::optional<EqualizerGainData> gains = co_await std::move(readingGains);
    QCoro::Task<std::optional<EqualizerFreqData>> readingFreqs = interceptor->fetchFreq(mode);
    const std::optional<EqualizerFreqData> freqs = co_await std::move(readingFreqs);
    // A later choice owns the screen: this one's answers are overtaken.
    if (!self || emitter.isDone() || state().eqMode != mode) {
        safeComplete(event.completer, true);
        co_return;
    }
    // A missing answer leaves the gains or bands of the earlier mode on screen, and then nothing
    // is stored or written back.
    EqualizerState next = state();
    if (gains)
        next.gainValue = padded(gains->gainValue, defaultGains());
    if (freqs)
        next.bandFreqArr = padded(freqs->bandFreqArr, defaultFrequencies());
    emitter(next);
    if (gains && freqs) {
        persistEqualizerSnapshot(m_inputs.store,
            {.eqMode = mode, .gainValue = next.gainValue, .bandFreqArr = next.bandFreqArr});
        detach(writebackToDevice(interceptor, mode, next.gainValue, next.bandFreqArr),
            u"equalizer.writeback"_s);
    }
    safeComplete(event.completer, true);
}

void EqualizerBloc::onGainDrag(EqualizerGainDragEvent event, Emitter emitter)
{
    using namespace ORVIA_UNIT;
    EqualizerState next = state();
    // An index outside the gain list is ignored, with no change of mode and no request.
    if (event.gainIndex < 0 || event.gainIndex >= next.gainValue.size())
        return;
    const int position = std::clamp(event.position, 0, GainPositions);
    next.gainValue[event.gainIndex] = position;
    // Judged before the mode is changed. A drag in mode 1 moves to 3, while one in mode 5 stays in
    // 5; the new gain and mode are emitted together.
    const bool becomesCustom = !next.isCustomActive();
    if (becomesCustom)
        next.eqMode = CustomOne;
    emitter(next);
    if (becomesCustom)
        detach(m_inputs.interceptor.selectMode(CustomOne), u"equalizer.customMode"_s);
    // The mode request above has already been started, so it precedes the gain meant for it. The
    // slot keeps only the newest value: moves at 0, 40 and 80 ms lead to one request, at 180 ms.
    m_pendingGainIndex = event.gainIndex;
    m_pendingGainDb = position - FlatGain;
    m_gainFlushTimer = m_inputs.clock.singleShot(100ms, this, [this] { flushGain(); });
}

void EqualizerBloc::onGainCommit(EqualizerGainCommitEvent event, Emitter)
{
    // The gain goes out now instead of at the end of the 100 ms. With nothing waiting, the
    // snapshot is still stored.
    m_gainFlushTimer.cancel();
    flushGain();
    persistEqualizerSnapshot(
        m_inputs.store, {.eqMode = state().eqMode, .gainValue = state().gainValue});
    safeComplete(event.completer, true);
}

QCoro::Task<> EqualizerBloc::onReset(EqualizerResetEvent event, Emitter emitter)
{
    using namespace ORVIA_UNIT;
    // A waiting gain is dropped, not sent: arriving after the reset, it would raise or lower one
    // gain again.
    m_gainFlushTimer.cancel();
    m_pendingGainIndex.reset();
    m_pendingGainDb.reset();
    const QList<int> previous = state().gainValue;
    EqualizerState flat = state();
    flat.gainValue = defaultGains();
    emitter(flat);

    QPointer self(this);
    QCoro::Task<bool> resetting = m_inputs.interceptor.resetGains();
    const bool ok = co_await std::move(resetting);
    if (!self || emitter.isDone()) {
        safeComplete(event.completer, ok);
        co_return;
    }
    if (!ok) {
        // The streamer kept (some of) its gains: show the ones it had, store nothing.
        EqualizerState back = state();
        back.gainValue = previous;
        emitter(back);
        safeComplete(event.completer, false);
        co_return;
    }
    const std::optional<EqualizerLocalSnapshot> local = localSnapshotForCurrentMode();
    // The reset concerns gains only, so the bands are carried over from the matching snapshot or,
    // without one, from the screen.
    EqualizerLocalSnapshot::Patch patch{.gainValue = defaultGains(),
        .bandFreqArr = local ? local->bandFreqArr : state().bandFreqArr};
    // The state has no widths, so only a matching snapshot can supply them; otherwise the patch
    // leaves that field unnamed.
    if (local)
        patch.bandWidthArr = local->bandWidthArr;
    persistEqualizerSnapshot(m_inputs.store, patch);
    safeComplete(event.completer, true);
}

QCoro::Task<> EqualizerBloc::onSave(EqualizerSaveEvent event, Emitter emitter)
{
    using namespace ORVIA_UNIT;
    // Mode and gains are copied before any wait, so a drag or mode choice during the reads cannot
    // mix two settings in one save.
    const int mode = state().eqMode;
    const QList<int> gains = state().gainValue;
    QList<int> frequencies = state().bandFreqArr;
    QList<double> widths = defaultWidths();
    EqualizerUseCases *interceptor = &m_inputs.interceptor;
    const EqualizerLocalStore *store = &m_inputs.store;
    QPointer self(this);
    // A matching snapshot spares the two reads, and it is the only local source of widths.
    if (const std::optional<EqualizerLocalSnapshot> local = localSnapshotForCurrentMode()) {
        frequencies = padded(local->bandFreqArr, defaultFrequencies());
        widths = padded(local->bandWidthArr, defaultWidths());
    } else {
        QCoro::Task<std::optional<EqualizerFreqData>> readingFreqs = interceptor->fetchFreq(mode);
        const std::optional<EqualizerFreqData> freqs = co_await std::move(readingFreqs);
        QCoro::Task<std::optional<EqualizerWidthData>> readingWidths
            = interceptor->fetchWidth(mode);
        const std::optional<EqualizerWidthData> read = co_await std::move(readingWidths);
        // The holder closed during the reads: nothing has been saved yet, so the reply is false.
        if (!self || emitter.isDone()) {
            safeComplete(event.completer, false);
            co_return;
        }
        // What could not be read falls back to the bands shown at the start and to the default
        // widths.
        if (freqs)
            frequencies = padded(freqs->bandFreqArr, defaultFrequencies());
        if (read)
            widths = padded(read->bandWidthArr, defaultWidths());
    }
    // From here on only locals are used, so the snapshot is stored even if the page goes away
    // during the save.
    QCoro::Task<bool> saving = interceptor->saveExplicit(frequencies, widths, mode, gains);
    const bool ok = co_await std::move(saving);
    persistEqualizerSnapshot(*store,
        {.eqMode = mode, .gainValue = gains, .bandFreqArr = frequencies, .bandWidthArr = widths});
    safeComplete(event.completer, ok);
}

} // namespace orvia

#include "moc_equalizer_bloc.cpp"
