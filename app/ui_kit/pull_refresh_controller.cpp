/*
 * Turns a Flickable's position and drag state into pull progress, and a long enough pull into one
 * refresh request. Movement and drag signals lead to follow(), which recomputes the progress from
 * the list's current properties. The drag's end decides on the refresh, and m_refreshing then
 * holds progress at 0 until finish().
 */
#include "ui_kit/pull_refresh_controller.h"

#include <algorithm>

namespace orvia {

PullRefreshController::PullRefreshController(QObject *parent) : QObject(parent)
{ }

PullRefreshController::~PullRefreshController() = default;

void PullRefreshController::setFlickable(QQuickItem *flickable)
{
    if (m_flickable == flickable)
        return;
    if (m_flickable)
        disconnect(m_flickable, nullptr, this, nullptr);
    m_flickable = flickable;
    if (m_flickable) {
        // Flickable's class is private to Qt Quick: its signals are reached by name.
        connect(m_flickable, SIGNAL(contentYChanged()), this, SLOT(follow()));
        connect(m_flickable, SIGNAL(originYChanged()), this, SLOT(follow()));
        connect(m_flickable, SIGNAL(draggingChanged()), this, SLOT(follow()));
        connect(m_flickable, SIGNAL(dragEnded()), this, SLOT(onDragEnded()));
    }
    Q_EMIT inputsChanged();
    follow();
}

void PullRefreshController::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT inputsChanged();
    follow();
}

void PullRefreshController::finish()
{
    if (!m_refreshing)
        return;
    m_refreshing = false;
    Q_EMIT changed();
}

qreal PullRefreshController::overshoot() const
{
    if (!m_flickable)
        return 0;
    // With originY -20 and contentY -50 this gives 30, so follow() sets progress 0.5.
    return std::max<qreal>(
        0, m_flickable->property("originY").toReal() - m_flickable->property("contentY").toReal());
}

void PullRefreshController::follow()
{
    const bool pulling
        = m_flickable && m_enabled && !m_refreshing && m_flickable->property("dragging").toBool();
    setProgress(pulling ? std::min<qreal>(1, overshoot() / Distance) : 0);
}

void PullRefreshController::onDragEnded()
{
    // The list is still where the user let go of it: its bounce back starts after this.
    const bool armed = m_enabled && !m_refreshing && overshoot() >= Distance;
    // If draggingChanged came first, follow() has already zeroed the progress, so arming is
    // measured from the position instead.
    const bool wasPulled = m_progress > 0;
    m_progress = 0;
    m_refreshing = m_refreshing || armed;
    if (wasPulled || armed)
        Q_EMIT changed();
    // Raised last, with m_refreshing already set, so a handler may call finish() at once.
    if (armed)
        Q_EMIT refreshRequested();
}

void PullRefreshController::setProgress(qreal progress)
{
    // qFuzzyCompare is relative and unfit for comparing with 0, hence the shift by 1.
    if (qFuzzyCompare(1 + m_progress, 1 + progress))
        return;
    m_progress = progress;
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_pull_refresh_controller.cpp"
