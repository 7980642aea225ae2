/*
 * Maps the tablet flag to allowed orientations and remembers the result in one shared state, which
 * apply() rewrites and the getters read without asking FormFactor again.
 */
#include "orvia_one/core/display/orientation_lock.h"

#include "orvia_one/core/display/form_factor.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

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

} // namespace ORVIA_UNIT
} // namespace

Qt::ScreenOrientations OrientationLock::orientationsFor(bool tablet)
{
    if (tablet)
        return Qt::PortraitOrientation | Qt::LandscapeOrientation
            | Qt::InvertedPortraitOrientation | Qt::InvertedLandscapeOrientation;
    return Qt::PortraitOrientation | Qt::InvertedPortraitOrientation;
}

QCoro::Task<> OrientationLock::apply()
{
    auto &state = ORVIA_UNIT::orientationLockState();
    const bool choice = FormFactor::isTablet();
    // An empty lastApplied equals neither true nor false, so the first call goes through whatever
    // the flag.
    if (state.lastApplied == choice)
        co_return;
    state.lastApplied = choice;
    state.preferred = orientationsFor(choice);
    ++state.applyCount;
}

void OrientationLock::clearLastApplied()
{
    // preferred and applyCount stay as they are; the next apply() sets and counts again even for
    // an unchanged flag.
    ORVIA_UNIT::orientationLockState().lastApplied.reset();
}

std::optional<bool> OrientationLock::lastApplied()
{
    return ORVIA_UNIT::orientationLockState().lastApplied;
}

Qt::ScreenOrientations OrientationLock::preferredOrientations()
{
    return ORVIA_UNIT::orientationLockState().preferred;
}

int OrientationLock::applyCount()
{
    return ORVIA_UNIT::orientationLockState().applyCount;
}

void OrientationLock::reset()
{
    // Unlike clearLastApplied(), this also brings back the portrait pair and a count of 0.
    ORVIA_UNIT::orientationLockState() = {};
}

} // namespace orvia
