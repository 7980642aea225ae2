/*
 * Turns row numbers into scroll offsets and applies them to a list surface that it does not own.
 * Requests wait through the frame scheduler until the surface is ready, and only then ask for the
 * row and move. The surface reports offset changes to onScroll(), where a flag raised around jumps
 * keeps those from counting as the user's. Scrolling and finished animations then feed one
 * decision about the move-to-current button, which combines a suppression window, the owner's
 * permission, row visibility and an idle timer.
 */
#include "orvia_one/features/queue/bloc/queue_auto_scroll_controller.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr std::chrono::milliseconds HideAfter{2000};
constexpr std::chrono::milliseconds SuppressFor{1800};
constexpr int AnimationMs = 600;
// Counts repeats after the first attempt, so a restore looks at up to six frames.
constexpr int RestoreTries = 5;
// Farther than this many rows, an animation first jumps to this distance from its target.
constexpr int LeadRows = 10;

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QueueAutoScrollController::QueueAutoScrollController(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

QueueAutoScrollController::~QueueAutoScrollController() = default;

double QueueAutoScrollController::targetOffset(int row, double viewport, double maxExtent)
{
    // Row 10 in a view of 600 gives 900 - 330 = 570; row 2 gives 180 - 330 = -150, clamped to 0.
    // The inner max is needed because std::clamp is undefined when the upper bound lies below the
    // lower.
    return std::clamp(RowExtent * row - 0.55 * viewport, 0.0, std::max(0.0, maxExtent));
}

bool QueueAutoScrollController::isIndexVisible(int row, double offset, double viewport)
{
    if (viewport <= 0)
        return false;
    const double top = RowExtent * row;
    // Row 10 starts at 900: in a view of 600 it is hidden at offset 301 (900 < 900 fails) and
    // visible at 302.
    return top + RowExtent > offset + 1 && top < offset + viewport - 1;
}

double QueueAutoScrollController::clampOffset(double offset) const
{
    return std::clamp(offset, 0.0, std::max(0.0, m_surface->maxExtent()));
}

void QueueAutoScrollController::jumpByCode(double offset)
{
    // The flag covers only onScroll() calls made while jumpTo() runs; a surface that reported the
    // jump later would have it counted as a user scroll.
    m_scrollingByCode = true;
    m_surface->jumpTo(clampOffset(offset));
    m_scrollingByCode = false;
}

void QueueAutoScrollController::onScroll()
{
    if (m_scrollingByCode)
        return;
    // jumpToCurrentRobust() compares this count over a frame to learn whether to drop its second
    // jump.
    ++m_userScrolls;
    updateMoveButtonFromVisibility();
}

void QueueAutoScrollController::whenReady(int tries, std::function<void()> run)
{
    QPointer self(this);
    m_inputs.afterFrame([self, tries, run = std::move(run)]() mutable {
        if (!self || self->m_disposed)
            return;
        // Each retry schedules one more frame, so 20 tries mean at most 21 callbacks before `run`
        // is called regardless. The guarded pointer covers a controller destroyed in between.
        if (!self->ready() && tries > 0) {
            self->whenReady(tries - 1, std::move(run));
            return;
        }
        run();
    });
}

void QueueAutoScrollController::jumpToCurrentRobust(
    std::function<int()> currentIndex, std::function<void()> onJumped)
{
    QPointer self(this);
    whenReady(m_inputs.waitTries, [self, currentIndex, onJumped] {
        // No null test is needed at this point, as whenReady() has just checked the same object.
        self->jumpNow(currentIndex, onJumped);
        // Once more after the following frame: the first jump may have run against a layout
        // that was still settling. Not when the user has scrolled since.
        const int scrolls = self->m_userScrolls;
        self->m_inputs.afterFrame([self, currentIndex, onJumped, scrolls] {
            if (self && self->m_userScrolls == scrolls)
                self->jumpNow(currentIndex, onJumped);
        });
    });
}

void QueueAutoScrollController::jumpNow(
    const std::function<int()> &currentIndex, const std::function<void()> &onJumped)
{
    // whenReady() also calls in when its tries ran out, so readiness is tested again.
    if (m_disposed || !ready())
        return;
    const int index = currentIndex();
    // Stored even when the jump is given up, so that the button is judged by the newest row.
    m_currentRow = index;
    // A list the user holds stays under the finger: the jump is given up, as it is once the
    // user has scrolled, and the user's own scrolling decides the move-to-current button.
    if (!m_surface->isHeld()) {
        // No current row sends the list to its top.
        const double target = index < 0
            ? 0
            : targetOffset(index, m_surface->viewportHeight(), m_surface->maxExtent());
        jumpByCode(target);
        setShowMoveButton(false);
    }
    if (onJumped)
        onJumped();
}

void QueueAutoScrollController::animateToCurrentFromLead(std::function<int()> currentIndex)
{
    // A ready list starts moving at once, in the same call, unlike the jump, which always waits a
    // frame.
    if (ready()) {
        animateNow(currentIndex);
        return;
    }
    QPointer self(this);
    whenReady(m_inputs.waitTries, [self, currentIndex] { self->animateNow(currentIndex); });
}

void QueueAutoScrollController::animateNow(const std::function<int()> &currentIndex)
{
    if (m_disposed || !ready())
        return;
    const int index = currentIndex();
    if (index < 0)
        return;
    m_currentRow = index;
    const double target = targetOffset(index, m_surface->viewportHeight(), m_surface->maxExtent());
    const int top = int(std::floor(m_surface->offset() / RowExtent));
    // Leaves a short run from the same side: from top row 5 to row 50 it jumps to row 40 first,
    // and from 50 to 5 it jumps to row 15.
    if (std::abs(index - top) > LeadRows)
        jumpByCode(RowExtent * (index < top ? index + LeadRows : index - LeadRows));
    setShowMoveButton(false);
    QPointer self(this);
    // The end of the animation judges the button afresh, since the list may have stopped with the
    // row out of view.
    m_surface->animateTo(target, AnimationMs, [self] {
        if (self)
            self->updateMoveButtonFromVisibility();
    });
}

void QueueAutoScrollController::restoreOffset(double offset, bool revealMoveButton)
{
    restoreWhenReady(offset, revealMoveButton, RestoreTries);
}

void QueueAutoScrollController::restoreWhenReady(double offset, bool revealMoveButton, int tries)
{
    QPointer self(this);
    m_inputs.afterFrame([self, offset, revealMoveButton, tries] {
        if (!self || self->m_disposed)
            return;
        // When the tries run out the restore is dropped silently, with the offset untouched.
        if (!self->ready()) {
            if (tries > 0)
                self->restoreWhenReady(offset, revealMoveButton, tries - 1);
            return;
        }
        // The list may have become shorter since the offset was saved; jumpByCode() clamps it to
        // the present range.
        self->jumpByCode(offset);
        if (revealMoveButton)
            self->updateMoveButtonFromVisibility();
    });
}

void QueueAutoScrollController::suppressMoveButton()
{
    // Monotonic time keeps the window at its length when the wall clock is changed.
    m_suppressedUntil = m_inputs.clock.monotonicNow() + SuppressFor;
    setShowMoveButton(false);
}

void QueueAutoScrollController::dispose()
{
    m_disposed = true;
    m_hideTimer.cancel();
    // With no surface ready() is false, so later calls that need the list do nothing.
    m_surface = nullptr;
}

void QueueAutoScrollController::setShowMoveButton(bool show, bool resetIdleTimer)
{
    // The listener hears changes only, not repeated requests for the same state.
    if (show != m_showButton) {
        m_showButton = show;
        if (m_inputs.onMoveButtonVisibilityChanged)
            m_inputs.onMoveButtonVisibilityChanged(show);
    }
    if (!show) {
        m_hideTimer.cancel();
        return;
    }
    // A restart pushes the hiding back: scrolls at 0 s and 1.5 s hide the button at 3.5 s. Without
    // `resetIdleTimer` a running timer keeps its end.
    if (resetIdleTimer || !m_hideTimer.isActive()) {
        m_hideTimer = m_inputs.clock.singleShot(HideAfter, this, [this] {
            if (!m_disposed)
                setShowMoveButton(false);
        });
    }
}

void QueueAutoScrollController::updateMoveButtonFromVisibility()
{
    if (m_disposed)
        return;
    // Suppression comes before the other tests and hides the button even when the row is out of
    // view; a window that has passed is cleared here, on the first check after it.
    if (m_suppressedUntil) {
        if (*m_suppressedUntil > m_inputs.clock.monotonicNow()) {
            setShowMoveButton(false);
            return;
        }
        m_suppressedUntil.reset();
    }
    if (m_inputs.canShowMoveButton && !m_inputs.canShowMoveButton()) {
        setShowMoveButton(false);
        return;
    }
    // While the list is not laid out, visibility cannot be judged, and the button stays as it is.
    if (!ready())
        return;
    if (m_currentRow < 0) {
        setShowMoveButton(false);
        return;
    }
    const bool hidden
        = !isIndexVisible(m_currentRow, m_surface->offset(), m_surface->viewportHeight());
    setShowMoveButton(hidden, hidden);
}

} // namespace orvia

#include "moc_queue_auto_scroll_controller.cpp"
