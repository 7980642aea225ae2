/*
 * Uses one timer handle for both phases, first the long-press delay and then the repeats;
 * m_repeating tells release() which phase it ended.
 */
#include "orvia_one/features/now_playing/bloc/hold_repeat.h"

namespace orvia {

HoldRepeat::HoldRepeat(Clock &clock, std::function<void()> act, QObject *parent)
    : QObject(parent), m_clock(clock), m_act(std::move(act))
{ }

void HoldRepeat::press()
{
    cancel();
    m_held = true;
    m_timer = m_clock.singleShot(LongPressDelay, this, [this] {
        m_repeating = true;
        // The repeat is armed before the first act, so an act that calls cancel() really stops it.
        m_timer = m_clock.periodic(RepeatInterval, this, [this] { m_act(); });
        m_act();
    });
}

void HoldRepeat::release()
{
    if (!m_held)
        return;
    // Read before cancel() clears the flag.
    const bool tap = !m_repeating;
    cancel();
    if (tap)
        m_act();
}

void HoldRepeat::cancel()
{
    m_timer.cancel();
    m_held = false;
    m_repeating = false;
}

} // namespace orvia

#include "moc_hold_repeat.cpp"
