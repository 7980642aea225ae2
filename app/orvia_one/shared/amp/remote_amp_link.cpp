/*
 * Loads the amplifier's link and turns the streamer's and the amplifier's answers into states. A
 * load shows cached values first, then reads link and selection, checks that the amplifier
 * answers, and reads a selected one in full. One that does not answer is hidden, its address
 * remembered, and a search by MAC may raise another load. Code that resumes after a wait tests its
 * QPointer before touching a member, and loads also compare generations so that the newest wins.
 */
#include "orvia_one/shared/amp/remote_amp_link.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "orvia_one/shared/amp/remote_amp_volume.h"
#include "usecases/amp_use_cases.h"
#include "usecases/amp_volume_scales.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

RemoteAmpLink::RemoteAmpLink(Inputs inputs, QObject *parent) : QObject(parent), m_inputs(inputs)
{ }

RemoteAmpLink::~RemoteAmpLink() = default;

// Static because the holder's base is constructed from it before any link part exists. It reads
// the cache alone, so the first state needs no wait.
RemoteAmpState RemoteAmpLink::initialStateOf(AmpUseCases &amp)
{
    const std::optional<AmpConnectData> cached = amp.cachedConnectAmp();
    if (!isTbAmp(cached))
        return {};
    const bool power = amp.readCachedAmpPowerOn(cached->ip);
    RemoteAmpState initial;
    initial.connectAmp = cached;
    initial.isAmpConnectError = amp.cachedAmpConnectError();
    // A cached selection counts only together with cached power: selected but off starts as
    // unselected.
    initial.isAmpSelected = amp.readCachedAmpSelect() && power;
    initial.ampUiVolume = amp.readCachedAmpUiVolume(cached->ip, cached->model).value_or(0);
    initial.maxOutputIndex = AmpUseCases::readMaxOutputIndex(*cached);
    initial.isAmpPowerOn = power;
    initial.ampInput = resolvedAmpInputOf(amp, *cached);
    return initial;
}

// A default state in which only the selection survives. Emitting it drops the amplifier along with
// its volume, range and input.
RemoteAmpState RemoteAmpLink::freshState(bool selected) const
{
    RemoteAmpState fresh;
    fresh.isAmpSelected = selected;
    return fresh;
}

std::optional<int> RemoteAmpLink::resolvedAmpInput(const AmpConnectData &record) const
{
    return resolvedAmpInputOf(m_inputs.amp, record);
}

// The record's input wins if it is at least 1, else the cached one is used. Both count from one
// and the result from zero, so 3 becomes 2; with neither known there is no value.
std::optional<int> RemoteAmpLink::resolvedAmpInputOf(AmpUseCases &amp, const AmpConnectData &record)
{
    const qint64 input
        = record.input >= 1 ? record.input : qint64(amp.readCachedAmpInput(record.ip).value_or(0));
    if (input <= 0)
        return std::nullopt;
    return narrowToInt(input - 1);
}

bool RemoteAmpLink::isStale(const Emitter &emitter, quint64 generation) const
{
    // Asked only of a part that still stands (its callers test their QPointer first); a done
    // emitter means its holder is closing.
    return emitter.isDone() || m_loadGeneration != generation;
}

// Keeps the amplifier in the state, marked as in error and off, unlike one that gives no answer,
// which is hidden. The selection is left as it was.
void RemoteAmpLink::emitLinkBroken(const AmpConnectData &record, const Emitter &emitter)
{
    m_inputs.amp.writeCachedAmpPowerOn(record.ip, false);
    emitter(state().copyWith({.connectAmp = record,
        .isAmpConnectError = true,
        .isLoading = false,
        .isAmpPowerOn = false,
        .ampInput = resolvedAmpInput(record)}));
}

