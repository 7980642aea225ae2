/*
 * Turns drags and flings into a position from 0 to 1 across the band, and that into live codes and
 * a committed frequency. start takes the position from what is shown, update and the fling ticks
 * move it, and end either starts a fling or schedules the commit, which a finished fling schedules
 * as well. While m_dragPosition is set it overrides the state's frequency; commit clears it.
 * update does nothing until start has set it.
 */
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_tune_wheel.h"

#include <algorithm>
#include <cmath>

namespace orvia {

OrviaFmTuneWheel::OrviaFmTuneWheel(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    if (!m_inputs.frameTicks) {
        Clock *clock = &m_inputs.clock;
        m_inputs.frameTicks = [clock](QObject *context, Clock::Callback tick) {
            return clock->periodic(FrameInterval, context, std::move(tick));
        };
    }
}

OrviaFmTuneWheel::~OrviaFmTuneWheel() = default;

double OrviaFmTuneWheel::progressForHz(double f) const
{
    const double span = state().bandMax - state().bandMin;
    if (span <= 0)
        return 0;
    return std::clamp((f - state().bandMin) / span, 0.0, 1.0);
}

double OrviaFmTuneWheel::hzForProgress(double p) const
{
    return state().bandMin + (state().bandMax - state().bandMin) * std::clamp(p, 0.0, 1.0);
}

double OrviaFmTuneWheel::effectiveHz() const
{
    if (m_dragPosition)
        return hzForProgress(*m_dragPosition);
    return state().hz.value_or(state().bandMin);
}

double OrviaFmTuneWheel::effectiveProgress() const
{
    if (m_dragPosition)
        return *m_dragPosition;
    return progressForHz(state().hz.value_or(state().bandMin));
}

double OrviaFmTuneWheel::visualProgress() const
{
    // With either sign a drag to the right lowers this value, so stripShift moves the ticks to the
    // right along with the finger.
    return m_inputs.dragSign > 0 ? 1 - effectiveProgress() : effectiveProgress();
}

double OrviaFmTuneWheel::stripShift() const
{
    // fmod keeps the sign of its first operand: at 0.5 it gives -2.5, which becomes a shift of
    // 7.5.
    const double shift = std::fmod(-visualProgress() * DefaultSpan, TickWidth);
    return shift < 0 ? shift + TickWidth : shift;
}

void OrviaFmTuneWheel::setWheelWidth(double width)
{
    if (width == m_wheelWidth || !std::isfinite(width) || width < 0)
        return;
    m_wheelWidth = width;
    Q_EMIT wheelWidthChanged();
}

int OrviaFmTuneWheel::tickCount() const
{
    // The two extra ticks keep the strip covered while it is shifted by up to one tick: 95 px
    // gives 10 + 2.
    return int(std::ceil(m_wheelWidth / TickWidth)) + 2;
}

double OrviaFmTuneWheel::pixelsPerBand() const
{
    return m_wheelWidth > 0 ? 7 * m_wheelWidth : DefaultSpan;
}

void OrviaFmTuneWheel::start()
{
    if (!state().powerOn)
        return;
    // A commit or fling left from the last movement must end first, or it would clear or move the
    // new drag's position.
    m_commit.cancel();
    stopFling();
    m_dragging = true;
    m_committing = false;
    m_dragPosition = effectiveProgress();
    m_lastPosition.reset();
    m_lastFrequency.reset();
    m_lastLiveUpdate.reset();
    m_lastTranslation = 0;
    m_lastVelocity = 0;
    Q_EMIT changed();
}

void OrviaFmTuneWheel::update(double dx)
{
    if (!state().powerOn || !m_dragPosition)
        return;
    // At a width of 500 the band spans 3500 px, so 35 px to the right with sign -1 moves by -0.01,
    // or 0.24 MHz down on 86 to 110.
    m_dragPosition
        = std::clamp(*m_dragPosition + m_inputs.dragSign * dx / pixelsPerBand(), 0.0, 1.0);
    Q_EMIT changed();
    liveUpdate(hzForProgress(*m_dragPosition));
}

void OrviaFmTuneWheel::end(double vx)
{
    // Cleared before a commit is scheduled, since commit gives up while a drag is on.
    m_dragging = false;
    if (!m_dragPosition || !state().powerOn) {
        m_commit.cancel();
        m_dragPosition.reset();
        Q_EMIT changed();
        return;
    }
    const double v = m_inputs.dragSign * vx;
    if (!std::isfinite(v) || std::fabs(v) < FlingThreshold)
        scheduleCommit();
    else
        startFling(v);
    Q_EMIT changed();
}

void OrviaFmTuneWheel::dragTo(double translationX, double velocityX)
{
    const double dx = translationX - m_lastTranslation;
    m_lastTranslation = translationX;
    m_lastVelocity = velocityX;
    if (dx != 0)
        update(dx);
}

void OrviaFmTuneWheel::release()
{
    end(m_lastVelocity);
}

void OrviaFmTuneWheel::stop()
{
    m_commit.cancel();
    stopFling();
}

void OrviaFmTuneWheel::stateChanged()
{
    Q_EMIT changed();
}

void OrviaFmTuneWheel::startFling(double velocity)
{
    // Start, span and time are fixed here and each tick works from the elapsed time, so late ticks
    // or a new wheel width do not bend the path.
    m_flingStart = m_dragPosition.value_or(0);
    m_flingSpan = pixelsPerBand();
    m_flingVelocity = velocity;
    m_flingStartedAt = m_inputs.clock.monotonicNow();
    m_fling = m_inputs.frameTicks(this, [this] { onFlingTick(); });
}

void OrviaFmTuneWheel::stopFling()
{
    m_fling.cancel();
    m_fling = TimerHandle();
}

void OrviaFmTuneWheel::onFlingTick()
{
    const double t = double((m_inputs.clock.monotonicNow() - m_flingStartedAt).count()) / 1000;
    const double decay = std::pow(Friction, t);
    // The integral of the decaying velocity: 1000 px/s has travelled about 432 px after 1 s and
    // nears 499 px in all.
    const double travel = m_flingVelocity * (decay - 1) / std::log(Friction);
    const double x = m_flingStart + travel / m_flingSpan;
    m_dragPosition = std::clamp(x, 0.0, 1.0);
    const bool atEnd = x <= 0 || x >= 1;
    const bool rested = std::fabs(m_flingVelocity * decay) < RestVelocity;
    if (atEnd || rested)
        stopFling();
    Q_EMIT changed();
    liveUpdate(hzForProgress(*m_dragPosition));
    if (atEnd || rested)
        scheduleCommit();
}

void OrviaFmTuneWheel::scheduleCommit()
{
    m_commit = m_inputs.clock.singleShot(CommitDelay, this, [this] { commit(); });
}

void OrviaFmTuneWheel::commit()
{
    if (m_dragPosition && state().powerOn) {
        if (m_dragging || isFlinging())
            return;
        m_committing = true;
        const double f = hzForProgress(*m_dragPosition);
        // Released before sending, so a state that setHz changes at once is already what the wheel
        // shows.
        m_dragPosition.reset();
        sendHz(f);
    } else {
        m_dragPosition.reset();
    }
    Q_EMIT changed();
}

void OrviaFmTuneWheel::sendHz(double f)
{
    // Set before the call, so whatever setHz sets off already sees the quiet time.
    m_pollQuietUntil = m_inputs.clock.monotonicNow() + PollQuiet;
    if (m_inputs.setHz)
        m_inputs.setHz(roundToTenth(f));
}

void OrviaFmTuneWheel::liveUpdate(double f)
{
    if (m_committing)
        return;
    const std::chrono::milliseconds now = m_inputs.clock.monotonicNow();
    if (m_lastLiveUpdate && now - *m_lastLiveUpdate < LiveUpdateInterval)
        return;
    // The interval restarts even when the checks below send nothing. Skipped values are not
    // queued; a later movement reports the position it has then.
    m_lastLiveUpdate = now;
    const double rounded = roundToTenth(f);
    if (m_lastFrequency == rounded)
        return;
    m_lastFrequency = rounded;
    const int position = FmFrequencyLocator::posFor(state().channelHz, f);
    if (m_lastPosition == position)
        return;
    m_lastPosition = position;
    if (m_inputs.playIndex)
        m_inputs.playIndex(position);
}

} // namespace orvia

#include "moc_orvia_fm_tune_wheel.cpp"
