#include "orvia_one/features/device_settings/bloc/hw_eq_bloc.h"

#include "core/detach.h"
#include "orvia_one/shared/device_settings/hw_eq_presets.h"
#include "usecases/equalizer_interceptor.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int ResetSelectedBand = 6;

// Half away from zero, as everywhere in the equaliser.
double roundedTo(double value, double step)
{
    return std::round(value / step) * step;
}

Json typed(int type)
{
    Json command = Json::object();
    command["type"] = type;
    return command;
}

// The whole part of the payload's "presetIndex"; none when it is absent or no number that
// fits an int.
std::optional<int> presetIndexOf(const std::optional<Json> &payload)
{
    const Json *value = payload ? member(*payload, "presetIndex") : nullptr;
    if (!value || !value->is_number())
        return std::nullopt;
    const double whole = std::trunc(value->get<double>());
    if (!std::isfinite(whole) || std::abs(whole) > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(whole);
}

// The bands of preset `presetIndex` as the streamer gives them, else `fallback` (the app's
// slot copy of a user slot, or a fixed preset's table).
QCoro::Task<QList<HwEqBand>> bandsForPreset(
    HwEqualizerInterceptor *interceptor, int presetIndex, QList<HwEqBand> fallback)
{
    QCoro::Task<std::optional<Json>> reading = interceptor->fetchPresetDetail(presetIndex);
    const std::optional<Json> detail = co_await std::move(reading);
    if (!detail)
        co_return fallback;
    co_return apiBandsToUi(member(*detail, "bands"));
}

QList<HwEqBand> fallbackBands(const HwEqCustomSlots &slots, int presetIndex)
{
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

// One step of the live-apply queue: after every earlier step, send `command`; a refusal or a
// failure does not stop the queue. `answered` hears whether the streamer took it, while the
// queue's owner is there.
QCoro::Task<> runLiveApply(QPointer<QObject> owner, HwEqualizerInterceptor *interceptor,
    Completer<> previous, Completer<> done, Json command, std::function<void(bool)> answered)
{
    QCoro::Task<> waiting = previous.future();
    co_await std::move(waiting);
    bool taken = false;
    if (owner) {
        try {
            QCoro::Task<bool> sending = interceptor->apply(std::move(command));
            taken = co_await std::move(sending);
        } catch (...) {
            logCaught(u"hwEq.liveApply"_s, std::current_exception());
        }
    }
    if (owner)
        answered(taken);
    done.safeComplete();
}

std::optional<double> numberOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

std::optional<bool> flagOf(const QVariantMap &map, const QString &key)
{
    const auto found = map.constFind(key);
    if (found == map.cend() || !found->isValid() || found->isNull())
        return std::nullopt;
    return found->toBool();
}

std::optional<double> numberAt(const QVariantMap &map, const QString &key)
{
    const auto found = map.constFind(key);
    return found == map.cend() ? std::nullopt : numberOf(*found);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

HwEqualizerBloc::HwEqualizerBloc(
    HwEqualizerInterceptor &interceptor, bool openAdvanced, QObject *parent)
    : Bloc(HwEqualizerState{.advancedOpen = openAdvanced}, parent)
    , m_interceptor(interceptor)
    , m_openAdvanced(openAdvanced)
{
    m_applyTail.complete();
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
    const HwEqAdvancedState chain = state().advancedOrDefault();
    return {
        {u"balanceEnabled"_s, chain.balanceEnabled},
        {u"balance"_s, chain.balance},
        {u"gainEnabled"_s, chain.gainEnabled},
        {u"gain"_s, chain.gain},
        {u"dcBlockEnabled"_s, chain.dcBlockEnabled},
        {u"dcBlockCutoff"_s, chain.dcBlock},
        {u"drcEnabled"_s, chain.drc.isEnabled},
        {u"drcTc"_s, chain.drc.tc},
        {u"drcAtc"_s, chain.drc.atc},
        {u"drcRtc"_s, chain.drc.rtc},
        {u"drcD1"_s, chain.drc.d1},
        {u"drcD2"_s, chain.drc.d2},
        {u"drcR1"_s, chain.drc.r1},
        {u"drcR2"_s, chain.drc.r2},
        {u"drcO1"_s, chain.drc.o1},
        {u"drcO2"_s, chain.drc.o2},
        {u"aglEnabled"_s, chain.agl.isEnabled},
        {u"aglTc"_s, chain.agl.tc},
        {u"aglTh"_s, chain.agl.th},
        {u"aglAtc"_s, chain.agl.atc},
        {u"aglRtc"_s, chain.agl.rtc},
    };
}

HwEqAdvancedPatch HwEqualizerBloc::patchFromMap(const QVariantMap &map)
{
    return {
        .balanceEnabled = flagOf(map, u"balanceEnabled"_s),
        .balance = numberAt(map, u"balance"_s),
        .gainEnabled = flagOf(map, u"gainEnabled"_s),
        .gain = numberAt(map, u"gain"_s),
        .dcBlockEnabled = flagOf(map, u"dcBlockEnabled"_s),
        .dcBlockCutoff = numberAt(map, u"dcBlockCutoff"_s),
        .drcEnabled = flagOf(map, u"drcEnabled"_s),
        .drcTc = numberAt(map, u"drcTc"_s),
        .drcAtc = numberAt(map, u"drcAtc"_s),
        .drcRtc = numberAt(map, u"drcRtc"_s),
        .drcD1 = numberAt(map, u"drcD1"_s),
        .drcD2 = numberAt(map, u"drcD2"_s),
        .drcR1 = numberAt(map, u"drcR1"_s),
        .drcR2 = numberAt(map, u"drcR2"_s),
        .drcO1 = numberAt(map, u"drcO1"_s),
        .drcO2 = numberAt(map, u"drcO2"_s),
        .aglEnabled = flagOf(map, u"aglEnabled"_s),
        .aglTc = numberAt(map, u"aglTc"_s),
        .aglTh = numberAt(map, u"aglTh"_s),
        .aglAtc = numberAt(map, u"aglAtc"_s),
        .aglRtc = numberAt(map, u"aglRtc"_s),
    };
}

void HwEqualizerBloc::onStateChanged(const HwEqualizerState &previous)
{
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
    if (mode == int(HwEqMode::preset) || mode == int(HwEqMode::custom))
        add(HwEqSetModeEvent{.mode = HwEqMode(mode)});
}

void HwEqualizerBloc::blocToSelectBand(int bandId)
{
    add(HwEqSelectBandEvent{.bandId = bandId});
}

void HwEqualizerBloc::blocToDragBand(int bandId, double freq, const QVariant &gain)
{
    add(HwEqDragBandEvent{.bandId = bandId, .freq = freq, .gain = numberOf(gain)});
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
    add(HwEqSetBandValueEvent{.bandId = bandId, .freq = numberOf(freq), .gain = numberOf(gain)});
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
    const std::optional<double> target = numberOf(targetIndex);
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
    HwEqualizerState next = state().copyWith(changes);
    // Bands left with nothing unsaved are the streamer's own: loaded, stored or restored.
    if (changes.bandsAppliedUnsaved == false && !emitter.isDone()) {
        m_heldBands.clear();
        for (const HwEqBand &band : next.bands)
            m_heldBands.insert(band.id, band);
    }
    emitter(std::move(next));
}

QCoro::Task<> HwEqualizerBloc::queueDone() const
{
    return m_applyTail.future();
}

void HwEqualizerBloc::enqueueLiveApply(Json command, std::optional<HwEqBand> band)
{
    const Completer<> previous = std::exchange(m_applyTail, Completer<>());
    ++m_appliesOut;
    auto answered = [this, band = std::move(band)](bool taken) {
        --m_appliesOut;
        if (band && taken) {
            m_heldBands.insert(band->id, *band);
            m_refusedBands.remove(band->id);
        } else if (band) {
            m_refusedBands.insert(band->id);
        }
        m_appliesRefused = m_appliesRefused || !taken;
        if (m_appliesOut == 0 && m_appliesRefused) {
            m_appliesRefused = false;
            add(HwEqLiveApplyRefusedEvent{});
        }
    };
    detach(runLiveApply(QPointer<QObject>(this), &m_interceptor, previous, m_applyTail,
               std::move(command), std::move(answered)),
        u"hwEq.liveApply"_s);
}

void HwEqualizerBloc::enqueueBandApply(const QList<HwEqBand> &bands, int bandId)
{
    const auto band = std::find_if(bands.cbegin(), bands.cend(),
        [bandId](const HwEqBand &candidate) { return candidate.id == bandId; });
    if (band == bands.cend())
        return;
    Json command = typed(1);
    command["bandIndex"] = band->id - 1;
    command["band"] = uiBandsToApi({*band}).at(0);
    enqueueLiveApply(std::move(command), *band);
}

void HwEqualizerBloc::onLiveApplyRefused(HwEqLiveApplyRefusedEvent, Emitter emitter)
{
    // The bands whose last step the streamer did not take show again as it holds them; a band
    // being dragged stays under the pointer.
    QList<HwEqBand> bands = state().bands;
    for (HwEqBand &band : bands) {
        const auto held = m_heldBands.constFind(band.id);
        if (m_refusedBands.contains(band.id) && held != m_heldBands.cend()
            && m_draggingBandId != band.id)
            band = *held;
    }
    m_refusedBands.clear();
    put(emitter, {.bands = bands});
    Q_EMIT liveApplyRefused();
}

void HwEqualizerBloc::commitBandEdit(int bandId, const Emitter &emitter)
{
    if (!state().enabled)
        return;
    put(emitter,
        {.mode = HwEqMode::custom,
            .customSlots
            = slotsWith(state().customSlotsOrFlat(), state().presetIndex, state().bands),
            .bandsAppliedUnsaved = true});
    enqueueBandApply(state().bands, bandId);
}

void HwEqualizerBloc::markBandsUnsaved(const Emitter &emitter)
{
    if (!state().bandsAppliedUnsaved)
        put(emitter, {.bandsAppliedUnsaved = true});
}

void HwEqualizerBloc::changeBand(
    int bandId, const HwEqBand::Changes &change, const Emitter &emitter, bool select)
{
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
    put(emitter, {.selectedBandId = event.bandId});
}

void HwEqualizerBloc::onDragBand(HwEqDragBandEvent event, Emitter emitter)
{
    if (!state().enabled)
        return;
    const std::optional<double> gain
        = event.gain ? std::optional<double>(roundedTo(*event.gain, 0.1)) : std::nullopt;
    changeBand(event.bandId, {.enabled = true, .freq = std::round(event.freq), .gain = gain},
        emitter, true);
    markBandsUnsaved(emitter);
    m_draggingBandId = event.bandId;
}

void HwEqualizerBloc::onDragEnd(HwEqDragEndEvent, Emitter emitter)
{
    if (const std::optional<int> bandId = std::exchange(m_draggingBandId, std::nullopt))
        commitBandEdit(*bandId, emitter);
}

void HwEqualizerBloc::onSetBandValue(HwEqSetBandValueEvent event, Emitter emitter)
{
    if (!state().enabled)
        return;
    HwEqBand::Changes change{.enabled = true};
    if (event.freq)
        change.freq = std::clamp(std::round(*event.freq), 20.0, 20000.0);
    if (event.gain)
        change.gain = roundedTo(std::clamp(*event.gain, -20.0, 20.0), 0.1);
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
    if (event.scope == HwEqLoadScope::dsp) {
        QCoro::Task<> loading = loadChain(emitter);
        co_await std::move(loading);
        co_return;
    }
    put(emitter, {.isLoading = true});
    HwEqualizerInterceptor *interceptor = &m_interceptor;
    QCoro::Task<std::optional<bool>> enableRead = interceptor->fetchEnable();
    QCoro::Task<std::optional<Json>> presetRead = interceptor->fetchBands();
    const std::optional<bool> enable = co_await std::move(enableRead);
    const std::optional<Json> payload = co_await std::move(presetRead);
    if (emitter.isDone())
        co_return;
    const int presetIndex = presetIndexOf(payload).value_or(state().presetIndex);
    const HwEqCustomSlots slots = HwEqCustomSlots::fromGetType3(payload);
    QList<HwEqBand> bands;
    if (const std::optional<HwEqCustomKey> key = hwEqCustomKeyOf(presetIndex)) {
        bands = slots[*key];
    } else {
        QCoro::Task<QList<HwEqBand>> reading
            = bandsForPreset(interceptor, presetIndex, bandsFromFixedPreset(presetIndex));
        bands = co_await std::move(reading);
        if (emitter.isDone())
            co_return;
    }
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

QCoro::Task<> HwEqualizerBloc::loadChain(Emitter emitter)
{
    put(emitter, {.isLoading = true, .advancedOpen = true});
    QCoro::Task<> loading = loadAdvanced(emitter);
    co_await std::move(loading);
    if (!emitter.isDone())
        put(emitter, {.isLoading = false});
}

QCoro::Task<> HwEqualizerBloc::loadAdvanced(Emitter emitter)
{
    const int generation = ++m_advancedLoadGeneration;
    HwEqualizerInterceptor *interceptor = &m_interceptor;
    QCoro::Task<std::optional<Json>> chainRead = interceptor->fetchAdvanced();
    QCoro::Task<std::optional<bool>> switchRead = interceptor->fetchDspEnable();
    const std::optional<Json> chain = co_await std::move(chainRead);
    const std::optional<bool> dspEnable = co_await std::move(switchRead);
    if (emitter.isDone() || m_advancedLoadGeneration != generation)
        co_return;
    put(emitter,
        {.advanced = apiAdvancedToUi(chain), .dspEnable = dspEnable, .advancedDirty = false});
}

QCoro::Task<> HwEqualizerBloc::onToggleEnable(HwEqToggleEnableEvent event, Emitter emitter)
{
    const bool old = state().enabled;
    put(emitter, {.enabled = !old});
    QCoro::Task<bool> sending = m_interceptor.setEnable(!old);
    const bool ok = co_await std::move(sending);
    if (!ok && !emitter.isDone())
        put(emitter, {.enabled = old});
    event.completer.safeComplete(ok);
}

QCoro::Task<> HwEqualizerBloc::onSelectPreset(HwEqSelectPresetEvent event, Emitter emitter)
{
    if (!state().enabled) {
        event.completer.safeComplete(false);
        co_return;
    }
    HwEqualizerInterceptor *interceptor = &m_interceptor;
    const int presetIndex = event.presetIndex;
    QCoro::Task<> queue = queueDone();
    co_await std::move(queue);
    if (emitter.isDone()) {
        event.completer.safeComplete(false);
        co_return;
    }
    QCoro::Task<bool> selecting = interceptor->setPreset(presetIndex);
    const bool ok = co_await std::move(selecting);
    if (!ok || emitter.isDone()) {
        event.completer.safeComplete(ok);
        co_return;
    }
    QCoro::Task<QList<HwEqBand>> reading = bandsForPreset(
        interceptor, presetIndex, fallbackBands(state().customSlotsOrFlat(), presetIndex));
    const QList<HwEqBand> bands = co_await std::move(reading);
    if (!emitter.isDone()) {
        put(emitter,
            {.bands = bands,
                .presetIndex = presetIndex,
                .customSlots = slotsWith(state().customSlotsOrFlat(), presetIndex, bands),
                .committedPresetIndex = presetIndex,
                .bandsAppliedUnsaved = false});
    }
    event.completer.safeComplete(true);
}

QCoro::Task<> HwEqualizerBloc::onSave(HwEqSaveEvent event, Emitter emitter)
{
    if (!state().bandsAppliedUnsaved && !event.targetIndex) {
        event.completer.safeComplete(false);
        co_return;
    }
    HwEqualizerInterceptor *interceptor = &m_interceptor;
    QCoro::Task<> queue = queueDone();
    co_await std::move(queue);
    if (emitter.isDone()) {
        event.completer.safeComplete(false);
        co_return;
    }
    const int current = state().presetIndex;
    const int slot = hwEqCustomKeyOf(current) ? current : event.targetIndex.value_or(current);
    const std::optional<HwEqCustomKey> key = hwEqCustomKeyOf(slot);
    if (!key) {
        event.completer.safeComplete(false);
        co_return;
    }
    // What is stored is what the app's copy of the slot becomes.
    const QList<HwEqBand> bands = state().bands;
    QCoro::Task<bool> storing = interceptor->setCustomBands(uiBandsToApi(bands), slot);
    const bool ok = co_await std::move(storing);
    if (ok && !emitter.isDone()) {
        put(emitter,
            {.mode = HwEqMode::custom,
                .presetIndex = slot,
                .customSlots = state().customSlotsOrFlat().withSlot(*key, bands),
                .committedPresetIndex = slot,
                .bandsAppliedUnsaved = false});
    }
    event.completer.safeComplete(ok);
}

QCoro::Task<> HwEqualizerBloc::onReset(HwEqResetEvent event, Emitter emitter)
{
    if (!hwEqCustomKeyOf(state().presetIndex)) {
        event.completer.safeComplete(false);
        co_return;
    }
    HwEqualizerInterceptor *interceptor = &m_interceptor;
    QCoro::Task<> queue = queueDone();
    co_await std::move(queue);
    if (emitter.isDone()) {
        event.completer.safeComplete(false);
        co_return;
    }
    const int presetIndex = state().presetIndex;
    const std::optional<HwEqCustomKey> key = hwEqCustomKeyOf(presetIndex);
    if (!key) {
        event.completer.safeComplete(false);
        co_return;
    }
    const QList<HwEqBand> bands = createFlatHwEqBands(true);
    QCoro::Task<bool> storing = interceptor->setCustomBands(uiBandsToApi(bands), presetIndex);
    const bool ok = co_await std::move(storing);
    if (ok && !emitter.isDone()) {
        put(emitter,
            {.mode = HwEqMode::custom,
                .bands = bands,
                .selectedBandId = ResetSelectedBand,
                .presetIndex = presetIndex,
                .customSlots = state().customSlotsOrFlat().withSlot(*key, bands),
                .committedPresetIndex = presetIndex,
                .bandsAppliedUnsaved = false});
    }
    event.completer.safeComplete(ok);
}

QCoro::Task<> HwEqualizerBloc::onRestoreUnsaved(HwEqRestoreUnsavedEvent event, Emitter emitter)
{
    HwEqualizerInterceptor *interceptor = &m_interceptor;
    QCoro::Task<> queue = queueDone();
    co_await std::move(queue);
    if (!emitter.isDone() && state().advancedDirty) {
        QCoro::Task<bool> abandoning = interceptor->apply(typed(2));
        co_await std::move(abandoning);
        if (!emitter.isDone())
            put(emitter, {.advancedDirty = false});
    }
    if (!emitter.isDone() && state().bandsAppliedUnsaved) {
        const int presetIndex = state().committedPresetIndex;
        QCoro::Task<bool> selecting = interceptor->setPreset(presetIndex);
        const bool ok = co_await std::move(selecting);
        if (ok && !emitter.isDone()) {
            QCoro::Task<QList<HwEqBand>> reading = bandsForPreset(
                interceptor, presetIndex, fallbackBands(state().customSlotsOrFlat(), presetIndex));
            const QList<HwEqBand> bands = co_await std::move(reading);
            if (!emitter.isDone()) {
                put(emitter,
                    {.bands = bands,
                        .presetIndex = presetIndex,
                        .customSlots = slotsWith(state().customSlotsOrFlat(), presetIndex, bands),
                        .bandsAppliedUnsaved = false});
            }
        }
    }
    event.completer.safeComplete();
}

// ---- the processing chain

QCoro::Task<> HwEqualizerBloc::onCloseAdvanced(HwEqCloseAdvancedEvent event, Emitter emitter)
{
    HwEqualizerInterceptor *interceptor = &m_interceptor;
    QCoro::Task<> queue = queueDone();
    co_await std::move(queue);
    if (!emitter.isDone() && state().advancedDirty) {
        QCoro::Task<bool> abandoning = interceptor->apply(typed(2));
        co_await std::move(abandoning);
    }
    if (!emitter.isDone())
        put(emitter, {.advancedDirty = false, .advancedOpen = false});
    event.completer.safeComplete();
}

QCoro::Task<> HwEqualizerBloc::onPatchAdvanced(HwEqPatchAdvancedEvent event, Emitter emitter)
{
    // A missing switch (not read yet) does not count as off.
    if (event.patch.switchesOn() && state().dspEnable == false) {
        HwEqualizerInterceptor *interceptor = &m_interceptor;
        QCoro::Task<> queue = queueDone();
        co_await std::move(queue);
        if (emitter.isDone())
            co_return;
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
    const HwEqAdvancedState next = applyHwEqPatch(state().advancedOrDefault(), event.patch);
    put(emitter, {.advanced = next, .advancedDirty = true});
    if (event.commit)
        enqueueLiveApply(uiAdvancedToApiPartial(event.patch, next), std::nullopt);
}

QCoro::Task<> HwEqualizerBloc::onApplyAdvanced(HwEqApplyAdvancedEvent event, Emitter emitter)
{
    // A chain load still running must not overwrite what is stored now.
    ++m_advancedLoadGeneration;
    HwEqualizerInterceptor *interceptor = &m_interceptor;
    QCoro::Task<> queue = queueDone();
    co_await std::move(queue);
    if (emitter.isDone()) {
        event.completer.safeComplete(false);
        co_return;
    }
    QCoro::Task<bool> storing = interceptor->setAdvanced(state().advancedOrDefault().toSetJson());
    const bool ok = co_await std::move(storing);
    if (ok && !emitter.isDone())
        put(emitter, {.advancedDirty = false});
    event.completer.safeComplete(ok);
}

QCoro::Task<> HwEqualizerBloc::onResetDsp(HwEqResetDspEvent event, Emitter emitter)
{
    HwEqualizerInterceptor *interceptor = &m_interceptor;
    QCoro::Task<> queue = queueDone();
    co_await std::move(queue);
    if (emitter.isDone()) {
        event.completer.safeComplete(false);
        co_return;
    }
    QCoro::Task<bool> storing = interceptor->setAdvanced(hwEqAdvancedDefaults.toSetJson());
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
    event.completer.safeComplete(false);
    // One of the two was taken: show what the streamer holds now, not what it held before.
    if (stored != switchedOff) {
        QCoro::Task<> loading = loadChain(emitter);
        co_await std::move(loading);
    }
}

QCoro::Task<> HwEqualizerBloc::onToggleDsp(HwEqToggleDspEvent event, Emitter emitter)
{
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

} // namespace orvia

#include "moc_hw_eq_bloc.cpp"