QCoro::Task<> RemoteAmpLink::onLoad(RemoteAmpLoadEvent, Emitter emitter)
{
    AmpUseCases &amp = m_inputs.amp;
    // Makes older loads stale. If load 1 still waits when load 2 starts, the counter is 2, and
    // load 1 stops at its next isStale() without emitting.
    const quint64 generation = ++m_loadGeneration;
    emitLoadStarted(emitter);
    // The holder, and this part with it, may go while the streamer answers (its page closed).
    QPointer self(this);

    QCoro::Task<std::optional<AmpConnectData>> linking = amp.fetchConnectAmp();
    QCoro::Task<std::optional<AmpSelectData>> selecting = amp.fetchAmpSelectData();
    const std::optional<AmpConnectData> link = co_await std::move(linking);
    const std::optional<AmpSelectData> select = co_await std::move(selecting);
    if (!self || isStale(emitter, generation))
        co_return;
    const bool selected = select ? select->isAmpVolSelect : amp.readCachedAmpSelect();

    if (!isTbAmp(link)) {
        // Forgotten, so that the same address is not still treated as unreachable when it is
        // linked again.
        m_unreachableAmpIp.reset();
        emitter(freshState(selected));
        co_return;
    }
    const AmpConnectData record = *link;
    // The answer has three cases: no value when the amplifier did not answer, true for a link in
    // error, false for a working one.
    QCoro::Task<std::optional<bool>> checking = amp.checkAmpConnectError(record.ip);
    const std::optional<bool> broken = co_await std::move(checking);
    if (!self || isStale(emitter, generation))
        co_return;
    if (!broken) {
        // No answer: hidden, so the streamer steers its own volume, and looked for by MAC.
        m_unreachableAmpIp = record.ip;
        emitter(freshState(selected));
        detach(relinkByMac(record), u"amp.relinkByMac"_s);
        co_return;
    }
    m_unreachableAmpIp.reset();
    detach(amp.rememberAmpMac(record), u"amp.rememberMac"_s);
    amp.markAmpConnectError(*broken);
    if (*broken) {
        emitLinkBroken(record, emitter);
        co_return;
    }
    // An amplifier that is not the host, or has no address, is not read. Its power comes from the
    // cache, and it is shown as unselected even if the streamer had it selected.
    if (!selected || record.ip.isEmpty()) {
        emitter(state().copyWith({.connectAmp = record,
            .isAmpConnectError = false,
            .isAmpSelected = false,
            .isLoading = false,
            .isAmpPowerOn = amp.readCachedAmpPowerOn(record.ip),
            .ampInput = resolvedAmpInput(record)}));
        co_return;
    }
    QCoro::Task<> reading = loadSelectedAmp(record, selected, generation, emitter);
    co_await std::move(reading);
}

void RemoteAmpLink::emitLoadStarted(const Emitter &emitter)
{
    AmpUseCases &amp = m_inputs.amp;
    const std::optional<AmpConnectData> cached = amp.cachedConnectAmp();
    // Only the loading flag is raised when an amplifier is already shown, when none is cached, or
    // when the cached one did not answer last time. Without that last test each reload would bring
    // the hidden amplifier back until the check failed again.
    if (isTbAmp(state().connectAmp) || !isTbAmp(cached)
        || (m_unreachableAmpIp && cached->ip == *m_unreachableAmpIp)) {
        emitter(state().copyWith({.isLoading = true}));
        return;
    }
    const bool power = amp.readCachedAmpPowerOn(cached->ip);
    emitter(state().copyWith({.connectAmp = cached,
        .isAmpSelected = amp.readCachedAmpSelect() && power,
        .ampUiVolume
        = amp.readCachedAmpUiVolume(cached->ip, cached->model).value_or(state().ampUiVolume),
        .isLoading = true,
        .isAmpPowerOn = power,
        .ampInput = resolvedAmpInput(*cached)}));
}

