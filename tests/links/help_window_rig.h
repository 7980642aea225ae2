/*
 * Opens the real help window on a test's QML engine and counts how often a window is made and how
 * often one is placed; placing moves nothing.
 */
#pragma once

#include "orvia_one/features/shell/bloc/desktop_help_window.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace orvia::test {

// The help window with the runner's two calls counted.
struct HelpWindowRig
{
    // Both hooks capture this, so the rig must stay where it was built: a copy's hooks would count
    // in the original.
    explicit HelpWindowRig(QQmlEngine &engine)
        : help({.engine = &engine,
            .windowCreated = [this](QQuickWindow *) { ++created; },
            .positionBesideMain = [this]() -> QCoro::Task<> {
                ++placed;
                return []() -> QCoro::Task<> { co_return; }();
            }})
    { }

    int created = 0;
    int placed = 0;
    DesktopHelpWindow help;
};

} // namespace orvia::test
