/*
 * Turns window visibility changes into lifecycle steps and maps steps to bus events. The watcher
 * compares each change with the state it last reached, asks lifecycleStepsTo for the states in
 * between and emits them one by one. The two free functions keep no state of their own, so the
 * watcher alone remembers where the app stands.
 */
#include "orvia_one/app/app_lifecycle.h"

#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isAway(QWindow::Visibility visibility)
{
    return visibility == QWindow::Hidden || visibility == QWindow::Minimized;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QList<AppLifecycleState> lifecycleStepsTo(AppLifecycleState current, QWindow::Visibility visibility)
{
    // Detached is final: no visibility leads out of it.
    if (current == AppLifecycleState::Detached)
        return {};
    if (isAway(visibility)) {
        switch (current) {
        case AppLifecycleState::Resumed:
        case AppLifecycleState::Inactive:
            return {AppLifecycleState::Hidden, AppLifecycleState::Paused};
        case AppLifecycleState::Hidden:
            return {AppLifecycleState::Paused};
        case AppLifecycleState::Paused:
        case AppLifecycleState::Detached:
            return {};
        }
        return {};
    }
    // Hidden, Paused and Inactive return in a single step, while a change between two on-screen
    // forms, such as windowed to maximised, yields nothing.
    if (current == AppLifecycleState::Resumed)
        return {};
    return {AppLifecycleState::Resumed};
}

bool publishLifecycleEvent(EventController &events, AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::Resumed:
        events.publish(AppResumedEvent{});
        return true;
    case AppLifecycleState::Hidden:
        events.publish(AppHiddenEvent{});
        return true;
    case AppLifecycleState::Paused:
        events.publish(AppPausedEvent{});
        return true;
    case AppLifecycleState::Inactive:
    case AppLifecycleState::Detached:
        break;
    }
    return false;
}

AppLifecycleWatcher::AppLifecycleWatcher(QWindow *window, QObject *parent)
    : QObject(parent), m_window(window)
{
    if (!window)
        return;
    m_seenOnScreen = !isAway(window->visibility());
    connect(window, &QWindow::visibilityChanged, this, &AppLifecycleWatcher::follow);
}

AppLifecycleWatcher::~AppLifecycleWatcher() = default;

void AppLifecycleWatcher::follow(QWindow::Visibility visibility)
{
    // The change that first brings the window on screen only arms the watcher; the state is
    // Resumed already, so nothing is emitted.
    if (!m_seenOnScreen) {
        m_seenOnScreen = !isAway(visibility);
        return;
    }
    const QList<AppLifecycleState> steps = lifecycleStepsTo(m_state, visibility);
    for (const AppLifecycleState step : steps) {
        // Stored before the signal, so a slot that calls state() reads the step it is being told.
        // Minimising from Resumed emits Hidden, then Paused.
        m_state = step;
        Q_EMIT stateChanged(step);
    }
}

} // namespace orvia

#include "moc_app_lifecycle.cpp"
