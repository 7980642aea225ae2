#include "orvia_one/core/display/orientation_lock.h"

#include "orvia_one/core/display/form_factor.h"

namespace orvia {

namespace orientation_lock_detail {

struct OrientationLockState
{
    std::optional<bool> lastApplied;
    Qt::ScreenOrientations preferred = OrientationLock::orientationsFor(false);
    int applyCount = 0;
};

OrientationLockState &orientationLockState()
{
    static OrientationLockState state;
    return state;
}

} // namespace orientation_lock_detail

Qt::ScreenOrientations OrientationLock::orientationsFor(bool tablet)
{
    if (tablet)
        return Qt::PortraitOrientation | Qt::LandscapeOrientation
            | Qt::InvertedPortraitOrientation | Qt::InvertedLandscapeOrientation;
    return Qt::PortraitOrientation | Qt::InvertedPortraitOrientation;
}

QCoro::Task<> OrientationLock::apply()
{
    auto &state = orientation_lock_detail::orientationLockState();
    const bool choice = FormFactor::isTablet();
    if (state.lastApplied == choice)
        co_return;
    state.lastApplied = choice;
    state.preferred = orientationsFor(choice);
    ++state.applyCount;
}

void OrientationLock::clearLastApplied()
{
    orientation_lock_detail::orientationLockState().lastApplied.reset();
}

std::optional<bool> OrientationLock::lastApplied()
{
    return orientation_lock_detail::orientationLockState().lastApplied;
}

Qt::ScreenOrientations OrientationLock::preferredOrientations()
{
    return orientation_lock_detail::orientationLockState().preferred;
}

int OrientationLock::applyCount()
{
    return orientation_lock_detail::orientationLockState().applyCount;
}

void OrientationLock::reset()
{
    orientation_lock_detail::orientationLockState() = {};
}

} // namespace orvia
