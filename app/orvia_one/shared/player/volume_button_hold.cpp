/*
 * Turns a press into steps that stepOnce() takes, first directly, then from a timer. A non-zero
 * direction marks the running press; stop() clears it with the timer and values, and both a new
 * press and a release go through it.
 */
#include "orvia_one/shared/player/volume_button_hold.h"

#include <algorithm>

namespace orvia {

VolumeButtonHold::VolumeButtonHold(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

void VolumeButtonHold::press(int direction)
{
    stop();
    if (m_inputs.mayStart && !m_inputs.mayStart())
        return;
    if (m_inputs.pressed)
        m_inputs.pressed();
    m_direction = direction;
    m_steppingThrough = m_inputs.stepsThrough && m_inputs.stepsThrough();
    if (!m_steppingThrough) {
        // The inner max keeps the bounds in order, as std::clamp needs, should the maximum be
        // negative.
        m_startValue = std::clamp(m_inputs.current(), 0, std::max(0, m_inputs.maximum()));
        m_held = m_startValue;
    }
    stepOnce();
    m_timer = m_inputs.clock.singleShot(m_inputs.repeatDelay, this, [this] {
        stepOnce();
        m_timer = m_inputs.clock.periodic(RepeatInterval, this, [this] { stepOnce(); });
    });
}

void VolumeButtonHold::stepOnce()
{
    if (m_direction == 0)
        return;
    if (m_steppingThrough) {
        if (m_inputs.stepThrough)
            m_inputs.stepThrough(m_direction);
        return;
    }
    const int from = m_held.value_or(m_inputs.current());
    const int next = std::clamp(from + m_direction, 0, std::max(0, m_inputs.maximum()));
    // With a maximum of 30, a step up from 30 ends here; from 29 it asks for 30, and a refusal
    // restores 29.
    if (next == from)
        return;
    m_held = next;
    if (!m_inputs.step(next))
        m_held = from;
}

void VolumeButtonHold::pressOut()
{
    if (m_direction == 0)
        return;
    // Decided before stop(), which clears the values read here.
    const bool commits = !m_steppingThrough && m_inputs.commit && m_held && m_held != m_startValue;
    const std::optional<int> held = m_held;
    stop();
    if (commits)
        m_inputs.commit(*held);
}

void VolumeButtonHold::stop()
{
    m_timer.cancel();
    m_held.reset();
    m_startValue.reset();
    m_direction = 0;
    m_steppingThrough = false;
}

} // namespace orvia

#include "moc_volume_button_hold.cpp"
