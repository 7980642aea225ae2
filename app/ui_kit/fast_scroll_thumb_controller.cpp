/*
 * Turns list geometry and pointer movement into a thumb position, jump requests for the list and a
 * switch that holds images back. Geometry setters and drag calls change the inputs, and
 * syncPaint() copies these into one snapshot that thumbY() reads, signalling only when it differs.
 * During a drag a pending offset stands in for the list's real one until a frame timer turns it
 * into a jump. Timers from the clock drive hiding, jumping and the release of images.
 */
#include "ui_kit/fast_scroll_thumb_controller.h"

#include <algorithm>
#include <cmath>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

FastScrollThumbController::ImageDeferral &defaultImageDeferral()
{
    // Built on first use and returned by reference, so the setter can replace it. Each controller
    // copies it when constructed, so a later replacement doesn't reach existing thumbs.
    static FastScrollThumbController::ImageDeferral deferral;
    return deferral;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// QML creates thumbs and can hand them nothing: they take the app-wide clock and the
// deferral the composition root installed, here at that boundary and nowhere else.
FastScrollThumbController::FastScrollThumbController(QObject *parent)
    : FastScrollThumbController(Clock::instance(), defaultImageDeferral(), parent)
{ }

FastScrollThumbController::FastScrollThumbController(
    Clock &clock, ImageDeferral deferImages, QObject *parent)
    : QObject(parent), m_clock(&clock), m_deferImages(std::move(deferImages))
{ }

FastScrollThumbController::~FastScrollThumbController()
{
    // A list that goes away mid-drag must not leave every other list's images held back.
    m_dragging = false;
    setDeferring(false);
}

void FastScrollThumbController::setDefaultImageDeferral(ImageDeferral deferImages)
{
    defaultImageDeferral() = std::move(deferImages);
}

void FastScrollThumbController::setAutoHide(bool autoHide)
{
    if (m_autoHide == autoHide)
        return;
    m_autoHide = autoHide;
    Q_EMIT inputsChanged();
    if (autoHide) {
        showBriefly();
    } else {
        m_hideTimer.cancel();
        setVisible(true);
    }
}

void FastScrollThumbController::setListPresent(bool present)
{
    if (m_listPresent == present)
        return;
    m_listPresent = present;
    Q_EMIT inputsChanged();
    syncPaint();
    updateTrackActive();
}

void FastScrollThumbController::setOffset(qreal offset)
{
    // qFuzzyCompare is relative and can't match a value against 0; adding 1 to both sides makes
    // offsets near the top comparable.
    if (qFuzzyCompare(m_offset + 1, offset + 1))
        return;
    m_offset = offset;
    Q_EMIT inputsChanged();
    if (m_autoHide && !m_dragging)
        showBriefly();
    syncPaint();
    updateTrackActive();
}

void FastScrollThumbController::setMaxExtent(qreal maxExtent)
{
    if (qFuzzyCompare(m_maxExtent + 1, maxExtent + 1))
        return;
    m_maxExtent = maxExtent;
    Q_EMIT inputsChanged();
    syncPaint();
    updateTrackActive();
}

void FastScrollThumbController::setTrackLength(qreal length)
{
    if (qFuzzyCompare(m_trackLength + 1, length + 1))
        return;
    m_trackLength = length;
    Q_EMIT inputsChanged();
    // The track length isn't part of the snapshot, so syncPaint() would see no difference although
    // thumbY() depends on it.
    Q_EMIT paintChanged();
}

qreal FastScrollThumbController::thumbY() const
{
    // A viewport shorter than the thumb leaves no track: the thumb stays at the top.
    if (m_trackLength <= 0)
        return 0;
    // With a track of 400, an offset of 500 in an extent of 2000 gives 0.25, so the thumb sits at
    // 100. Overscroll is clamped to the ends.
    const qreal fraction
        = m_paint.maxExtent > 0 ? std::clamp(m_paint.offset / m_paint.maxExtent, 0.0, 1.0) : 0.0;
    return std::clamp(m_trackLength * fraction, 0.0, m_trackLength);
}

qreal FastScrollThumbController::shownOffset() const
{
    return m_pendingOffset.value_or(m_offset);
}

void FastScrollThumbController::syncPaint()
{
    // Without a list the last snapshot stays, so the thumb doesn't leap while the geometry is
    // invalid.
    if (!m_listPresent)
        return;
    const Paint next{shownOffset(), m_maxExtent, m_visible || m_dragging};
    if (next == m_paint)
        return;
    m_paint = next;
    Q_EMIT paintChanged();
}

void FastScrollThumbController::updateTrackActive()
{
    const bool active = m_listPresent && m_maxExtent > 0;
    if (active == m_trackActive)
        return;
    m_trackActive = active;
    Q_EMIT trackActiveChanged();
}

void FastScrollThumbController::setVisible(bool visible)
{
    m_visible = visible;
    syncPaint();
}

void FastScrollThumbController::showBriefly()
{
    if (!m_visible)
        setVisible(true);
    m_hideTimer = m_clock->singleShot(HideDelay, this, [this] {
        // Both flags are read when the timer fires, as a drag may have begun or auto-hide been
        // turned off since.
        if (!m_dragging && m_autoHide)
            setVisible(false);
    });
}

void FastScrollThumbController::dragStarted(qreal pointerY)
{
    m_pointerY = pointerY;
    m_dragging = true;
    Q_EMIT draggingChanged();
    setDeferring(true);
    m_hideTimer.cancel();
    m_visible = true;
    syncPaint();
}

void FastScrollThumbController::dragMovedTo(qreal pointerY)
{
    const qreal dy = pointerY - m_pointerY;
    m_pointerY = pointerY;
    dragMoved(dy);
}

void FastScrollThumbController::dragMoved(qreal dy)
{
    if (!m_listPresent || m_trackLength <= 0 || m_maxExtent <= 0)
        return;
    // Starts from the pending offset if there is one, so several moves within a frame add up. With
    // a track of 400 and an extent of 2000, a dy of 10 moves the list by 50.
    const qreal from = shownOffset();
    m_pendingOffset = std::clamp(from + dy / m_trackLength * m_maxExtent, 0.0, m_maxExtent);
    syncPaint();
    scheduleJump();
}

void FastScrollThumbController::dragEnded()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    Q_EMIT draggingChanged();
    showBriefly();
    releaseAfterJump(ReleaseBudget);
}

