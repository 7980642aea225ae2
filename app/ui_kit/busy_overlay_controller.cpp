/*
 * Turns a controller's operation counts and a suppression query into a visible flag and a blocking
 * flag. Changes arrive at reconcile(), which schedules a show, schedules a hide or refreshes the
 * flags; showNow() and hideNow() switch m_visible, and publish() emits changed(). The two timers
 * bridge the show delay and the minimum show time, and both recheck shouldShow() when they fire.
 */
#include "ui_kit/busy_overlay_controller.h"

#include "core/busy_controller.h"

namespace orvia {

BusyOverlayController::BusyOverlayController(BusyController *controller,
    std::chrono::milliseconds showDelay, std::chrono::milliseconds minimumShowTime, Clock &clock,
    QObject *parent)
    : QObject(parent), m_showDelay(showDelay), m_minimumShowTime(minimumShowTime), m_clock(&clock)
{
    setController(controller);
}

BusyOverlayController::~BusyOverlayController() = default;

bool BusyOverlayController::isBlocking() const
{
    return m_visible && m_controller && m_controller->blockingCount() > 0;
}

void BusyOverlayController::setController(BusyController *controller)
{
    disconnect(m_controllerConnection);
    m_controller = controller;
    if (controller) {
        m_controllerConnection = connect(
            controller, &BusyController::changed, this, &BusyOverlayController::reconcile);
    }
    reconcile();
}

void BusyOverlayController::setSuppressionQuery(SuppressionQuery query)
{
    m_suppressed = std::move(query);
    reconcile();
}

bool BusyOverlayController::isSuppressed() const
{
    // With no query set, nothing is suppressed.
    return m_suppressed && m_suppressed();
}

bool BusyOverlayController::shouldShow() const
{
    return m_controller && m_controller->activeCount() > 0 && !isSuppressed();
}

void BusyOverlayController::reconcile()
{
    if (!shouldShow()) {
        // The controller's hide request is consumed only when suppression does not decide.
        const bool immediate
            = isSuppressed() || (m_controller && m_controller->takeImmediateHideRequest());
        scheduleHide(immediate);
    } else if (m_visible) {
        m_hideTimer.cancel();
        publish(); // the barrier follows the blocking count while the indicator stays
    } else {
        scheduleShow();
    }
}

void BusyOverlayController::scheduleShow()
{
    m_hideTimer.cancel();
    // A show timer already running keeps its deadline, so repeated notifications do not push the
    // show back.
    if (m_visible || m_showTimer.isActive())
        return;
    if (m_showDelay.count() <= 0) {
        showNow();
        return;
    }
    m_showTimer = m_clock->singleShot(m_showDelay, this, [this] {
        // The work may have ended or been suppressed during the delay.
        if (shouldShow())
            showNow();
    });
}

void BusyOverlayController::scheduleHide(bool immediate)
{
    m_showTimer.cancel();
    if (!m_visible)
        return;
    if (immediate) {
        hideNow();
        return;
    }
    const auto elapsed
        = m_shownAt ? m_clock->monotonicNow() - *m_shownAt : std::chrono::milliseconds(0);
    // With a minimum of 500 ms and 200 ms shown, the hide waits another 300 ms; after 500 ms or
    // more it happens at once.
    const auto remaining = m_minimumShowTime - elapsed;
    if (remaining.count() > 0) {
        m_hideTimer = m_clock->singleShot(remaining, this, [this] { hideNow(); });
    } else {
        hideNow();
    }
}

void BusyOverlayController::showNow()
{
    m_visible = true;
    m_shownAt = m_clock->monotonicNow();
    publish();
}

void BusyOverlayController::hideNow()
{
    // Cancelled even if the indicator then stays: the next reconcile() without work schedules a
    // new hide.
    m_hideTimer.cancel();
    // Busy work that started again meanwhile keeps the indicator up.
    if (shouldShow())
        return;
    m_visible = false;
    m_shownAt.reset();
    publish();
}

void BusyOverlayController::publish()
{
    const bool blocking = isBlocking();
    // Compares with the last published pair, so changed() is emitted only when a flag differs.
    // Callers must set m_visible first, since isBlocking() reads it.
    if (m_publishedVisible == m_visible && m_publishedBlocking == blocking)
        return;
    m_publishedVisible = m_visible;
    m_publishedBlocking = blocking;
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_busy_overlay_controller.cpp"
