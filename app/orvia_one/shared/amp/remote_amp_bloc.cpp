#include "orvia_one/shared/amp/remote_amp_bloc.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "usecases/amp_interceptor.h"
#include "usecases/amp_volume_scales.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

// The link, the volume host and the loads; the user's commands are in remote_amp_commands.cpp.
namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isTbAmp(const std::optional<AmpConnectData> &amp)
{
    return amp && amp->isTbAmp();
}

} // namespace ORVIA_UNIT
} // namespace

using ORVIA_UNIT::isTbAmp;

RemoteAmpBloc::RemoteAmpBloc(Inputs inputs, QObject *parent)
    : Bloc(initialStateOf(inputs.amp), parent), m_inputs(std::move(inputs))
{
    on(&RemoteAmpBloc::onLoad);
    on(&RemoteAmpBloc::onHostSync);
    on(&RemoteAmpBloc::onEnsurePlaybackHost);
    on(&RemoteAmpBloc::onSelectOrviaVolume);
    on(&RemoteAmpBloc::onSelectAmpVolume);
    on(&RemoteAmpBloc::onSetVolume);
    on(&RemoteAmpBloc::onPreviewVolume);
    on(&RemoteAmpBloc::onStepVolume);
    on(&RemoteAmpBloc::onSyncVolume);
    on(&RemoteAmpBloc::onToggleMute);
    on(&RemoteAmpBloc::onTogglePower);
    on(&RemoteAmpBloc::onSetInput);
    on(&RemoteAmpBloc::onCheckPower);
    on(&RemoteAmpBloc::onSetMaxOutputIndex);
    on(&RemoteAmpBloc::onSyncMaxOutput);
}

RemoteAmpBloc::~RemoteAmpBloc()
{
    close();
}

void RemoteAmpBloc::close()
{
    m_stepResyncTimer.cancel();
    m_powerResyncFirst.cancel();
    m_powerResyncSecond.cancel();
    Bloc::close();
}

void RemoteAmpBloc::onStateChanged(const RemoteAmpState &previous)
{
    const RemoteAmpState &now = state();
    const auto ipOf
        = [](const RemoteAmpState &s) { return s.connectAmp ? s.connectAmp->ip : QString(); };
    if (previous.displayIsAmp() != now.displayIsAmp() || previous.isAmpPowerOn != now.isAmpPowerOn
        || previous.isAmpSelected != now.isAmpSelected || ipOf(previous) != ipOf(now))
        Q_EMIT targetChanged();
}

int RemoteAmpBloc::ampUiMax() const
{
    return amp_volume::ampUiMax(
        state().connectAmp ? std::optional(state().connectAmp->model) : std::nullopt);
}

bool RemoteAmpBloc::isAmpTb290() const
{
    return ampModel() == u"TB290"_s;
}

QString RemoteAmpBloc::ampLabel(int ui) const
{
    return amp_volume::formatAmpVolumeLabel(
        ui, state().connectAmp ? std::optional(state().connectAmp->model) : std::nullopt);
}

QString RemoteAmpBloc::ampModel() const
{
    return state().connectAmp ? state().connectAmp->model : QString();
}

QString RemoteAmpBloc::ampName() const
{
    return state().connectAmp ? state().connectAmp->name : QString();
}

QString RemoteAmpBloc::ampIp() const
{
    return state().connectAmp ? state().connectAmp->ip : QString();
}

// --- states ---

RemoteAmpState RemoteAmpBloc::initialStateOf(AmpInterceptor &amp)
{
    const std::optional<AmpConnectData> cached = amp.cachedConnectAmp();
    if (!isTbAmp(cached))
        return {};
    const bool power = amp.readCachedAmpPowerOn(cached->ip);
    RemoteAmpState initial;
    initial.connectAmp = cached;
    initial.isAmpConnectError = amp.cachedAmpConnectError();
    initial.isAmpSelected = amp.readCachedAmpSelect() && power;
    initial.ampUiVolume = amp.readCachedAmpUiVolume(cached->ip, cached->model).value_or(0);
    initial.maxOutputIndex = AmpInterceptor::readMaxOutputIndex(*cached);
    initial.isAmpPowerOn = power;
    initial.ampInput = resolvedAmpInputOf(amp, *cached);
    return initial;
}

RemoteAmpState RemoteAmpBloc::freshState(bool selected) const
{
    RemoteAmpState fresh;
    fresh.isAmpSelected = selected;
    return fresh;
}

std::optional<int> RemoteAmpBloc::resolvedAmpInput(const AmpConnectData &record) const
{
    return resolvedAmpInputOf(m_inputs.amp, record);
}

