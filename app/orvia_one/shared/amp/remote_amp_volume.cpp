/*
 * Turns volume events into what the screen shows at once and what the amplifier is told
 * afterwards. A set passes through a single sender with one waiting slot; a step on models other
 * than the TB290 is sent as a direction and checked by a delayed read-back, which comes in again
 * through the host as a sync event. The handlers read the host's shown state, and a coroutine that
 * goes on using members after a wait first tests whether the part or its emitter is still alive.
 */
#include "orvia_one/shared/amp/remote_amp_volume.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "usecases/amp_use_cases.h"
#include "usecases/amp_volume_scales.h"

#include <QPointer>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

RemoteAmpVolume::RemoteAmpVolume(Inputs inputs, QObject *parent) : QObject(parent), m_inputs(inputs)
{ }

RemoteAmpVolume::~RemoteAmpVolume() = default;

void RemoteAmpVolume::cancelTimers()
{
    m_stepResyncTimer.cancel();
}

// A value the user chose is marked before it is cached. A read-back is only cached, so it does not
// pass for the user's choice.
void RemoteAmpVolume::persistAmpUi(const QString &ip, const QString &model, int ui, bool byUser)
{
    if (byUser)
        m_inputs.amp.markUserAmpUiVolume(ui);
    m_inputs.amp.writeCachedAmpUiVolume(ip, model, ui);
}

void RemoteAmpVolume::onSetVolume(RemoteAmpSetVolumeEvent event, Emitter emitter)
{
    setVolume(event.volume, emitter);
}

void RemoteAmpVolume::setVolume(int volume, const Emitter &emitter)
{
    if (!state().connectAmp)
        return;
    // A copy, because the emit below replaces the state this record is read from.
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
void RemoteAmpVolume::enqueueAmpVolumePut(VolumeSend send)
{
    if (m_volumeSending) {
        // Sets of 10, 11, 12 and 13 in quick succession send 10, overwrite 11 and 12 here, and
        // send 13 once 10 is answered.
        m_waitingVolume = std::move(send);
        return;
    }
    // Raised before the sender starts, so that a set arriving during its first wait goes to the
    // slot and not to a second sender.
    m_volumeSending = true;
    detach(sendVolumes(std::move(send)), u"amp.setVolume"_s);
}

QCoro::Task<> RemoteAmpVolume::sendVolumes(VolumeSend first)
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
            // A failed set is logged and the loop goes on; otherwise the newer value in the slot
            // would stay unsent.
            Logging::caught(u"amp.setVolume"_s, error);
        }
        // The part may be destroyed during the wait, so no member is touched before this test.
        if (!self)
            co_return;
        next = std::exchange(m_waitingVolume, std::nullopt);
    }
    // Nothing suspends between finding the slot empty and this reset, so no set can land in the
    // slot with no sender left to take it.
    m_volumeSending = false;
}

// Neither marks, caches nor sends the value: a drag changes only what is shown until a set
// follows.
void RemoteAmpVolume::onPreviewVolume(RemoteAmpPreviewVolumeEvent event, Emitter emitter)
{
    if (!state().connectAmp)
        return;
    emitter(state().copyWith(
        {.ampUiVolume = amp_volume::clampAmpUi(state().connectAmp->model, event.volume)}));
}

void RemoteAmpVolume::onStepVolume(RemoteAmpStepVolumeEvent event, Emitter emitter)
{
    if (!state().connectAmp || event.step == 0)
        return;
    const AmpConnectData amp = *state().connectAmp;
    const int current = state().ampUiVolume;
    // Only the sign of the step counts: +5 at 40 gives 41, not 45.
    const int next = amp_volume::clampAmpUi(amp.model, current + (event.step > 0 ? 1 : -1));
    // At either end of the scale a step neither shows nor sends anything.
    if (next == current)
        return;
    // The TB290's steps are whole dB, which a set reaches exactly.
    if (amp.model == u"TB290"_s) {
        setVolume(next, emitter);
        return;
    }
    // The new value is shown before the amplifier has taken the step; the read-back corrects it if
    // the two differ.
    emitter(state().copyWith({.ampUiVolume = next}));
    persistAmpUi(amp.ip, amp.model, next, true);
    detach(sendStep(amp.ip, event.step > 0 ? 1 : 0), u"amp.volumeStep"_s);
}

// A step that was not taken arranges no read-back. For steps answered at 0, 200 and 400 ms the
// volume is read once, at about 900 ms.
QCoro::Task<> RemoteAmpVolume::sendStep(QString ip, int dir)
{
    QPointer self(this);
    QCoro::Task<bool> stepping = m_inputs.amp.setAmpVolumeStep(std::move(ip), dir);
    const bool taken = co_await std::move(stepping);
    if (!self || !taken || m_inputs.host.isHolderClosed())
        co_return;
    // Restarted by each step: a run of quick steps is read back once, after the last.
    m_stepResyncTimer = m_inputs.clock.singleShot(StepResync, this, [this] {
        // The holder may close during the delay. The read-back is requested through the host
        // because reading needs an emitter, and there is none here.
        if (!m_inputs.host.isHolderClosed())
            m_inputs.host.requestVolumeSync();
    });
}

QCoro::Task<> RemoteAmpVolume::onSyncVolume(RemoteAmpSyncVolumeEvent, Emitter emitter)
{
    return syncVolume(std::move(emitter));
}

QCoro::Task<> RemoteAmpVolume::syncVolume(Emitter emitter)
{
    if (!state().connectAmp)
        co_return;
    AmpUseCases &amp = m_inputs.amp;
    const AmpConnectData record = *state().connectAmp;
    QCoro::Task<std::optional<AmpAllData>> reading = amp.fetchAmpAll(record.ip, true);
    const std::optional<AmpAllData> all = co_await std::move(reading);
    // Tested before the state is read again: the holder may have closed while the amplifier was
    // answering.
    if (emitter.isDone())
        co_return;
    // An amplifier in standby tells nothing about its volume.
    if (!all || !all->volume || all->state != 1)
        co_return;
    // A limit missing from the reply is taken from the shown state, so the scale is still worked
    // out from the last known range.
    const std::optional<int> volMax = all->volmax ? narrowToInt(*all->volmax) : state().volMax;
    const std::optional<int> volMin = all->volmin ? narrowToInt(*all->volmin) : state().volMin;
    const int ui = amp_volume::calculateAmpUiVolume(narrowToInt(*all->volume).value_or(0),
        record.model, state().maxOutputIndex, volMax, volMin);
    // A reading to be ignored is dropped whole: mute and range stay as shown too.
    if (amp.shouldIgnoreServerAmpUiVolume(ui))
        co_return;
    // Power is on by the state test above, and a mute value other than 1 shows as not muted.
    emitter(state().copyWith({.ampUiVolume = ui,
        .isAmpMuted = all->mute == 1,
        .volMin = volMin,
        .volMax = volMax,
        .isAmpPowerOn = true}));
    persistAmpUi(record.ip, record.model, ui, false);
}

} // namespace orvia

#include "moc_remote_amp_volume.cpp"