// The record is taken by value because a coroutine keeps its own copy across waits, where a
// reference could dangle. `selected` is a copy as well, which the reconcile result may change.
QCoro::Task<> RemoteAmpLink::loadSelectedAmp(
    AmpConnectData record, bool selected, quint64 generation, Emitter emitter)
{
    AmpUseCases &amp = m_inputs.amp;
    QPointer self(this);
    QCoro::Task<std::optional<AmpAllData>> reading = amp.fetchAmpAll(record.ip);
    const std::optional<AmpAllData> all = co_await std::move(reading);
    if (!self || isStale(emitter, generation))
        co_return;
    bool power = false;
    // The full reading gives the power as 1 for on. Only when it lacks a state is the amplifier
    // asked separately.
    if (all && all->state) {
        power = *all->state == 1;
    } else {
        QCoro::Task<bool> asking = amp.isAmpPowerOn(record.ip);
        power = co_await std::move(asking);
        if (!self || isStale(emitter, generation))
            co_return;
    }

    QCoro::Task<AmpPowerReconcileResult> reconciling
        = amp.reconcileAmpPowerStatus(record.ip, selected);
    const AmpPowerReconcileResult result = co_await std::move(reconciling);
    if (!self || isStale(emitter, generation))
        co_return;
    // Runs after the power was read, so its result has the last word; `unchanged` keeps the values
    // read above.
    switch (result) {
    case AmpPowerReconcileResult::connectError:
        emitLinkBroken(record, emitter);
        co_return;
    case AmpPowerReconcileResult::switchedToSet:
        power = false;
        selected = false;
        break;
    case AmpPowerReconcileResult::poweredOn:
        power = true;
        break;
    case AmpPowerReconcileResult::restoredToAmp:
        power = true;
        selected = true;
        break;
    case AmpPowerReconcileResult::unchanged:
        break;
    }
    // Power known only from the separate question, with an unchanged result, is shown but not
    // cached.
    const bool powerRead = (all && all->state) || result != AmpPowerReconcileResult::unchanged;
    emitLoaded(
        record, all, {.power = power, .selected = selected, .cachePower = powerRead}, emitter);
}

// Builds the state from scratch rather than by copyWith, so a field not set here returns to its
// default and nothing is left over from an earlier amplifier.
void RemoteAmpLink::emitLoaded(const AmpConnectData &record, const std::optional<AmpAllData> &all,
    LoadedPower loaded, const Emitter &emitter)
{
    const bool power = loaded.power;
    AmpUseCases &amp = m_inputs.amp;
    const std::optional<QString> model = record.model;
    const int maxOutputIndex = AmpUseCases::readMaxOutputIndex(record);
    int ui = amp.readCachedAmpUiVolume(record.ip, record.model).value_or(state().ampUiVolume);
    const std::optional<int> volMax = all && all->volmax ? narrowToInt(*all->volmax) : std::nullopt;
    const std::optional<int> volMin = all && all->volmin ? narrowToInt(*all->volmin) : std::nullopt;
    bool tookServerVolume = false;
    if (all && all->volume) {
        const int server = amp_volume::calculateAmpUiVolume(
            narrowToInt(*all->volume).value_or(0), model, maxOutputIndex, volMax, volMin);
        // The amplifier's volume is taken only while it is on and the use case does not ask to
        // ignore it. Otherwise the cached volume stands, or the shown one if none is cached.
        if (!amp.shouldIgnoreServerAmpUiVolume(server) && power) {
            ui = server;
            tookServerVolume = true;
        }
    }

    qint64 input = 0;
    // The first source present decides, even with 0: a reading of 0 does not fall back to the
    // record or the cache. It is then not cached either, and the input shown so far stays.
    if (all && all->input)
        input = *all->input;
    else if (record.input >= 1)
        input = record.input;
    else
        input = amp.readCachedAmpInput(record.ip).value_or(0);
    if (input > 0)
        amp.writeCachedAmpInput(record.ip, narrowToInt(input).value_or(0));

    RemoteAmpState complete;
    complete.connectAmp = record;
    complete.isAmpSelected = loaded.selected;
    complete.ampUiVolume = ui;
    // A missing mute value compares unequal to 1 and counts as not muted.
    complete.isAmpMuted = all && all->mute == 1;
    complete.volMin = volMin;
    complete.volMax = volMax;
    complete.maxOutputIndex = maxOutputIndex;
    complete.isAmpPowerOn = power;
    complete.ampPowerMode = all && all->powermode ? narrowToInt(*all->powermode) : std::nullopt;
    complete.ampInput = input >= 1 ? narrowToInt(input - 1) : state().ampInput;
    emitter(complete);
    if (loaded.cachePower)
        amp.writeCachedAmpPowerOn(record.ip, power);
    // Only a volume that came from the amplifier is written back; the fallback is not stored as if
    // it had been read.
    if (tookServerVolume)
        amp.writeCachedAmpUiVolume(record.ip, record.model, ui);
}

