/*
 * Spaces out leaves and warnings with two independent timestamps from one monotonic clock; a leave
 * that has begun keeps its flags set until end() clears them.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_shorts_exit_gate.h"

#include "core/clock.h"
#include "ui_kit/toast_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ZiruzIruzShortsExitGate::ZiruzIruzShortsExitGate(Clock *clock, ToastBloc *toasts)
    : m_clock(clock), m_toasts(toasts)
{ }

std::chrono::milliseconds ZiruzIruzShortsExitGate::now() const
{
    return m_clock ? m_clock->monotonicNow() : std::chrono::milliseconds(0);
}

bool ZiruzIruzShortsExitGate::tryBegin()
{
    const std::chrono::milliseconds at = now();
    // After a leave at 1000 ms, one at 2400 is refused (1400 < 1500) and one at 2500 passes; a
    // refusal leaves m_lastExitAt alone, so repeated tries do not lengthen the wait.
    if (m_lastExitAt && at - *m_lastExitAt < ExitGap) {
        warn();
        return false;
    }
    m_lastExitAt = at;
    m_busy = true;
    m_overlayShown = true;
    return true;
}

void ZiruzIruzShortsExitGate::end()
{
    m_busy = false;
    m_overlayShown = false;
}

void ZiruzIruzShortsExitGate::warn()
{
    const std::chrono::milliseconds at = now();
    if (m_lastToastAt && at - *m_lastToastAt < ToastGap)
        return;
    m_lastToastAt = at;
    if (m_toasts)
        m_toasts->showKey(u"str_warning_youtubePath"_s);
}

} // namespace orvia
