/*
 * Drives the player's volume slider and its plus and minus buttons for one of two targets: the
 * streamer's own volume, sent as a PlayerVolumeEvent, or an amp, reached through VolumeTarget.
 * isAmp() is asked at each gesture and picks the path. On the streamer's path a value must pass
 * guard() and then accept() before it is sent, and slider values a throttle too. While a drag is
 * shown, m_dragValue stands in for the reported volume in value() and label(), and changed() makes
 * the views read them again.
 */
#include "orvia_one/features/now_playing/bloc/playing_volume_section.h"

#include "core/detach.h"
#include "orvia_one/core/volume/volume_hardware_controller.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/playing_drag_value_overlay.h"
#include "orvia_one/shared/player/volume_target.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Both holds work through callbacks, so volumes and limits are asked for when needed instead of
// being copied here. The streamer's maximum falls back to MaxVolume while the known one is not
// above 0.
PlayingVolumeSectionController::PlayingVolumeSectionController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_hold({.clock = m_inputs.clock,
          .current = [this] { return volume(); },
          .maximum = [this] { return knownMaximum() > 0 ? knownMaximum() : MaxVolume; },
          .step = [this](int value) { return step(value); },
          .pressed = [this] { m_inputs.volumeKeys.noteVolumeButtonHold(); }})
    , m_ampHold({.clock = m_inputs.clock,
          .current = [this] { return m_inputs.target ? m_inputs.target->ampUiVolume() : 0; },
          .maximum = [this] { return m_inputs.target ? m_inputs.target->ampUiMax() : MaxVolume; },
          // A TB290 takes only whole volumes: its hold previews the held value and sends it
          // at the release.
          .step =
              [this](int value) {
                  if (m_inputs.target)
                      m_inputs.target->previewAmpVolume(value);
                  // Reports the step as taken even without a target, unlike step(), which can
                  // refuse a value.
                  return true;
              },
          // Every other model moves one notch per step.
          .stepThrough =
              [this](int direction) {
                  if (m_inputs.target)
                      m_inputs.target->stepAmpVolume(direction);
              },
          .commit =
              [this](int value) {
                  if (m_inputs.target)
                      m_inputs.target->setAmpVolume(value);
              },
          .pressed = [this] { m_inputs.volumeKeys.noteVolumeButtonHold(); },
          .stepsThrough = [this] { return !m_inputs.target || !m_inputs.target->isAmpTb290(); }})
{
    connect(&m_inputs.player, &PlayerBloc::volumeChanged, this,
        &PlayingVolumeSectionController::changed);
    VolumeHardwareController *keys = &m_inputs.volumeKeys;
    connect(keys, &VolumeHardwareController::preoutBlockedChanged, this,
        &PlayingVolumeSectionController::changed);
    connect(keys, &VolumeHardwareController::volumeNotSupportedChanged, this,
        &PlayingVolumeSectionController::changed);
    if (m_inputs.target) {
        connect(m_inputs.target, &VolumeTarget::changed, this,
            &PlayingVolumeSectionController::changed);
        // A new target needs more than a redraw: retarget() also ends running holds and drags
        // before it signals.
        connect(m_inputs.target, &VolumeTarget::targetChanged, this,
            &PlayingVolumeSectionController::retarget);
    }
}

PlayingVolumeSectionController::~PlayingVolumeSectionController()
{
    // The holds call back into this object, so they are stopped before it goes. The overlay is a
    // separate object and could stay up after a drag that was cut short.
    m_hold.stop();
    m_ampHold.stop();
    if (m_inputs.overlay)
        m_inputs.overlay->hide();
}

int PlayingVolumeSectionController::volume() const
{
    return std::clamp(m_inputs.player.volume(), 0, MaxVolume);
}

int PlayingVolumeSectionController::knownMaximum() const
{
    return m_inputs.volumeKeys.maxVolume();
}

bool PlayingVolumeSectionController::isStepMode() const
{
    return m_inputs.volumeKeys.volumeNotSupported() == 1;
}

bool PlayingVolumeSectionController::isAmp() const
{
    // True implies a target, which is why the amp branches and the dragAmp() and releaseAmp()
    // helpers use the pointer without checking it.
    return m_inputs.target && m_inputs.target->displayIsAmp();
}

qreal PlayingVolumeSectionController::maximum() const
{
    return isAmp() ? m_inputs.target->ampUiMax() : MaxVolume;
}

qreal PlayingVolumeSectionController::value() const
{
    const int shown = isAmp() ? m_inputs.target->ampUiVolume() : volume();
    // The dragged value wins over the reported one. The clamp matters when the maximum is lower
    // than the drag: 80 with an amp maximum of 60 shows 60.
    return std::clamp(m_dragValue.value_or(qreal(shown)), 0.0, maximum());
}

QString PlayingVolumeSectionController::label() const
{
    const int shown = int(std::lround(value()));
    return isAmp() ? m_inputs.target->ampLabel(shown) : QString::number(shown);
}

// The preout block concerns the streamer's volume only, so an amp's slider stays enabled.
bool PlayingVolumeSectionController::isSliderEnabled() const
{
    return isAmp() || !m_inputs.volumeKeys.preoutBlocked();
}

bool PlayingVolumeSectionController::guard()
{
    return m_inputs.volumeKeys.guardDeviceVolumeTouch(isAmp());
}

bool PlayingVolumeSectionController::accept(int old, int next)
{
    return m_inputs.volumeKeys.clampDeviceVolumeOrToast(old, next);
}

void PlayingVolumeSectionController::send(int value, bool applyLocally)
{
    m_inputs.player.add(
        PlayerVolumeEvent{.value = value, .reply = PlayerReply{}, .applyLocally = applyLocally});
}

