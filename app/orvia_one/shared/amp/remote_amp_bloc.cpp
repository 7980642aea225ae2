/*
 * Keeps track of whether the amplifier or the streamer is the volume host, and turns outside calls
 * into events of the holder. The constructor builds the volume and link parts and connects their
 * handlers and its own. A call that wants an answer sends a Completer along with its event and
 * awaits its future. The handlers ask AmpUseCases, emit a changed copy of the state, then
 * complete. Since they interleave at their waits, each tests its emitter after a wait before it
 * emits.
 */
#include "orvia_one/shared/amp/remote_amp_bloc.h"

#include "core/logging.h"
#include "orvia_one/shared/amp/remote_amp_link.h"
#include "orvia_one/shared/amp/remote_amp_volume.h"
#include "usecases/amp_use_cases.h"
#include "usecases/amp_volume_scales.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

// The volume host and the ways in; the user's commands are in remote_amp_commands.cpp, the link
// and its loads in RemoteAmpLink, the volume sends in RemoteAmpVolume.
namespace orvia {

// The base is initialised before m_inputs, so initialStateOf reads inputs.amp before inputs is
// moved from.
RemoteAmpBloc::RemoteAmpBloc(Inputs inputs, QObject *parent)
    : Bloc(RemoteAmpLink::initialStateOf(inputs.amp), parent), m_inputs(std::move(inputs))
{
    // RemoteAmpHost is a private base, so this conversion compiles only inside the class. The
    // parts get that narrow interface, not the whole holder.
    RemoteAmpHost &host = *this;
    m_volume = std::make_unique<RemoteAmpVolume>(
        RemoteAmpVolume::Inputs{.host = host, .amp = m_inputs.amp, .clock = m_inputs.clock});
    // The link takes the volume part by reference, so the volume has to be built first. The
    // members are destroyed in reverse order, which lets the link go before the volume it refers
    // to.
    m_link = std::make_unique<RemoteAmpLink>(RemoteAmpLink::Inputs{.host = host,
        .amp = m_inputs.amp,
        .clock = m_inputs.clock,
        .volume = *m_volume,
        .discovery = m_inputs.discovery});

    RemoteAmpLink &link = *m_link;
    onPart(link, &RemoteAmpLink::onLoad);
    onPart(link, &RemoteAmpLink::onHostSync);
    on(&RemoteAmpBloc::onEnsurePlaybackHost);
    on(&RemoteAmpBloc::onSelectOrviaVolume);
    on(&RemoteAmpBloc::onSelectAmpVolume);
    RemoteAmpVolume &volume = *m_volume;
    onPart(volume, &RemoteAmpVolume::onSetVolume);
    onPart(volume, &RemoteAmpVolume::onPreviewVolume);
    onPart(volume, &RemoteAmpVolume::onStepVolume);
    onPart(volume, &RemoteAmpVolume::onSyncVolume);
    on(&RemoteAmpBloc::onToggleMute);
    on(&RemoteAmpBloc::onTogglePower);
    on(&RemoteAmpBloc::onSetInput);
    on(&RemoteAmpBloc::onCheckPower);
    on(&RemoteAmpBloc::onSetMaxOutputIndex);
    onPart(link, &RemoteAmpLink::onSyncMaxOutput);
}

RemoteAmpBloc::~RemoteAmpBloc()
{
    // Runs here because m_volume and the timer handles still exist in the destructor body; by the
    // time the base is destroyed they are gone. A holder closed earlier passes through close() a
    // second time.
    close();
}

void RemoteAmpBloc::close()
{
    // The timers stop before the base closes, so that none of them raises a read-back on a holder
    // that is already closed.
    m_volume->cancelTimers();
    m_powerResyncFirst.cancel();
    m_powerResyncSecond.cancel();
    Bloc::close();
}

// Compares just the four values that make up the target. A volume going from 20 to 21, a mute or
// an input change leaves them equal and raises no signal, so a drag is not ended by the volume it
// sets itself.
void RemoteAmpBloc::onStateChanged(const RemoteAmpState &previous)
{
    const RemoteAmpState &now = state();
    // No link and a link with an empty address compare as equal here.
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

// False without a link too, since ampModel() is empty then.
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

// Raised by the link part once a search by MAC has found the amplifier. As an event it runs like a
// load asked for from outside, with an emitter of its own.
void RemoteAmpBloc::requestLoad()
{
    add(RemoteAmpLoadEvent{});
}

void RemoteAmpBloc::requestVolumeSync()
{
    add(RemoteAmpSyncVolumeEvent{});
}

// --- the volume host ---

QCoro::Task<> RemoteAmpBloc::onEnsurePlaybackHost(
    RemoteAmpEnsurePlaybackHostEvent event, Emitter emitter)
{
    bool answer = false;
    try {
        QCoro::Task<bool> ensuring = ensureHost(event.refreshSelect, emitter);
        answer = co_await std::move(ensuring);
    } catch (const std::exception &error) {
        // Without this catch a throw would skip the completer below, and whoever awaits
        // ensurePlaybackHost would wait for ever.
        Logging::caught(u"amp.ensurePlaybackHost"_s, error);
        answer = false;
    }
    event.completer.safeComplete(answer);
}

// Brings selection and power up to date, then has the volume read if the shown target changed.
// True means that the check ran to its end, or that the streamer sleeps and nothing was asked; it
// does not mean that the amplifier is the host. False means that the emitter was done after a
// wait.
QCoro::Task<bool> RemoteAmpBloc::ensureHost(bool refreshSelect, Emitter emitter)
{
    AmpUseCases &amp = m_inputs.amp;
    if (amp.isOrviaSleeping())
        co_return true;
    bool power = state().isAmpPowerOn;
    std::optional<AmpSelectData> fetched;
    // Link and address are taken before the waits because the power question concerns this
    // amplifier. The state can change meanwhile, so the branches further down test the link again.
    const bool hasTbAmp = isTbAmp(state().connectAmp);
    const QString ip = hasTbAmp ? state().connectAmp->ip : QString();
    if (!refreshSelect) {
        // An amplifier already shown as selected is not asked here, as reconcile() settles its
        // power below.
        if (hasTbAmp && !state().isAmpSelected) {
            QCoro::Task<bool> asking = amp.isAmpPowerOn(ip);
            power = co_await std::move(asking);
        }
    } else {
        // A QCoro task starts when it is called, so with an amplifier both requests are under way
        // before the first await, and the wait is that of the slower one.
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
    // With a refresh the streamer's answer counts, or the cached selection if none came. Without
    // one the state is read after the wait, so a selection changed meanwhile is respected.
    const bool selected = refreshSelect ? (fetched ? fetched->isAmpVolSelect : cachedSelect)
                                        : state().isAmpSelected;
    // Taken before anything is emitted; the comparison at the end needs the target as it was.
    const bool wasShowingAmp = state().displayIsAmp();
    if (!isTbAmp(state().connectAmp)) {
        if (state().isAmpSelected != selected)
            emitter(state().copyWith({.isAmpSelected = selected}));
    } else if (selected) {
        co_await reconcile(true, emitter);
    } else if (!state().isAmpSelected && state().isAmpPowerOn == power) {
        // Nothing changed.
    } else if (!power || state().isAmpPowerOn || !cachedSelect) {
        // Plain case: the amplifier is off, was already shown on, or is not remembered as the
        // host. Nothing can be restored, so both values are taken over directly.
        emitter(state().copyWith({.isAmpSelected = false, .isAmpPowerOn = power}));
    } else {
        // The amplifier has come on while shown off, and the cache still names it as the host. For
        // example, shown off and unselected, answering on, cached selection true: reconcile() may
        // answer restoredToAmp and select it again.
        co_await reconcile(false, emitter);
        if (!emitter.isDone() && !state().isAmpSelected && state().isAmpPowerOn != power)
            emitter(state().copyWith({.isAmpSelected = false, .isAmpPowerOn = power}));
    }
    if (emitter.isDone())
        co_return false;

    // A change of target decides who is read: the amplifier's volume when it has just appeared,
    // the streamer's when the amplifier has just gone. With the same target as before, neither is
    // read here.
    const bool showsAmp = state().displayIsAmp();
    if (!wasShowingAmp && showsAmp)
        co_await m_volume->syncVolume(emitter);
    else if (wasShowingAmp && !showsAmp && m_inputs.refreshStreamerVolume)
        m_inputs.refreshStreamerVolume();
    co_return true;
}

// `selection` is the wanted host, but the result can overrule it: switchedToSet and connectError
// end unselected even when true was asked for, and restoredToAmp ends selected even when false
// was.
QCoro::Task<> RemoteAmpBloc::reconcile(bool selection, Emitter emitter)
{
    AmpUseCases &amp = m_inputs.amp;
    if (!isTbAmp(state().connectAmp)) {
        if (state().isAmpSelected != selection)
            emitter(state().copyWith({.isAmpSelected = selection}));
        co_return;
    }
    // Copied before the wait, so that the cache writes below concern the amplifier that was asked,
    // even if the link has changed since.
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
        // An amplifier already shown as the host only has its cached power renewed; its volume is
        // not read again. With `selection` false the state still has to be emitted, to deselect
        // it.
        const bool alreadyShown = state().displayIsAmp() && selection;
        amp.writeCachedAmpPowerOn(ip, true);
        if (alreadyShown)
            co_return;
        emitter(state().copyWith(
            {.isAmpConnectError = false, .isAmpSelected = selection, .isAmpPowerOn = true}));
        co_await m_volume->syncVolume(emitter);
        co_return;
    }
    case AmpPowerReconcileResult::restoredToAmp: {
        // Has to be read before the emission, which changes what displayIsAmp() answers.
        const bool wasHidden = !state().displayIsAmp();
        amp.writeCachedAmpPowerOn(ip, true);
        emitter(state().copyWith({.isAmpSelected = true, .isAmpPowerOn = true}));
        if (wasHidden)
            co_await m_volume->syncVolume(emitter);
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
    AmpUseCases &amp = m_inputs.amp;
    // Power is asked first, so an amplifier that is not on never becomes the host through this
    // command.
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
        // The read-back is an event of its own, so the caller gets its answer without waiting for
        // the volume.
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
        // Calling an empty std::function throws, hence the test.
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

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<bool> RemoteAmpBloc::checkAmpPower()
{
    // Copies of a Completer share one reply: the event carries one copy and the caller awaits the
    // other. isClosed() is read after add(), so a dropped event is answered at once.
    Completer<bool> reply;
    add(RemoteAmpCheckPowerEvent{.completer = reply});
    return ORVIA_UNIT::answered(reply, isClosed(), false);
}

// `input` counts from one, unlike the ampInput property, which counts from zero.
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

} // namespace orvia

#include "moc_remote_amp_bloc.cpp"
