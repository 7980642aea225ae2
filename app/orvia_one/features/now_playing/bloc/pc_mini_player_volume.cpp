/*
 * Turns mini-player gestures into volume and mute commands and supplies the values the button and
 * pop-up bind to. A volume gesture picks its target with isAmp(): the amplifier's go to
 * RemoteAmpBloc, the streamer's pass guard() and then sendVolume() into PlayerBloc. Two optional
 * values override the reported volume meanwhile: m_dragValue while the slider is dragged,
 * m_wheelVolume between a notch and its trailing flush. The view reads its values again on
 * changed(), so a path that alters what is shown has to emit it.
 */
#include "orvia_one/features/now_playing/bloc/pc_mini_player_volume.h"

#include "core/detach.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "usecases/remote_control_use_cases.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A free coroutine taking the pointer by value, so its frame holds its own copy; a coroutine
// lambda would read its capture from a closure that may be gone by the time the answer arrives.
QCoro::Task<bool> sendRemoteBarMute(RemoteControlUseCases *remote)
{
    QCoro::Task<ResultValue<bool>> sending = remote->mute();
    const ResultValue<bool> result = co_await std::move(sending);
    // An answer without data counts as not taken.
    co_return !result.error && result.data.value_or(false);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::function<QCoro::Task<bool>()> remoteBarMute(RemoteControlUseCases &remote)
{
    return [remote = &remote] { return sendRemoteBarMute(remote); };
}

PcMiniPlayerVolumeController::PcMiniPlayerVolumeController(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    connect(
        &m_inputs.player, &PlayerBloc::volumeChanged, this, &PcMiniPlayerVolumeController::changed);
    if (m_inputs.events) {
        m_showSubscription = m_inputs.events->subscribe<FooterShowVolumeEvent>(
            [this](const FooterShowVolumeEvent &) { showPopup(); });
        // Back in the foreground the streamer's volume may have moved meanwhile (its own
        // remote, another app); one controller serves every bar, so it reads it once.
        m_resumeSubscription = m_inputs.events->subscribe<AppResumedEvent>(
            this, [this](const AppResumedEvent &) { refresh(); });
    }
    if (m_inputs.amp) {
        connect(
            m_inputs.amp, &BlocBase::stateChanged, this, &PcMiniPlayerVolumeController::changed);
        // A drag meant for the old target ends with it.
        connect(m_inputs.amp, &RemoteAmpBloc::targetChanged, this, [this] {
            m_dragValue.reset();
            m_dragThrottle.reset();
            m_ampCommitThrottle.reset();
        });
    }
}

PcMiniPlayerVolumeController::~PcMiniPlayerVolumeController()
{
    // The trailing timer will not deliver this value once the controller is gone, so it goes out
    // here, which is one reason the player has to outlive the controller.
    if (m_wheelVolume)
        m_inputs.player.add(PlayerVolumeEvent{.value = *m_wheelVolume});
}

int PcMiniPlayerVolumeController::volume() const
{
    return std::clamp(m_inputs.player.volume(), 0, MaxVolume);
}

bool PcMiniPlayerVolumeController::isAmp() const
{
    return m_inputs.amp && m_inputs.amp->displayIsAmp();
}

bool PcMiniPlayerVolumeController::guard()
{
    return m_inputs.volumeKeys.guardDeviceVolumeTouch(isAmp());
}

int PcMiniPlayerVolumeController::wheelTop() const
{
    // A maximum below 1 is treated as not known: 0 gives 99, while 60 stops the wheel at 60.
    const int top = m_inputs.volumeKeys.maxVolume();
    return top >= 1 ? top : MaxVolume;
}

void PcMiniPlayerVolumeController::refresh()
{
    if (!isAmp())
        detach(m_inputs.volumeKeys.refreshVolumeMeta(true), u"miniPlayer.volume"_s);
}

bool PcMiniPlayerVolumeController::isMuted() const
{
    if (isAmp())
        return m_inputs.amp->isAmpMuted();
    return m_inputs.player.isMuted();
}

QString PcMiniPlayerVolumeController::icon() const
{
    return isMuted() ? u"assets/images/png/remote_mute.png"_s
                     : u"assets/images/png/play_sound_ico.png"_s;
}

QString PcMiniPlayerVolumeController::label() const
{
    if (isAmp())
        return m_inputs.amp->ampVolumeLabel();
    return QString::number(m_wheelVolume.value_or(volume()));
}

qreal PcMiniPlayerVolumeController::popupMaximum() const
{
    return isAmp() ? m_inputs.amp->ampUiMax() : MaxVolume;
}

qreal PcMiniPlayerVolumeController::popupValue() const
{
    const int held = isAmp() ? m_inputs.amp->ampUiVolume() : m_wheelVolume.value_or(volume());
    // The dragged value wins over the held one and keeps its fraction, so the slider does not jump
    // under the pointer; popupLabel() rounds it, 37.6 reading as 38.
    return std::clamp(m_dragValue.value_or(qreal(held)), 0.0, popupMaximum());
}

QString PcMiniPlayerVolumeController::popupLabel() const
{
    const int shown = int(std::lround(popupValue()));
    return isAmp() ? m_inputs.amp->ampLabel(shown) : QString::number(shown);
}

QString PcMiniPlayerVolumeController::muteIcon() const
{
    return isMuted() ? u"assets/images/png/remote_mute_on.png"_s
                     : u"assets/images/png/remote_mute_off.png"_s;
}

void PcMiniPlayerVolumeController::toggleMute()
{
    if (isAmp()) {
        m_inputs.amp->blocToToggleAmpMute();
        return;
    }
    if (m_inputs.sendMute)
        detach(sendMute(), u"miniPlayer.mute"_s);
}

QCoro::Task<> PcMiniPlayerVolumeController::sendMute()
{
    // The controller can be destroyed while the command is awaited, so the guarded pointer is
    // checked before a member is touched again.
    QPointer self(this);
    QCoro::Task<bool> sending = m_inputs.sendMute();
    const bool taken = co_await std::move(sending);
    // A refused command leaves the flag as the streamer has it.
    if (self && taken)
        m_inputs.player.add(PlayerMuteToggleEvent{});
}

void PcMiniPlayerVolumeController::togglePopup()
{
    m_popupOpen = !m_popupOpen;
    if (m_popupOpen)
        scheduleHide();
    else
        m_hideTimer.cancel();
    Q_EMIT changed();
}

void PcMiniPlayerVolumeController::showPopup()
{
    if (!m_popupOpen) {
        m_popupOpen = true;
        Q_EMIT changed();
    }
    scheduleHide();
}

void PcMiniPlayerVolumeController::closePopup()
{
    m_hideTimer.cancel();
    if (!m_popupOpen)
        return;
    m_popupOpen = false;
    Q_EMIT changed();
}

void PcMiniPlayerVolumeController::hoverPanel(bool inside)
{
    if (inside)
        m_hideTimer.cancel();
    else if (m_popupOpen)
        scheduleHide();
}

void PcMiniPlayerVolumeController::scheduleHide()
{
    m_hideTimer = m_inputs.clock.singleShot(HideDelay, this, [this] { closePopup(); });
}

void PcMiniPlayerVolumeController::sendVolume(int value, bool sendToDevice)
{
    // Applied locally in both cases, so the bar follows at once; with sendToDevice false the
    // streamer hears of the volume from a later send.
    m_inputs.player.add(PlayerVolumeEvent{.value = value,
        .reply = PlayerReply{},
        .applyLocally = true,
        .sendToDevice = sendToDevice});
}

void PcMiniPlayerVolumeController::step(int direction)
{
    if (isAmp()) {
        m_inputs.amp->blocToStepAmpVolume(direction > 0 ? 1 : -1);
        return;
    }
    if (!guard())
        return;
    // At an end of the range the clamp gives the current volume back, 99 + 1 being 99 again, and
    // nothing is sent.
    const int next = std::clamp(volume() + (direction > 0 ? 1 : -1), 0, MaxVolume);
    if (next != volume())
        sendVolume(next, true);
}

void PcMiniPlayerVolumeController::pressStep(int direction)
{
    // Set before the press because the hold's callback reads the direction from this member when
    // it fires.
    m_heldDirection = direction > 0 ? 1 : -1;
    m_stepHold.press();
}

void PcMiniPlayerVolumeController::releaseStep()
{
    m_stepHold.release();
}

void PcMiniPlayerVolumeController::cancelStep()
{
    m_stepHold.cancel();
}

// Discards a waiting wheel value without sending it; otherwise the trailing flush would send it
// after the drag's newer volume and pull the streamer back.
void PcMiniPlayerVolumeController::dropWheelVolume()
{
    m_wheelVolume.reset();
    m_wheelTimer.cancel();
}

void PcMiniPlayerVolumeController::dragVolume(qreal value)
{
    const int rounded = int(std::lround(value));
    if (isAmp()) {
        dropWheelVolume();
        m_dragValue = value;
        m_inputs.amp->blocToPreviewAmpVolume(rounded);
        Q_EMIT changed();
        return;
    }
    if (!guard())
        return;
    dropWheelVolume();
    m_dragValue = value;
    // The throttle limits what is sent, not what is shown: changed() follows for a held-back value
    // too.
    if (m_dragThrottle.passDrag(rounded, m_inputs.clock.monotonicNow()))
        sendVolume(rounded, true);
    Q_EMIT changed();
}

void PcMiniPlayerVolumeController::endVolume(qreal value)
{
    const int rounded = int(std::lround(value));
    if (isAmp()) {
        m_dragValue.reset();
        if (m_ampCommitThrottle.passCommit(rounded, m_inputs.clock.monotonicNow()))
            m_inputs.amp->blocToSetAmpVolume(rounded);
        Q_EMIT changed();
        return;
    }
    // When the guard refuses, only a drag already on show needs changed(), so that the slider
    // falls back to the held volume.
    const bool hadDrag = m_dragValue.has_value();
    m_dragValue.reset();
    if (!guard()) {
        if (hadDrag)
            Q_EMIT changed();
        return;
    }
    if (m_dragThrottle.passCommit(rounded, m_inputs.clock.monotonicNow()))
        sendVolume(rounded, true);
    Q_EMIT changed();
}

void PcMiniPlayerVolumeController::wheel(qreal deltaY)
{
    const Ms now = m_inputs.clock.monotonicNow();
    // Measured from the last notch taken, not the last one received: with notches at 0, 30 and 60
    // ms the second is dropped and the third is taken.
    if (m_lastWheelAt && now - *m_lastWheelAt < WheelGap)
        return;
    m_lastWheelAt = now;
    if (m_popupOpen)
        scheduleHide();
    const int direction = deltaY > 0 ? -1 : 1;
    if (isAmp()) {
        m_inputs.amp->blocToStepAmpVolume(direction);
        return;
    }
    if (m_inputs.volumeKeys.volumeNotSupported() == 1) {
        m_inputs.volumeKeys.toast(u"str_volume_not_supported"_s);
        return;
    }
    if (!guard())
        return;
    if (isMuted())
        m_inputs.player.add(PlayerMuteToggleEvent{});
    // Counting on from the waiting value lets quick notches add up (40, 41, 42) even before the
    // player's volume has followed.
    const int base = m_wheelVolume.value_or(volume());
    const int top = wheelTop();
    const int next = std::clamp(base + direction, 0, top);
    if (next == base) {
        // Only a turn upwards at the top is told; a turn down at 0 ends silently.
        if (direction > 0 && base >= top)
            m_inputs.volumeKeys.toast(u"max_vol_check"_s);
        return;
    }
    m_wheelVolume = next;
    // With first notches at 0, 60 and 120 ms, the first and third reach the streamer and the
    // second shows locally only; the trailing flush then sends the third's value at 270 ms.
    if (!m_lastFlushAt || now - *m_lastFlushAt >= WheelFlushInterval) {
        m_lastFlushAt = now;
        sendVolume(next, true);
    } else {
        sendVolume(next, false);
    }
    m_wheelTimer = m_inputs.clock.singleShot(
        WheelTrailingDelay, this, [this] { flushWaitingWheelVolume(); });
    Q_EMIT changed();
}

void PcMiniPlayerVolumeController::flushWaitingWheelVolume()
{
    if (!m_wheelVolume)
        return;
    const int value = *m_wheelVolume;
    // Cleared before changed() is emitted, so that label() and popupValue() read the player's own
    // volume again.
    m_wheelVolume.reset();
    sendVolume(value, true);
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_pc_mini_player_volume.cpp"