void FastScrollThumbController::scheduleJump()
{
    // Later moves in the same frame only update the pending offset; the timer already running
    // picks up the newest.
    if (m_jumpTimer.isActive())
        return;
    m_jumpTimer = m_clock->singleShot(FrameInterval, this, [this] { runJump(); });
}

void FastScrollThumbController::runJump()
{
    if (!m_pendingOffset)
        return;
    if (!m_listPresent) {
        m_pendingOffset.reset();
        return;
    }
    // Clamped again because the extent may have shrunk since the move.
    const qreal target = std::clamp(*m_pendingOffset, 0.0, std::max(m_maxExtent, 0.0));
    // Cleared before the signal, so an offset reported back during the jump is painted as the real
    // one.
    m_pendingOffset.reset();
    if (std::abs(target - m_offset) >= 0.5) {
        Q_EMIT jumpRequested(target);
        syncPaint();
    }
}

void FastScrollThumbController::releaseAfterJump(int budget)
{
    m_releaseTimer = m_clock->singleShot(FrameInterval, this, [this, budget] {
        // A new drag took over: its end releases the images.
        if (m_dragging)
            return;
        // Waits another frame while a jump is outstanding; at budget 0 the pending offset is
        // dropped and images are released regardless.
        if ((m_jumpTimer.isActive() || m_pendingOffset) && budget > 0) {
            releaseAfterJump(budget - 1);
            return;
        }
        m_pendingOffset.reset();
        setDeferring(false);
    });
}

void FastScrollThumbController::setDeferring(bool deferring)
{
    if (m_deferring == deferring)
        return;
    m_deferring = deferring;
    if (m_deferImages)
        m_deferImages(deferring);
}

} // namespace orvia

#include "moc_fast_scroll_thumb_controller.cpp"