QCoro::Task<> RemoteAmpLink::relinkByMac(AmpConnectData record)
{
    if (m_relinkInFlight || !m_inputs.discovery)
        co_return;
    const std::chrono::milliseconds now = m_inputs.clock.monotonicNow();
    // The address is compared with that of the last search, so an amplifier at a different address
    // is looked for at once. The monotonic clock keeps changes of the system time out of the
    // interval.
    if (m_lastRelinkIp == record.ip && m_lastRelinkAt && now - *m_lastRelinkAt < RelinkThrottle)
        co_return;
    // Set before the wait, so that a load failing meanwhile starts no second search. The catch
    // below makes sure that a throw still reaches the line that clears it.
    m_relinkInFlight = true;
    m_lastRelinkIp = record.ip;
    m_lastRelinkAt = now;
    QPointer self(this);
    std::optional<AmpConnectData> found;
    try {
        QCoro::Task<std::optional<AmpConnectData>> searching
            = m_inputs.amp.relinkAmpByMac(record, *m_inputs.discovery);
        found = co_await std::move(searching);
    } catch (const std::exception &error) {
        Logging::caught(u"amp.relinkByMac"_s, error);
    }
    if (!self)
        co_return;
    m_relinkInFlight = false;
    if (found && !m_inputs.host.isHolderClosed()) {
        Logging::d(u"[amp] relinked by mac "_s + record.ip + u" -> "_s + found->ip);
        m_inputs.host.requestLoad();
    }
}

// A lighter reading than onLoad: it raises no loading flag, does not check whether the amplifier
// answers, and leaves the generation alone, so a running load goes on.
QCoro::Task<> RemoteAmpLink::onHostSync(RemoteAmpHostSyncEvent, Emitter emitter)
{
    AmpUseCases &amp = m_inputs.amp;
    QPointer self(this);
    QCoro::Task<std::optional<AmpConnectData>> linking = amp.fetchConnectAmp();
    QCoro::Task<std::optional<AmpSelectData>> selecting = amp.fetchAmpSelectData();
    std::optional<AmpConnectData> link = co_await std::move(linking);
    const std::optional<AmpSelectData> select = co_await std::move(selecting);
    if (!self || emitter.isDone())
        co_return;
    const bool selected = select ? select->isAmpVolSelect : amp.readCachedAmpSelect();
    if (!isTbAmp(link)) {
        if (!isTbAmp(state().connectAmp)) {
            if (state().isAmpSelected != selected)
                emitter(state().copyWith({.isAmpSelected = selected}));
        } else {
            m_unreachableAmpIp.reset();
            emitter(freshState(selected));
        }
        co_return;
    }
    // An amplifier that did not answer the last load stays hidden here, and only the selection
    // follows. A link with another address passes this test and is shown.
    if (m_unreachableAmpIp == link->ip) {
        if (state().isAmpSelected != selected)
            emitter(state().copyWith({.isAmpSelected = selected}));
        co_return;
    }
    emitter(state().copyWith(
        {.connectAmp = link, .isAmpSelected = selected, .ampInput = resolvedAmpInput(*link)}));
    if (selected && !link->ip.isEmpty() && !emitter.isDone())
        co_await m_inputs.volume.syncVolume(emitter);
}

QCoro::Task<> RemoteAmpLink::onSyncMaxOutput(RemoteAmpSyncMaxOutputEvent, Emitter emitter)
{
    QPointer self(this);
    QCoro::Task<std::optional<AmpConnectData>> linking = m_inputs.amp.fetchConnectAmp();
    const std::optional<AmpConnectData> link = co_await std::move(linking);
    // The unreachable address is excluded because emitting connectAmp would show the hidden
    // amplifier again.
    if (!self || emitter.isDone() || !link || !link->isTbAmp() || m_unreachableAmpIp == link->ip)
        co_return;
    emitter(state().copyWith(
        {.connectAmp = link, .maxOutputIndex = AmpUseCases::readMaxOutputIndex(*link)}));
}

} // namespace orvia

#include "moc_remote_amp_link.cpp"