void PlayingVolumeSectionController::drag(qreal value, qreal sliderTop)
{
    if (isAmp()) {
        dragAmp(value, sliderTop);
        return;
    }
    if (!guard())
        return;
    const int n = int(std::lround(value));
    // Compares with the previous drag position when there is one. From a volume of 30, drags to
    // 34.6 and then 36.2 are checked as 30 to 35 and 35 to 36. In step mode no drag value is kept,
    // so the reported volume is the base each time.
    const int old = int(std::lround(m_dragValue.value_or(qreal(volume()))));
    if (!accept(old, n))
        return;
    const Ms now = m_inputs.clock.monotonicNow();
    if (isStepMode()) {
        // The streamer's volume cannot be trusted to show: send, and show what it reports.
        if (m_throttle.passDrag(n, now))
            send(n, false);
        return;
    }
    // Kept unrounded so that the slider follows the finger, and set before the throttle so that it
    // moves even when the send is skipped.
    m_dragValue = value;
    if (m_inputs.overlay)
        m_inputs.overlay->showVolume(sliderTopFromQml(sliderTop), n);
    if (m_throttle.passDrag(n, now))
        send(n, true);
    Q_EMIT changed();
}

void PlayingVolumeSectionController::release(qreal value, qreal sliderTop)
{
    if (isAmp()) {
        releaseAmp(value, sliderTop);
        return;
    }
    const int n = int(std::lround(value));
    const int old = int(std::lround(m_dragValue.value_or(qreal(volume()))));
    // A refused release drops the drag, so the slider returns to the reported volume, and hides
    // the overlay at once instead of after a delay.
    if (!guard() || !accept(old, n)) {
        clearDrag();
        if (m_inputs.overlay)
            m_inputs.overlay->hide();
        return;
    }
    const Ms now = m_inputs.clock.monotonicNow();
    if (isStepMode()) {
        if (m_throttle.passCommit(n, now))
            send(n, false);
        return;
    }
    // Must come after the old value was read from m_dragValue for the limit check.
    clearDrag();
    if (m_inputs.overlay) {
        m_inputs.overlay->showVolume(sliderTopFromQml(sliderTop), n);
        m_inputs.overlay->scheduleHide();
    }
    if (m_throttle.passCommit(n, now))
        send(n, true);
}

void PlayingVolumeSectionController::clearDrag()
{
    if (!m_dragValue)
        return;
    m_dragValue.reset();
    Q_EMIT changed();
}

bool PlayingVolumeSectionController::step(int value)
{
    if (!guard() || !accept(volume(), value))
        return false;
    // Step mode first asks asynchronously whether the volume is supported, so true from here means
    // that the value was accepted, not that it has been sent.
    if (isStepMode())
        detach(sendWhenSupported(value), u"player.volumeStep"_s);
    else
        send(value, true);
    return true;
}

QCoro::Task<> PlayingVolumeSectionController::sendWhenSupported(int value)
{
    // step() returns before the check ends, so this object may be gone when the answer arrives;
    // the value is then dropped.
    QPointer self(this);
    QCoro::Task<bool> checking = m_inputs.volumeKeys.ensureDeviceVolumeSupported(isAmp());
    const bool supported = co_await std::move(checking);
    if (self && supported)
        send(value, false);
}

void PlayingVolumeSectionController::press(int direction)
{
    VolumeButtonHold &hold = isAmp() ? m_ampHold : m_hold;
    if (direction < 0)
        hold.pressSub();
    else
        hold.pressAdd();
}

void PlayingVolumeSectionController::pressOut()
{
    // Both are released because isAmp() may have changed since the press, and the hold it selects
    // now need not be the one that was pressed.
    m_hold.pressOut();
    m_ampHold.pressOut();
}

void PlayingVolumeSectionController::dragAmp(qreal value, qreal sliderTop)
{
    const int n = int(std::lround(value));
    m_dragValue = value;
    if (m_inputs.overlay)
        m_inputs.overlay->showVolume(
            sliderTopFromQml(sliderTop), value, m_inputs.target->ampLabel(n));
    // The preview gets every move, while the throttle below limits only what is sent.
    m_inputs.target->previewAmpVolume(n);
    // A TB290 only previews while dragging.
    if (!m_inputs.target->isAmpTb290() && m_ampThrottle.passDrag(n, m_inputs.clock.monotonicNow()))
        m_inputs.target->setAmpVolume(n);
    Q_EMIT changed();
}

void PlayingVolumeSectionController::releaseAmp(qreal value, qreal sliderTop)
{
    const int n = int(std::lround(value));
    clearDrag();
    if (m_inputs.overlay) {
        m_inputs.overlay->showVolume(
            sliderTopFromQml(sliderTop), value, m_inputs.target->ampLabel(n));
        m_inputs.overlay->scheduleHide();
    }
    // This throttle is separate from the one for dragging, so values that passed during the drag
    // have no bearing on the final one. For a TB290 this is the slider's only send.
    if (m_ampCommitThrottle.passCommit(n, m_inputs.clock.monotonicNow()))
        m_inputs.target->setAmpVolume(n);
}

void PlayingVolumeSectionController::retarget()
{
    // A hold or drag meant for the old target ends here; a TB290 hold still sends its value.
    m_hold.pressOut();
    m_ampHold.pressOut();
    // Values that passed for the old target must not hold back the first ones for the new target.
    m_throttle.reset();
    m_ampThrottle.reset();
    m_ampCommitThrottle.reset();
    clearDrag();
    if (m_inputs.overlay)
        m_inputs.overlay->hide();
    // clearDrag() signals only if there was a drag, yet the new target's label and range have to
    // be read again in either case.
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_playing_volume_section.cpp"
