/*
 * Runs the hardware equaliser screen: events change the state through put(), and the use cases
 * carry the changes to the streamer. A band edit first changes the state, then commitBandEdit()
 * queues that band in m_liveApply; dragging just marks the bands unsaved until the drag ends.
 * Preset changes, saves and resets wait for that queue before they send their own request.
 * Handlers that await must check the emitter afterwards, because it may be done by then. The
 * committed preset index records what a restore goes back to.
 */
#include "orvia_one/features/device_settings/bloc/hw_eq_bloc.h"

#include "orvia_one/features/device_settings/bloc/hw_eq_chain_controls.h"
#include "orvia_one/shared/device_settings/hw_eq_presets.h"
#include "usecases/equalizer_use_cases.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The id of the band that storeInSlot() selects when it shows a reset slot.
constexpr int ResetSelectedBand = 6;

// Half away from zero, as everywhere in the equaliser.
double roundedTo(double value, double step)
{
    // With a step of 0.1, 1.26 becomes 12.6, rounds to 13 and gives 1.3.
    return std::round(value / step) * step;
}

// The bands of preset `presetIndex` as the streamer gives them, else `fallback` (the app's
// slot copy of a user slot, or a fixed preset's table).
QCoro::Task<QList<HwEqBand>> bandsForPreset(
    HwEqualizerUseCases *interceptor, int presetIndex, QList<HwEqBand> fallback)
{
    // The coroutine gets the use cases and the fallback as arguments and never touches the bloc,
    // so it can finish its read even if the bloc has gone.
    QCoro::Task<std::optional<QList<HwEqBand>>> reading
        = interceptor->fetchPresetBands(presetIndex);
    std::optional<QList<HwEqBand>> read = co_await std::move(reading);
    co_return read ? std::move(*read) : std::move(fallback);
}

QList<HwEqBand> fallbackBands(const HwEqCustomSlots &slots, int presetIndex)
{
    // A user slot falls back on the app's own copy, since the fixed tables hold no gains for it.
    if (const std::optional<HwEqCustomKey> key = hwEqCustomKeyOf(presetIndex))
        return slots[*key];
    return bandsFromFixedPreset(presetIndex);
}