std::optional<int> RemoteAmpBloc::resolvedAmpInputOf(
    AmpInterceptor &amp, const AmpConnectData &record)
{
    const qint64 input
        = record.input >= 1 ? record.input : qint64(amp.readCachedAmpInput(record.ip).value_or(0));
    if (input <= 0)
        return std::nullopt;
    return narrowToInt(input - 1);
}

bool RemoteAmpBloc::isStale(const Emitter &emitter, quint64 generation) const
{
    // A done emitter also means the holder may be gone: it is asked first.
    return emitter.isDone() || m_loadGeneration != generation;
}

void RemoteAmpBloc::emitLinkBroken(const AmpConnectData &record, const Emitter &emitter)
{
    m_inputs.amp.writeCachedAmpPowerOn(record.ip, false);
    emitter(state().copyWith({.connectAmp = record,
        .isAmpConnectError = true,
        .isLoading = false,
        .isAmpPowerOn = false,
        .ampInput = resolvedAmpInput(record)}));
}

// --- load ---

QCoro::Task<> RemoteAmpBloc::onLoad(RemoteAmpLoadEvent, Emitter emitter)
{
    AmpInterceptor &amp = m_inputs.amp;
    const quint64 generation = ++m_loadGeneration;
    emitLoadStarted(emitter);

    QCoro::Task<std::optional<AmpConnectData>> linking = amp.fetchConnectAmp();
    QCoro::Task<std::optional<AmpSelectData>> selecting = amp.fetchAmpSelectData();
    const std::optional<AmpConnectData> link = co_await std::move(linking);
    const std::optional<AmpSelectData> select = co_await std::move(selecting);
    if (isStale(emitter, generation))
        co_return;
    const bool selected = select ? select->isAmpVolSelect : amp.readCachedAmpSelect();

    if (!isTbAmp(link)) {
        m_unreachableAmpIp.reset();
        emitter(freshState(selected));
        co_return;
    }
    const AmpConnectData record = *link;
    QCoro::Task<std::optional<bool>> checking = amp.checkAmpConnectError(record.ip);
    const std::optional<bool> broken = co_await std::move(checking);
    if (isStale(emitter, generation))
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

void RemoteAmpBloc::emitLoadStarted(const Emitter &emitter)
{
    AmpInterceptor &amp = m_inputs.amp;
    const std::optional<AmpConnectData> cached = amp.cachedConnectAmp();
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

QCoro::Task<> RemoteAmpBloc::loadSelectedAmp(
    AmpConnectData record, bool selected, quint64 generation, Emitter emitter)
{
    AmpInterceptor &amp = m_inputs.amp;
    QCoro::Task<std::optional<AmpAllData>> reading = amp.fetchAmpAll(record.ip);
    const std::optional<AmpAllData> all = co_await std::move(reading);
    if (isStale(emitter, generation))
        co_return;
    bool power = false;
    if (all && all->state) {
        power = *all->state == 1;
    } else {
        QCoro::Task<bool> asking = amp.isAmpPowerOn(record.ip);
        power = co_await std::move(asking);
        if (isStale(emitter, generation))
            co_return;
    }

    QCoro::Task<AmpPowerReconcileResult> reconciling
        = amp.reconcileAmpPowerStatus(record.ip, selected);
    const AmpPowerReconcileResult result = co_await std::move(reconciling);
    if (isStale(emitter, generation))
        co_return;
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
    const bool powerRead = (all && all->state) || result != AmpPowerReconcileResult::unchanged;
    emitLoaded(
        record, all, {.power = power, .selected = selected, .cachePower = powerRead}, emitter);
}

void RemoteAmpBloc::emitLoaded(const AmpConnectData &record, const std::optional<AmpAllData> &all,
    LoadedPower loaded, const Emitter &emitter)
{
    const bool power = loaded.power;
    AmpInterceptor &amp = m_inputs.amp;
    const std::optional<QString> model = record.model;
    const int maxOutputIndex = AmpInterceptor::readMaxOutputIndex(record);
    int ui = amp.readCachedAmpUiVolume(record.ip, record.model).value_or(state().ampUiVolume);
    const std::optional<int> volMax = all && all->volmax ? narrowToInt(*all->volmax) : std::nullopt;
    const std::optional<int> volMin = all && all->volmin ? narrowToInt(*all->volmin) : std::nullopt;
    bool tookServerVolume = false;
    if (all && all->volume) {
        const int server = amp_volume::calculateAmpUiVolume(
            narrowToInt(*all->volume).value_or(0), model, maxOutputIndex, volMax, volMin);
        if (!amp.shouldIgnoreServerAmpUiVolume(server) && power) {
            ui = server;
            tookServerVolume = true;
        }
    }

    qint64 input = 0;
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
    if (tookServerVolume)
        amp.writeCachedAmpUiVolume(record.ip, record.model, ui);
}

QCoro::Task<> RemoteAmpBloc::relinkByMac(AmpConnectData record)
{
    if (m_relinkInFlight || !m_inputs.discovery)
        co_return;
    const std::chrono::milliseconds now = m_inputs.clock.monotonicNow();
    if (m_lastRelinkIp == record.ip && m_lastRelinkAt && now - *m_lastRelinkAt < RelinkThrottle)
        co_return;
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
    if (found && !isClosed()) {
        Logging::d(u"[amp] relinked by mac "_s + record.ip + u" -> "_s + found->ip);
        add(RemoteAmpLoadEvent{});
    }
}

// --- host sync and the volume host ---

QCoro::Task<> RemoteAmpBloc::onHostSync(RemoteAmpHostSyncEvent, Emitter emitter)
{
    AmpInterceptor &amp = m_inputs.amp;
    QCoro::Task<std::optional<AmpConnectData>> linking = amp.fetchConnectAmp();
    QCoro::Task<std::optional<AmpSelectData>> selecting = amp.fetchAmpSelectData();
    std::optional<AmpConnectData> link = co_await std::move(linking);
    const std::optional<AmpSelectData> select = co_await std::move(selecting);
    if (emitter.isDone())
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
    if (m_unreachableAmpIp == link->ip) {
        if (state().isAmpSelected != selected)
            emitter(state().copyWith({.isAmpSelected = selected}));
        co_return;
    }
    emitter(state().copyWith(
        {.connectAmp = link, .isAmpSelected = selected, .ampInput = resolvedAmpInput(*link)}));
    if (selected && !link->ip.isEmpty() && !emitter.isDone())
        co_await syncVolume(emitter);
}

QCoro::Task<> RemoteAmpBloc::onEnsurePlaybackHost(
    RemoteAmpEnsurePlaybackHostEvent event, Emitter emitter)
{
    bool answer = false;
    try {
        QCoro::Task<bool> ensuring = ensureHost(event.refreshSelect, emitter);
        answer = co_await std::move(ensuring);
    } catch (const std::exception &error) {
        Logging::caught(u"amp.ensurePlaybackHost"_s, error);
        answer = false;
    }
    event.completer.safeComplete(answer);
}

QCoro::Task<bool> RemoteAmpBloc::ensureHost(bool refreshSelect, Emitter emitter)
{
    AmpInterceptor &amp = m_inputs.amp;
    if (amp.isOrviaSleeping())
        co_return true;
    bool power = state().isAmpPowerOn;
    std::optional<AmpSelectData> fetched;
    const bool hasTbAmp = isTbAmp(state().connectAmp);
    const QString ip = hasTbAmp ? state().connectAmp->ip : QString();
    if (!refreshSelect) {
        if (hasTbAmp && !state().isAmpSelected) {
            QCoro::Task<bool> asking = amp.isAmpPowerOn(ip);
            power = co_await std::move(asking);
        }
    } else {
        QCoro::Task<std::optional<AmpSelectData>> selecting = amp.fetchAmpSelectData();
        if (hasTbAmp) {
            QCoro::Task<bool> asking = amp.isAmpPowerOn(ip);
            fetched = co_await std::move(selecting);
            power = co_await std::move(asking);
        } else {
            fetched = co_await std::move(selecting);
        }
    }
    if (emitter.isDone())
        co_return false;

    const bool cachedSelect = amp.readCachedAmpSelect();
    const bool selected = refreshSelect ? (fetched ? fetched->isAmpVolSelect : cachedSelect)
                                        : state().isAmpSelected;
    const bool wasShowingAmp = state().displayIsAmp();
    if (!isTbAmp(state().connectAmp)) {
        if (state().isAmpSelected != selected)
            emitter(state().copyWith({.isAmpSelected = selected}));
    } else if (selected) {
        co_await reconcile(true, emitter);
    } else if (!state().isAmpSelected && state().isAmpPowerOn == power) {
        // Nothing changed.
    } else if (!power || state().isAmpPowerOn || !cachedSelect) {
        emitter(state().copyWith({.isAmpSelected = false, .isAmpPowerOn = power}));
    } else {
        co_await reconcile(false, emitter);
        if (!emitter.isDone() && !state().isAmpSelected && state().isAmpPowerOn != power)
            emitter(state().copyWith({.isAmpSelected = false, .isAmpPowerOn = power}));
    }
    if (emitter.isDone())
        co_return false;

    const bool showsAmp = state().displayIsAmp();
    if (!wasShowingAmp && showsAmp)
        co_await syncVolume(emitter);
    else if (wasShowingAmp && !showsAmp && m_inputs.refreshStreamerVolume)
        m_inputs.refreshStreamerVolume();
    co_return true;
}

QCoro::Task<> RemoteAmpBloc::reconcile(bool selection, Emitter emitter)
{
    AmpInterceptor &amp = m_inputs.amp;
    if (!isTbAmp(state().connectAmp)) {
        if (state().isAmpSelected != selection)
            emitter(state().copyWith({.isAmpSelected = selection}));
        co_return;
    }
    const QString ip = state().connectAmp->ip;
    QCoro::Task<AmpPowerReconcileResult> reconciling = amp.reconcileAmpPowerStatus(ip, selection);
    const AmpPowerReconcileResult result = co_await std::move(reconciling);
    if (emitter.isDone())
        co_return;
    switch (result) {
    case AmpPowerReconcileResult::unchanged:
        if (state().isAmpSelected != selection)
            emitter(state().copyWith({.isAmpSelected = selection}));
        co_return;
    case AmpPowerReconcileResult::switchedToSet:
        amp.writeCachedAmpPowerOn(ip, false);
        emitter(state().copyWith({.isAmpSelected = false, .isAmpPowerOn = false}));
        co_return;
    case AmpPowerReconcileResult::connectError:
        amp.writeCachedAmpPowerOn(ip, false);
        emitter(state().copyWith(
            {.isAmpConnectError = true, .isAmpSelected = false, .isAmpPowerOn = false}));
        co_return;
    case AmpPowerReconcileResult::poweredOn: {
        const bool alreadyShown = state().displayIsAmp() && selection;
        amp.writeCachedAmpPowerOn(ip, true);
        if (alreadyShown)
            co_return;
        emitter(state().copyWith(
            {.isAmpConnectError = false, .isAmpSelected = selection, .isAmpPowerOn = true}));
        co_await syncVolume(emitter);
        co_return;
    }
    case AmpPowerReconcileResult::restoredToAmp: {
        const bool wasHidden = !state().displayIsAmp();
        amp.writeCachedAmpPowerOn(ip, true);
        emitter(state().copyWith({.isAmpSelected = true, .isAmpPowerOn = true}));
        if (wasHidden)
            co_await syncVolume(emitter);
        co_return;
    }
    }
}

QCoro::Task<> RemoteAmpBloc::onSelectAmpVolume(RemoteAmpSelectAmpVolumeEvent event, Emitter emitter)
{
    if (!state().connectAmp) {
        event.completer.safeComplete(false);
        co_return;
    }
    AmpInterceptor &amp = m_inputs.amp;
    QCoro::Task<bool> asking = amp.isAmpPowerOn(state().connectAmp->ip);
    const bool on = co_await std::move(asking);
    if (emitter.isDone() || !on) {
        event.completer.safeComplete(false);
        co_return;
    }
    QCoro::Task<std::optional<AmpSelectData>> selecting = amp.setAmpSelect(true);
    const std::optional<AmpSelectData> selection = co_await std::move(selecting);
    const bool taken = selection.has_value();
    if (taken && !emitter.isDone()) {
        emitter(state().copyWith({.isAmpSelected = true, .isAmpPowerOn = true}));
        if (!isClosed())
            add(RemoteAmpSyncVolumeEvent{});
    }
    event.completer.safeComplete(taken);
}

QCoro::Task<> RemoteAmpBloc::onSelectOrviaVolume(
    RemoteAmpSelectOrviaVolumeEvent event, Emitter emitter)
{
    if (!isTbAmp(state().connectAmp)) {
        event.completer.safeComplete(false);
        co_return;
    }
    QCoro::Task<std::optional<AmpSelectData>> selecting = m_inputs.amp.setAmpSelect(false);
    const std::optional<AmpSelectData> selection = co_await std::move(selecting);
    const bool taken = selection.has_value();
    if (taken && !emitter.isDone()) {
        emitter(state().copyWith({.isAmpSelected = false}));
        if (m_inputs.refreshStreamerVolume)
            m_inputs.refreshStreamerVolume();
    }
    event.completer.safeComplete(taken);
}

// --- the ways in ---

void RemoteAmpBloc::blocToLoadAmp()
{
    add(RemoteAmpLoadEvent{});
}

void RemoteAmpBloc::blocToToggleAmpMute()
{
    add(RemoteAmpToggleMuteEvent{});
}

void RemoteAmpBloc::blocToSetAmpVolume(int volume)
{
    add(RemoteAmpSetVolumeEvent{.volume = volume});
}

void RemoteAmpBloc::blocToPreviewAmpVolume(int volume)
{
    add(RemoteAmpPreviewVolumeEvent{.volume = volume});
}

void RemoteAmpBloc::blocToStepAmpVolume(int step)
{
    add(RemoteAmpStepVolumeEvent{.step = step});
}

void RemoteAmpBloc::blocToSetMaxOutputIndex(int index)
{
    add(RemoteAmpSetMaxOutputIndexEvent{.index = index});
}

void RemoteAmpBloc::blocToSyncMaxOutput()
{
    add(RemoteAmpSyncMaxOutputEvent{});
}

namespace {
namespace ORVIA_UNIT {

// Answers `value` for an event the closed holder dropped, so no caller waits for ever.
template<typename T>
QCoro::Task<T> answered(Completer<T> reply, bool closed, T value)
{
    if (closed)
        reply.safeComplete(value);
    return reply.future();
}

QCoro::Task<int> powerToggleForQml(QCoro::Task<AmpPowerToggleResult> toggling)
{
    const AmpPowerToggleResult result = co_await std::move(toggling);
    switch (result) {
    case AmpPowerToggleResult::success:
        co_return int(RemoteAmpBloc::PowerToggle::Success);
    case AmpPowerToggleResult::blockedLowPowerMode:
        co_return int(RemoteAmpBloc::PowerToggle::BlockedLowPowerMode);
    case AmpPowerToggleResult::failed:
        break;
    }
    co_return int(RemoteAmpBloc::PowerToggle::Failed);
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<bool> RemoteAmpBloc::checkAmpPower()
{
    Completer<bool> reply;
    add(RemoteAmpCheckPowerEvent{.completer = reply});
    return ORVIA_UNIT::answered(reply, isClosed(), false);
}

QCoro::Task<bool> RemoteAmpBloc::setAmpInput(int input)
{
    Completer<bool> reply;
    add(RemoteAmpSetInputEvent{.input = input, .completer = reply});
    return ORVIA_UNIT::answered(reply, isClosed(), false);
}

QCoro::Task<AmpPowerToggleResult> RemoteAmpBloc::toggleAmpPower()
{
    Completer<AmpPowerToggleResult> reply;
    add(RemoteAmpTogglePowerEvent{.completer = reply});
    return ORVIA_UNIT::answered(reply, isClosed(), AmpPowerToggleResult::failed);
}

QCoro::Task<bool> RemoteAmpBloc::selectAmpVolume()
{
    Completer<bool> reply;
    add(RemoteAmpSelectAmpVolumeEvent{.completer = reply});
    return ORVIA_UNIT::answered(reply, isClosed(), false);
}

QCoro::Task<bool> RemoteAmpBloc::selectOrviaVolume()
{
    Completer<bool> reply;
    add(RemoteAmpSelectOrviaVolumeEvent{.completer = reply});
    return ORVIA_UNIT::answered(reply, isClosed(), false);
}

void RemoteAmpBloc::hostSync()
{
    add(RemoteAmpHostSyncEvent{});
}

QCoro::Task<bool> RemoteAmpBloc::ensurePlaybackHost(bool refreshSelect)
{
    Completer<bool> reply;
    add(RemoteAmpEnsurePlaybackHostEvent{.completer = reply, .refreshSelect = refreshSelect});
    return ORVIA_UNIT::answered(reply, isClosed(), false);
}

QCoro::QmlTask RemoteAmpBloc::blocToCheckAmpPower()
{
    return checkAmpPower();
}

QCoro::QmlTask RemoteAmpBloc::blocToSetAmpInput(int input)
{
    return setAmpInput(input);
}

QCoro::QmlTask RemoteAmpBloc::blocToToggleAmpPower()
{
    return ORVIA_UNIT::powerToggleForQml(toggleAmpPower());
}

QCoro::QmlTask RemoteAmpBloc::blocToSelectAmpVolume()
{
    return selectAmpVolume();
}

QCoro::QmlTask RemoteAmpBloc::blocToSelectOrviaVolume()
{
    return selectOrviaVolume();
}

} // namespace orvia

#include "moc_remote_amp_bloc.cpp"
