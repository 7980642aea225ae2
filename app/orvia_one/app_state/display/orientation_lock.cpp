/*
 * Maps the tablet flag to allowed orientations and remembers the flag, so repeated calls to apply
 * change nothing until it differs or is cleared.
 */
#include "orvia_one/app_state/display/orientation_lock.h"

#include "orvia_one/app_state/display/form_factor.h"

namespace orvia {

Qt::ScreenOrientations OrientationLock::orientationsFor(bool tablet)
{
    if (tablet)
        return Qt::PortraitOrientation | Qt::LandscapeOrientation | Qt::InvertedPortraitOrientation
            | Qt::InvertedLandscapeOrientation;
    return Qt::PortraitOrientation | Qt::InvertedPortraitOrientation;
}

QCoro::Task<> OrientationLock::apply()
{
    const bool choice = m_formFactor.isTablet();
    // An empty m_lastApplied equals neither value, so the first call goes through even for false.
    if (m_lastApplied == choice)
        co_return;
    m_lastApplied = choice;
    m_preferred = orientationsFor(choice);
    ++m_applyCount;
}

} // namespace orvia