// `slots` with the slot of `presetIndex` replaced by `bands`, when it is a user slot.
HwEqCustomSlots slotsWith(const HwEqCustomSlots &slots, int presetIndex, QList<HwEqBand> bands)
{
    const std::optional<HwEqCustomKey> key = hwEqCustomKeyOf(presetIndex);
    return key ? slots.withSlot(*key, std::move(bands)) : slots;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

HwEqualizerBloc::HwEqualizerBloc(
    HwEqualizerUseCases &interceptor, bool openAdvanced, QObject *parent)
    : Bloc(HwEqualizerState{.advancedOpen = openAdvanced}, parent)
    , m_interceptor(interceptor)
    , m_openAdvanced(openAdvanced)
    , m_liveApply(this, interceptor, [this] { add(HwEqLiveApplyRefusedEvent{}); })
{
    // One handler for each event type; the type is taken from the handler's first parameter.
    on(&HwEqualizerBloc::onLoad);
    on(&HwEqualizerBloc::onToggleEnable);
    on(&HwEqualizerBloc::onSetMode);
    on(&HwEqualizerBloc::onSelectBand);
    on(&HwEqualizerBloc::onDragBand);
    on(&HwEqualizerBloc::onDragEnd);
    on(&HwEqualizerBloc::onSetBandValue);
    on(&HwEqualizerBloc::onSetQ);
    on(&HwEqualizerBloc::onNudgeQ);
    on(&HwEqualizerBloc::onSetFilterType);
    on(&HwEqualizerBloc::onToggleBandEnabled);
    on(&HwEqualizerBloc::onSelectPreset);
    on(&HwEqualizerBloc::onSave);
    on(&HwEqualizerBloc::onReset);
    on(&HwEqualizerBloc::onRestoreUnsaved);
    on(&HwEqualizerBloc::onCloseAdvanced);
    on(&HwEqualizerBloc::onPatchAdvanced);
    on(&HwEqualizerBloc::onApplyAdvanced);
    on(&HwEqualizerBloc::onResetDsp);
    on(&HwEqualizerBloc::onToggleDsp);
    on(&HwEqualizerBloc::onLiveApplyRefused);
}

HwEqualizerBloc::~HwEqualizerBloc() = default;

QString HwEqualizerBloc::presetLabelKey() const
{
    return QString::fromLatin1(presetDefByIndex(state().presetIndex).labelKey);
}

bool HwEqualizerBloc::presetIsCustom() const
{
    return hwEqCustomKeyOf(state().presetIndex).has_value();
}

int HwEqualizerBloc::selectedBandType() const
{
    return hwEqFilterNumber(state().selectedBand().type);
}

bool HwEqualizerBloc::selectedBandGainBearing() const
{
    return isGainBearing(state().selectedBand().type);
}

QVariantMap HwEqualizerBloc::advancedMap() const
{
    return hw_eq_chain_controls::chainMap(state().advancedOrDefault());
}

HwEqAdvancedPatch HwEqualizerBloc::patchFromMap(const QVariantMap &map)
{
    return hw_eq_chain_controls::chainPatchOf(map);
}

void HwEqualizerBloc::onStateChanged(const HwEqualizerState &previous)
{
    // State changes that leave the bands and the selection alone, such as the loading flag, do not
    // reach the model.
    if (state().bands != previous.bands || state().selectedBandId != previous.selectedBandId)
        m_bandModel.setBands(state().bands, state().selectedBandId);
}

// ---- the screens' senders

void HwEqualizerBloc::load()
{
    add(HwEqLoadEvent{.scope = m_openAdvanced ? HwEqLoadScope::dsp : HwEqLoadScope::eq});
}

void HwEqualizerBloc::blocToSetMode(int mode)
{
    // The number is checked before the cast, so a value other than the two modes adds no event.
    if (mode == int(HwEqMode::preset) || mode == int(HwEqMode::custom))
        add(HwEqSetModeEvent{.mode = HwEqMode(mode)});
}

void HwEqualizerBloc::blocToSelectBand(int bandId)
{
    add(HwEqSelectBandEvent{.bandId = bandId});
}

void HwEqualizerBloc::blocToDragBand(int bandId, double freq, const QVariant &gain)
{
    // The gain is a QVariant so that a drag can come without one; the band then keeps the gain it
    // has.
    add(HwEqDragBandEvent{.bandId = bandId, .freq = freq, .gain = hw_eq_controls::numberOf(gain)});
}

void HwEqualizerBloc::blocToDragEnd()
{
    add(HwEqDragEndEvent{});
}

void HwEqualizerBloc::blocToToggleBandEnabled()
{
    add(HwEqToggleBandEnabledEvent{});
}

void HwEqualizerBloc::blocToSetFilterType(int type)
{
    // A number that stands for no filter type is dropped here, so the handler gets valid types
    // only.
    if (const std::optional<HwEqFilterType> filter = hwEqFilterTypeOf(type))
        add(HwEqSetFilterTypeEvent{.type = *filter});
}

void HwEqualizerBloc::blocToNudgeQ(double delta)
{
    add(HwEqNudgeQEvent{.delta = delta});
}

void HwEqualizerBloc::blocToSetQ(double q, bool commit)
{
    add(HwEqSetQEvent{.q = q, .commit = commit});
}

void HwEqualizerBloc::blocToSetBandValue(int bandId, const QVariant &freq, const QVariant &gain)
{
    add(HwEqSetBandValueEvent{.bandId = bandId,
        .freq = hw_eq_controls::numberOf(freq),
        .gain = hw_eq_controls::numberOf(gain)});
}

QCoro::QmlTask HwEqualizerBloc::blocToToggleEnable()
{
    return ask(HwEqToggleEnableEvent{});
}

QCoro::QmlTask HwEqualizerBloc::blocToSelectPreset(int presetIndex)
{
    return ask(HwEqSelectPresetEvent{.presetIndex = presetIndex});
}

QCoro::QmlTask HwEqualizerBloc::blocToSave(const QVariant &targetIndex)
{
    // A number no preset has (2.5, 1e20) names no user slot, without overflowing the cast.
    const std::optional<double> target = hw_eq_controls::numberOf(targetIndex);
    // Three outcomes: no target stays empty and lets onSave() choose, a whole number is passed on
    // within -1 to 1000, and anything else becomes -1. So 2.5 gives -1 and 1e20 gives 1000. Both
    // still count as a given target, unlike the empty one.
    std::optional<int> slot;
    if (target) {
        const bool whole = std::isfinite(*target) && *target == std::trunc(*target);
        slot = whole ? int(std::clamp(*target, -1.0, 1000.0)) : -1;
    }
    return ask(HwEqSaveEvent{.targetIndex = slot});
}

QCoro::QmlTask HwEqualizerBloc::blocToReset()
{
    return ask(HwEqResetEvent{});
}

void HwEqualizerBloc::blocToPatchAdvanced(const QVariantMap &patch, bool commit)
{
    add(HwEqPatchAdvancedEvent{.patch = patchFromMap(patch), .commit = commit});
}

// ---- the queue and the band edits

void HwEqualizerBloc::put(const Emitter &emitter, const HwEqualizerState::Changes &changes)
{
    // The comparison below holds only for a change that sets the flag to false. A change that does
    // not mention the flag has an empty optional, which is not equal to false, so ordinary edits
    // do not overwrite the bands m_liveApply holds for a refusal.
    HwEqualizerState next = state().copyWith(changes);
    // Bands left with nothing unsaved are the streamer's own: loaded, stored or restored.
    if (changes.bandsAppliedUnsaved == false && !emitter.isDone())
        m_liveApply.holdAll(next.bands);
    emitter(std::move(next));
}

// For use after an await. It answers the waiting caller with false when the emitter is done, so a
// handler that gets false here must return without completing again.
bool HwEqualizerBloc::isLive(const Emitter &emitter, Completer<bool> &completer)
{
    if (!emitter.isDone())
        return true;
    completer.safeComplete(false);
    return false;
}

void HwEqualizerBloc::onLiveApplyRefused(HwEqLiveApplyRefusedEvent, Emitter emitter)
{
    // The bands whose last step the streamer did not take show again as it holds them; a band
    // being dragged stays under the pointer.
    put(emitter, {.bands = m_liveApply.restoreRefused(state().bands, m_draggingBandId)});
    // Comes after the put, so a listener that reads the state finds the restored bands.
    Q_EMIT liveApplyRefused();
}

void HwEqualizerBloc::commitBandEdit(int bandId, const Emitter &emitter)
{
    if (!state().enabled)
        return;
    // Expects the edit to be in the state already, as it copies state().bands. On a user slot the
    // app's copy of that slot follows the edit; on a fixed preset slotsWith() returns the slots
    // unchanged, and the edit lives in the shown bands alone until it is saved to a slot.
    put(emitter,
        {.mode = HwEqMode::custom,
            .customSlots
            = slotsWith(state().customSlotsOrFlat(), state().presetIndex, state().bands),
            .bandsAppliedUnsaved = true});
    const QList<HwEqBand> &bands = state().bands;
    const auto band = std::find_if(bands.cbegin(), bands.cend(),
        [bandId](const HwEqBand &candidate) { return candidate.id == bandId; });
    // Just the edited band is queued, not the whole list. An id that no band has queues nothing.
    if (band != bands.cend())
        m_liveApply.enqueueBand(*band);
}

void HwEqualizerBloc::markBandsUnsaved(const Emitter &emitter)
{
    // A drag calls this at each step; the test spares a second state change once the flag is set.
    // Nothing is sent to the streamer from here.
    if (!state().bandsAppliedUnsaved)
        put(emitter, {.bandsAppliedUnsaved = true});
}

void HwEqualizerBloc::changeBand(
    int bandId, const HwEqBand::Changes &change, const Emitter &emitter, bool select)
{
    // Works on a copy, as the state is replaced as a whole by put(). Fields left empty in the
    // change keep their value, and so does the selection when select is false.
    QList<HwEqBand> bands = state().bands;
    const auto band = std::find_if(
        bands.begin(), bands.end(), [bandId](const HwEqBand &b) { return b.id == bandId; });
    if (band != bands.end())
        *band = band->copyWith(change);
    put(emitter,
        {.bands = bands, .selectedBandId = select ? std::optional<int>(bandId) : std::nullopt});
}

void HwEqualizerBloc::applySelectedQ(bool commit, double q, const Emitter &emitter)
{
    // Q is kept within 0.1 to 10 in steps of 0.01: 0.757 becomes 0.76 and 12 becomes 10.
    const double clamped = roundedTo(std::clamp(q, 0.1, 10.0), 0.01);
    const int bandId = state().selectedBandId;
    changeBand(bandId, {.q = clamped}, emitter, false);
    if (commit)
        commitBandEdit(bandId, emitter);
    else
        markBandsUnsaved(emitter);
}

void HwEqualizerBloc::onSetMode(HwEqSetModeEvent event, Emitter emitter)
{
    if (state().enabled)
        put(emitter, {.mode = event.mode});
}

void HwEqualizerBloc::onSelectBand(HwEqSelectBandEvent event, Emitter emitter)
{
    // Selecting works with the equaliser switched off too, unlike the band edits.
    put(emitter, {.selectedBandId = event.bandId});
}

void HwEqualizerBloc::onDragBand(HwEqDragBandEvent event, Emitter emitter)
{
    if (!state().enabled)
        return;
    // An empty gain must stay empty, so that the band keeps its own; rounding applies only to a
    // given one, 3.27 becoming 3.3.
    const std::optional<double> gain
        = event.gain ? std::optional<double>(roundedTo(*event.gain, 0.1)) : std::nullopt;
    changeBand(event.bandId, {.enabled = true, .freq = std::round(event.freq), .gain = gain},
        emitter, true);
    markBandsUnsaved(emitter);
    // Remembered for two readers: onDragEnd() commits this band, and onLiveApplyRefused() leaves
    // it as it is under the pointer.
    m_draggingBandId = event.bandId;
}

void HwEqualizerBloc::onDragEnd(HwEqDragEndEvent, Emitter emitter)
{
    // The exchange clears the id as it reads it, so a drag end with no drag before it, or a second
    // one, does nothing.
    if (const std::optional<int> bandId = std::exchange(m_draggingBandId, std::nullopt))
        commitBandEdit(*bandId, emitter);
}

void HwEqualizerBloc::onSetBandValue(HwEqSetBandValueEvent event, Emitter emitter)
{
    if (!state().enabled)
        return;
    // Setting a value also switches the band on. A frequency of 5 becomes 20 and one of 30000
    // becomes 20000; a gain of 25 becomes 20. A value that was not given leaves that field of the
    // band alone.
    HwEqBand::Changes change{.enabled = true};
    if (event.freq)
        change.freq = std::clamp(std::round(*event.freq), 20.0, 20000.0);
    if (event.gain)
        change.gain = roundedTo(std::clamp(*event.gain, -20.0, 20.0), 0.1);
    // The change has to come before the commit, which reads the band to send from the state.
    changeBand(event.bandId, change, emitter, true);
    commitBandEdit(event.bandId, emitter);
}

void HwEqualizerBloc::onSetQ(HwEqSetQEvent event, Emitter emitter)
{
    if (state().enabled)
        applySelectedQ(event.commit, event.q, emitter);
}

void HwEqualizerBloc::onNudgeQ(HwEqNudgeQEvent event, Emitter emitter)
{
    // A nudge is a finished edit and is committed at once. At the lower end it has no effect: 0.1
    // with a delta of -0.05 is clamped back to 0.1.
    if (state().enabled)
        applySelectedQ(true, state().selectedBand().q + event.delta, emitter);
}

void HwEqualizerBloc::onSetFilterType(HwEqSetFilterTypeEvent event, Emitter emitter)
{
    if (!state().enabled)
        return;
    const int bandId = state().selectedBandId;
    changeBand(bandId, {.type = event.type}, emitter, false);
    commitBandEdit(bandId, emitter);
}

void HwEqualizerBloc::onToggleBandEnabled(HwEqToggleBandEnabledEvent, Emitter emitter)
{
    if (!state().enabled)
        return;
    const int bandId = state().selectedBandId;
    changeBand(bandId, {.enabled = !state().selectedBand().enabled}, emitter, false);
    commitBandEdit(bandId, emitter);
}

// ---- loads, switches, presets and slots

QCoro::Task<> HwEqualizerBloc::onLoad(HwEqLoadEvent event, Emitter emitter)
{
    // The processing chain has its own load, and the equaliser's bands are not read for it.
    if (event.scope == HwEqLoadScope::dsp) {
        QCoro::Task<> loading = loadChain(emitter);
        co_await std::move(loading);
        co_return;
    }
    put(emitter, {.isLoading = true});
    HwEqualizerUseCases *interceptor = &m_interceptor;
    // QCoro tasks start when they are called, so both reads are begun before the first is awaited.
    QCoro::Task<std::optional<bool>> enableRead = interceptor->fetchEnable();
    QCoro::Task<HwEqPresetRead> presetRead = interceptor->fetchPresets();
    const std::optional<bool> enable = co_await std::move(enableRead);
    HwEqPresetRead read = co_await std::move(presetRead);
    if (emitter.isDone())
        co_return;
    // A read without a preset number keeps the one in the state.
    const int presetIndex = read.presetIndex.value_or(state().presetIndex);
    const HwEqCustomSlots slots = HwEqCustomSlots::of(std::move(read.customBands));
    QList<HwEqBand> bands;
    // The bands of a user slot came with the preset read. A fixed preset needs a further read, and
    // its built-in table stands in if that gives nothing.
    if (const std::optional<HwEqCustomKey> key = hwEqCustomKeyOf(presetIndex)) {
        bands = slots[*key];
    } else {
        QCoro::Task<QList<HwEqBand>> reading
            = bandsForPreset(interceptor, presetIndex, bandsFromFixedPreset(presetIndex));
        bands = co_await std::move(reading);
        if (emitter.isDone())
            co_return;
    }
    // Everything read goes into one state, so the page never shows the new preset with the old
    // bands. An empty enable leaves the switch as it was. The false unsaved flag makes put() give
    // the bands to m_liveApply as the streamer's own.
    put(emitter,
        {.isLoading = false,
            .enabled = enable,
            .mode = HwEqMode::custom,
            .bands = bands,
            .presetIndex = presetIndex,
            .customSlots = slots,
            .committedPresetIndex = presetIndex,
            .bandsAppliedUnsaved = false});
}

QCoro::Task<> HwEqualizerBloc::onToggleEnable(HwEqToggleEnableEvent event, Emitter emitter)
{
    // The switch moves at once and goes back if the streamer refuses, so the old value is kept
    // from before the put. The completer is answered even if the emitter is done by then.
    const bool old = state().enabled;
    put(emitter, {.enabled = !old});
    QCoro::Task<bool> sending = m_interceptor.setEnable(!old);
    const bool ok = co_await std::move(sending);
    if (!ok && !emitter.isDone())
        put(emitter, {.enabled = old});
    event.completer.safeComplete(ok);
}

QCoro::Task<> HwEqualizerBloc::onToggleDsp(HwEqToggleDspEvent event, Emitter emitter)
{
    // An empty value means the chain's switch is not known yet; there is nothing to invert, so the
    // answer is false and no request goes out.
    if (!state().dspEnable) {
        event.completer.safeComplete(false);
        co_return;
    }
    const bool old = *state().dspEnable;
    put(emitter, {.dspEnable = !old});
    QCoro::Task<bool> sending = m_interceptor.setDspEnable(!old);
    const bool ok = co_await std::move(sending);
    if (!ok && !emitter.isDone())
        put(emitter, {.dspEnable = old});
    event.completer.safeComplete(ok);
}

QCoro::Task<> HwEqualizerBloc::onSelectPreset(HwEqSelectPresetEvent event, Emitter emitter)
{
    if (!state().enabled) {
        event.completer.safeComplete(false);
        co_return;
    }
    // Queued band edits belong to the preset they were made on, so they are finished before
    // another one is selected.
    co_await m_liveApply.done();
    if (!isLive(emitter, event.completer))
        co_return;
    QCoro::Task<bool> selecting = selectAndShow(event.presetIndex, emitter);
    event.completer.safeComplete(co_await std::move(selecting));
}

QCoro::Task<bool> HwEqualizerBloc::selectAndShow(int presetIndex, Emitter emitter)
{
    HwEqualizerUseCases *interceptor = &m_interceptor;
    QCoro::Task<bool> selecting = interceptor->setPreset(presetIndex);
    const bool ok = co_await std::move(selecting);
    // A refusal leaves the state untouched. If the streamer took the preset but the emitter is
    // done, the answer is still true and the bands are not read.
    if (!ok || emitter.isDone())
        co_return ok;
    QCoro::Task<QList<HwEqBand>> reading = bandsForPreset(
        interceptor, presetIndex, fallbackBands(state().customSlotsOrFlat(), presetIndex));
    const QList<HwEqBand> bands = co_await std::move(reading);
    if (!emitter.isDone()) {
        // The slots are taken from the state again, not from before the read, so a change made in
        // between is kept. For a user slot its copy is replaced by the bands just read.
        put(emitter,
            {.bands = bands,
                .presetIndex = presetIndex,
                .customSlots = slotsWith(state().customSlotsOrFlat(), presetIndex, bands),
                .committedPresetIndex = presetIndex,
                .bandsAppliedUnsaved = false});
    }
    co_return true;
}

QCoro::Task<> HwEqualizerBloc::onSave(HwEqSaveEvent event, Emitter emitter)
{
    // Without a target there must be unsaved edits. With one, a save goes ahead even if nothing
    // was edited, which lets a fixed preset be copied to a slot.
    if (!state().bandsAppliedUnsaved && !event.targetIndex) {
        event.completer.safeComplete(false);
        co_return;
    }
    co_await m_liveApply.done();
    if (!isLive(emitter, event.completer))
        co_return;
    const int current = state().presetIndex;
    // A user slot that is in use wins over the target. From a fixed preset the target decides;
    // without one the slot is the fixed preset's own number, which storeInSlot() answers with
    // false.
    const int slot = hwEqCustomKeyOf(current) ? current : event.targetIndex.value_or(current);
    // What is stored is what the app's copy of the slot becomes.
    QCoro::Task<bool> storing = storeInSlot(slot, state().bands, false, emitter);
    event.completer.safeComplete(co_await std::move(storing));
}

QCoro::Task<> HwEqualizerBloc::onReset(HwEqResetEvent event, Emitter emitter)
{
    // Only user slots can be reset, as a fixed preset cannot be stored to.
    if (!hwEqCustomKeyOf(state().presetIndex)) {
        event.completer.safeComplete(false);
        co_return;
    }
    co_await m_liveApply.done();
    if (!isLive(emitter, event.completer))
        co_return;
    QCoro::Task<bool> storing
        = storeInSlot(state().presetIndex, createFlatHwEqBands(true), true, emitter);
    event.completer.safeComplete(co_await std::move(storing));
}

QCoro::Task<bool> HwEqualizerBloc::storeInSlot(
    int slot, QList<HwEqBand> bands, bool show, Emitter emitter)
{
    // The slot is checked before anything is sent, so a number that is no user slot never reaches
    // the streamer.
    const std::optional<HwEqCustomKey> key = hwEqCustomKeyOf(slot);
    if (!key)
        co_return false;
    HwEqualizerUseCases *interceptor = &m_interceptor;
    QCoro::Task<bool> storing = interceptor->setCustomBands(bands, slot);
    const bool ok = co_await std::move(storing);
    if (ok && !emitter.isDone()) {
        HwEqualizerState::Changes changes{.mode = HwEqMode::custom,
            .presetIndex = slot,
            .customSlots = state().customSlotsOrFlat().withSlot(*key, bands),
            .committedPresetIndex = slot,
            .bandsAppliedUnsaved = false};
        // A save leaves the shown bands and the selection alone, since the bands came from there.
        // A reset brings new ones, so it sets both.
        if (show) {
            changes.bands = bands;
            changes.selectedBandId = ResetSelectedBand;
        }
        put(emitter, changes);
    }
    co_return ok;
}

QCoro::Task<> HwEqualizerBloc::onRestoreUnsaved(HwEqRestoreUnsavedEvent event, Emitter emitter)
{
    // The chain's edits and the bands are restored one after the other. The emitter is tested
    // again after the await, and the bands are asked for only if they have unsaved edits.
    QCoro::Task<> discarding = discardChainEdits(emitter);
    co_await std::move(discarding);
    if (!emitter.isDone())
        put(emitter, {.advancedDirty = false});
    if (!emitter.isDone() && state().bandsAppliedUnsaved) {
        // The preset selected again is the committed one, so it stays committed.
        QCoro::Task<bool> selecting = selectAndShow(state().committedPresetIndex, emitter);
        co_await std::move(selecting);
    }
    // Reached on every path, so whoever waits for the restore gets an answer even if the emitter
    // is done or the preset was refused.
    event.completer.safeComplete();
}

} // namespace orvia

#include "moc_hw_eq_bloc.cpp"
