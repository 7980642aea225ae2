#pragma once

#include <QCoroTask>
#include <Qt>

#include <optional>

namespace orvia {

// The screen orientations the app allows, from the tablet flag: all four for a tablet, the two
// portrait ones otherwise. A desktop window has no orientation lock, so the choice is only kept
// here for whoever asks (preferredOrientations).
//
// Start-up: co_await OrientationLock::apply() after FormFactor::ensureLoaded(). After a change
// of the display metrics the app object calls clearLastApplied() and then apply() again.
class OrientationLock
{
public:
    // Does nothing when the tablet flag equals the last applied choice.
    static QCoro::Task<> apply();
    static void clearLastApplied();

    [[nodiscard]] static std::optional<bool> lastApplied();
    // What the last apply() chose; portrait up and down before the first one.
    [[nodiscard]] static Qt::ScreenOrientations preferredOrientations();
    [[nodiscard]] static Qt::ScreenOrientations orientationsFor(bool tablet);
    // How many times the preferred orientations were set (tests).
    [[nodiscard]] static int applyCount();
    static void reset();
};

} // namespace orvia
