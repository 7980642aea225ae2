/*
 * Turns a held button into volume steps: the press steps at once, a one-shot timer hands over to a
 * periodic one, and m_held has a value only while the press lasts.
 */
#include "orvia_one/features/now_playing/bloc/volume_button_hold.h"

#include <algorithm>

namespace orvia {

VolumeButtonHold::VolumeButtonHold(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
}

void VolumeButtonHold::press(int direction)
{
    stop();
    if (m_inputs.pressed)
        m_inputs.pressed();
    m_direction = direction;
    m_startValue = std::clamp(m_inputs.current(), 0, std::max(0, m_inputs.maximum()));
    m_held = m_startValue;
    stepOnce();
    m_timer = m_inputs.clock.singleShot(m_inputs.repeatDelay, this, [this] {
        stepOnce();
        // Storing the periodic handle in m_timer lets stop() end the repeats too.
        m_timer = m_inputs.clock.periodic(RepeatInterval, this, [this] { stepOnce(); });
    });
}

void VolumeButtonHold::stepOnce()
{
    if (!m_held)
        return;
    const int next = std::clamp(*m_held + m_direction, 0, std::max(0, m_inputs.maximum()));
    if (next == *m_held)
        return;
    if (m_inputs.step(next))
        m_held = next;
}

void VolumeButtonHold::pressOut()
{
    if (!m_held)
        return;
    // Read before stop() clears m_held; commit therefore runs with the hold already ended.
    const int held = *m_held;
    const int start = m_startValue;
    stop();
    if (m_inputs.commit && held != start)
        m_inputs.commit(held);
}

void VolumeButtonHold::stop()
{
    m_timer.cancel();
    m_held.reset();
}

} // namespace orvia
