/*
 * Turns pointer, scroll, wheel and tap input into movements of a two-page vertical pager, and
 * draws its slides frame by frame. Gestures end in a jump or an animation on the pager; the pager
 * changes its offset and calls its moved callback, from which the controller updates the current
 * page and tells its listeners. The list-at-top flag is shared by the gestures and decides whether
 * a pull, a wheel step or a tap may close the related page. A change of track brings the pager
 * back to the main panel.
 */
#include "orvia_one/features/now_playing/bloc/playing_related_page_controller.h"

#include "orvia_one/features/now_playing/bloc/playing_track_view.h"
#include "ui_kit/app_clock.h"

#include <algorithm>
#include <cmath>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// What a track change is to the pager: another item, even when only its record changed.
bool sameTrack(const PlaybackState &a, const PlaybackState &b)
{
    return a.trackId == b.trackId && a.path == b.path && a.title == b.title
        && a.subAppJson == b.subAppJson && a.playType == b.playType;
}

// A wheel notch (120 eighths of a degree) moves the content by about this many pixels.
constexpr double NotchPixels = 20;

} // namespace ORVIA_UNIT
} // namespace

PlayingRelatedPager::~PlayingRelatedPager() = default;

PlayingRelatedPageView::PlayingRelatedPageView(std::function<Clock &()> clock, QObject *parent)
    : QObject(parent), m_clock(std::move(clock))
{ }

PlayingRelatedPageView::~PlayingRelatedPageView() = default;

// The offset as a share of the page height: 150 px of 600 is page 0.25. Without a height there is
// nothing to divide by, so there is no page.
std::optional<double> PlayingRelatedPageView::page() const
{
    if (m_viewport <= 0)
        return std::nullopt;
    return m_offset / m_viewport;
}

void PlayingRelatedPageView::jumpTo(double offset)
{
    // The slide has to go before the offset is set; otherwise its next frame would pull the pager
    // away from the new place.
    m_slide.reset();
    m_frames.cancel();
    setOffset(std::clamp(offset, 0.0, maxOffset()));
}

void PlayingRelatedPageView::animateToPage(int page, std::chrono::milliseconds duration)
{
    if (!isAttached())
        return;
    const Clock &clock = m_clock();
    // Starts from the present offset, so a slide that replaces another one goes on from where the
    // pager stands.
    m_slide = Slide{.from = m_offset,
        .to = std::clamp(page, 0, 1) * m_viewport,
        .start = clock.monotonicNow(),
        .duration = duration};
    m_frames = m_clock().periodic(FrameInterval, this, [this] { step(); });
}

void PlayingRelatedPageView::step()
{
    if (!m_slide)
        return;
    const auto elapsed = m_clock().monotonicNow() - m_slide->start;
    // A duration of 0 or less counts as finished at the first frame, which also avoids dividing by
    // zero.
    const double t = m_slide->duration.count() <= 0
        ? 1.0
        : std::min(1.0, double(elapsed.count()) / double(m_slide->duration.count()));
    // Fast at first, then slowing: half-way through a slide from 0 to 600 px, t is 0.5, eased is 1
    // - 0.125 = 0.875 and the offset is 525.
    const double eased = 1 - std::pow(1 - t, 3);
    // Copied because the last frame clears the slide before its end points are used. Clearing
    // comes before the offset is set, so a listener that starts a new slide from the notification
    // does not lose it.
    const Slide slide = *m_slide;
    if (t >= 1) {
        m_slide.reset();
        m_frames.cancel();
    }
    setOffset(slide.from + (slide.to - slide.from) * eased);
}

void PlayingRelatedPageView::setViewportHeight(double height)
{
    height = std::max(0.0, height);
    if (height == m_viewport)
        return;
    // A slide under way ends on its page at once: the pages it ran between have a new size.
    const double page
        = m_slide ? (m_viewport > 0 ? m_slide->to / m_viewport : 0) : this->page().value_or(0);
    m_slide.reset();
    m_frames.cancel();
    m_viewport = height;
    // The page is kept and the pixels are worked out again: page 1 at 600 px becomes offset 800
    // when the height grows to 800. Height 0 makes the offset 0.
    const double offset = page * height;
    if (offset != m_offset) {
        m_offset = offset;
        Q_EMIT offsetChanged();
    }
    // Called even when the offset stayed the same, as on page 0, because the new height can change
    // whether the pager is attached.
    if (moved)
        moved();
}

void PlayingRelatedPageView::setOffset(double offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    Q_EMIT offsetChanged();
    if (moved)
        moved();
}

// The view asks for the clock through a callback when it needs one, so none is looked up during
// construction.
PlayingRelatedPageController::PlayingRelatedPageController(QObject *parent)
    : QObject(parent)
    , m_ownView(new PlayingRelatedPageView([this]() -> Clock & { return clock(); }, this))
{
    attachTo(*m_ownView);
}

PlayingRelatedPageController::PlayingRelatedPageController(
    PlayingRelatedPager &pager, Clock &clock, QObject *parent)
    : QObject(parent), m_clock(&clock)
{
    attachTo(pager);
}

PlayingRelatedPageController::~PlayingRelatedPageController()
{
    // The callback captures this controller and a pager passed in outlives it, so it must not stay
    // behind.
    m_pager->moved = {};
}

void PlayingRelatedPageController::attachTo(PlayingRelatedPager &pager)
{
    m_pager = &pager;
    m_pager->moved = [this] { pagerMoved(); };
}

Clock &PlayingRelatedPageController::clock()
{
    return clockFor(*this, m_clock);
}

double PlayingRelatedPageController::pageOffset() const
{
    return m_pager->isAttached() ? m_pager->page().value_or(0) : 0;
}

double PlayingRelatedPageController::handleProgress() const
{
    return std::clamp(pageOffset(), 0.0, 1.0);
}

double PlayingRelatedPageController::handleOpacity() const
{
    // The handle disappears when the page is past 0.98 and the list is scrolled away from its top;
    // at opacity 0 it takes no input either.
    return handleProgress() > HandleHidePage && !m_listAtTop ? 0 : 1;
}

bool PlayingRelatedPageController::handleResponds(double opacity)
{
    return std::clamp(opacity, 0.0, 1.0) >= HandleMinOpacity;
}

void PlayingRelatedPageController::dragBy(double dy)
{
    if (!m_pager->isAttached())
        return;
    // The sign turns round here: a finger moving down by 30 px lowers the offset by 30, towards
    // the main panel.
    m_pager->jumpTo(std::clamp(m_pager->offset() - dy, 0.0, m_pager->maxOffset()));
}

void PlayingRelatedPageController::snap(double velocity)
{
    if (!m_pager->isAttached())
        return;
    const double page = m_pager->page().value_or(0);
    int target = page >= 0.5 ? 1 : 0;
    // At page 0.3, a velocity of -400 opens the related page, while -100 is too slow to count and
    // the pager returns to page 0.
    if (velocity != 0 && std::abs(velocity) >= FlingVelocity)
        target = velocity < 0 ? 1 : 0;
    m_pager->animateToPage(target, SlideDuration);
}

void PlayingRelatedPageController::toggle(int fromPage)
{
    if (!m_pager->isAttached())
        return;
    m_pager->animateToPage(fromPage == 0 ? 1 : 0, SlideDuration);
}

void PlayingRelatedPageController::handlePointerDown(QPointF position)
{
    m_pointerDown = position;
    m_pointerLast = position;
    // A new press starts without a time or speed, so the last drag cannot decide how this one
    // settles.
    m_lastMove.reset();
    m_velocity = 0;
}

void PlayingRelatedPageController::handlePointerMove(QPointF position)
{
    const QPointF delta = m_pointerLast ? position - *m_pointerLast : QPointF();
    // Stored before the checks below, so that when paging starts part-way through a gesture the
    // pager moves by one step and not by all the distance covered until then.
    m_pointerLast = position;
    if (!m_listAtTop || !m_pager->isAttached() || m_pager->page().value_or(0) < ClosedPage)
        return;
    if (m_pointerDown) {
        const QPointF moved = position - *m_pointerDown;
        // Judged by the whole way since the press: a gesture that is more sideways than vertical
        // does not page.
        if (std::abs(moved.y()) < std::abs(moved.x()))
            return;
    }
    const std::chrono::milliseconds now = clock().monotonicNow();
    // Pixels per millisecond times 1000: 6 px in 16 ms is 375 px/s. Two moves in the same
    // millisecond keep the earlier speed, as there is no time to divide by.
    if (m_lastMove && now > *m_lastMove)
        m_velocity = delta.y() / double((now - *m_lastMove).count()) * 1000;
    m_lastMove = now;
    dragBy(delta.y());
}

void PlayingRelatedPageController::handlePointerUp()
{
    m_pointerDown.reset();
    m_pointerLast.reset();
    // A pager that reports no page counts as open here, so it is left alone.
    if (m_pager->isAttached() && m_pager->page().value_or(1) < OpenPage)
        snap(m_velocity);
}

void PlayingRelatedPageController::handleListScrolled(double offset)
{
    setListAtTop(offset <= 0);
    // The list is already marked as at its top, and the offset of 0 passed on meets the slack
    // test, so a pull past the top closes the page.
    if (offset < 0)
        handleOverscroll(1, offset, 0);
}

void PlayingRelatedPageController::handlePointerPressed(bool pressed, QPointF scenePosition)
{
    if (pressed)
        handlePointerDown(scenePosition);
    else
        handlePointerUp();
}

void PlayingRelatedPageController::handleScrollEnd(std::optional<double> dragVelocity)
{
    if (!m_pager->isAttached() || m_pager->page().value_or(0) < ClosedPage)
        return;
    if (m_pager->page().value_or(1) < OpenPage)
        snap(dragVelocity.value_or(0));
}

bool PlayingRelatedPageController::handleWheelDelta(int page, double dy)
{
    if (!m_pager->isAttached())
        return false;
    // Returns before the sum is touched, so noise never adds up to a page change.
    if (dy == 0 || std::abs(dy) < WheelNoise)
        return false;
    if ((page == 0 && dy < -WheelThreshold) || (page == 1 && dy > WheelThreshold)) {
        m_wheelSum = 0;
        return false;
    }
    // Three steps of 1.5 px on page 0 add up to 4.5 and open the related page at the third. Small
    // steps back are subtracted.
    m_wheelSum += dy;
    if (page == 0 && m_wheelSum >= WheelThreshold) {
        m_wheelSum = 0;
        toggle(0);
        return true;
    }
    // While the list is scrolled away from its top the sum is kept but the step is not consumed,
    // so the list can go on scrolling.
    if (page == 1 && m_wheelSum <= -WheelThreshold && m_listAtTop) {
        m_wheelSum = 0;
        toggle(1);
        return true;
    }
    return false;
}

bool PlayingRelatedPageController::handleWheel(int page, QPointF angleDelta, QPointF pixelDelta)
{
    // Qt counts upwards as positive, the gesture rules downwards. One notch up has an angle of 120
    // and gives -20 px, enough by itself to close the related page when its list is at the top.
    const double dy
        = pixelDelta.y() != 0 ? -pixelDelta.y() : -angleDelta.y() / 120 * ORVIA_UNIT::NotchPixels;
    return handleWheelDelta(page, dy);
}

bool PlayingRelatedPageController::handleOverscroll(int page, double overscroll, double listOffset)
{
    if (page == 0 && overscroll > 0) {
        toggle(0);
        return true;
    }
    if (page == 1 && overscroll < 0 && listOffset <= OverscrollListSlack) {
        toggle(1);
        return true;
    }
    return false;
}

void PlayingRelatedPageController::tapHandle()
{
    // On the open related page a tap would pull the list's content away under the user's
    // finger while they read further down: only a list at its top lets the tap close it.
    if (m_currentPage != 1 || m_listAtTop)
        toggle(m_currentPage);
}

void PlayingRelatedPageController::resetToMain(int trackedPage, const std::function<void()> &reset)
{
    setListAtTop(true);
    if (trackedPage == 0) {
        if (!m_pager->isAttached())
            return;
        const std::optional<double> page = m_pager->page();
        // A pager less than half-way open already rounds to page 0 and is not moved.
        if (page && std::lround(*page) == 0)
            return;
    }
    if (m_pager->isAttached())
        m_pager->jumpTo(0);
    // Tests the page passed in, because the jump above may already have set the current page to 0.
    // For a detached pager, which cannot jump, this is what brings the tracked page back.
    if (trackedPage != 0 && reset)
        reset();
}

void PlayingRelatedPageController::followPlayback(const PlaybackState &playback)
{
    // Compared before the stored playback is replaced. The first playback has nothing to differ
    // from and moves nothing.
    const bool changedTrack = m_followed && !ORVIA_UNIT::sameTrack(*m_followed, playback);
    m_followed = playback;
    if (!changedTrack)
        return;
    resetToMain(m_currentPage, [this] {
        m_currentPage = 0;
        Q_EMIT changed();
    });
}

void PlayingRelatedPageController::followTrackView(PlayingTrackView *view)
{
    if (view)
        followPlayback(view->playback());
}

void PlayingRelatedPageController::setListAtTop(bool atTop)
{
    if (atTop == m_listAtTop)
        return;
    m_listAtTop = atTop;
    Q_EMIT changed();
}

void PlayingRelatedPageController::pagerMoved()
{
    // The page the pager is nearest to, as a page view reports it.
    if (m_pager->isAttached()) {
        if (const std::optional<double> page = m_pager->page())
            m_currentPage = int(std::lround(*page));
    }
    // Sent even when the nearest page is the same, since the handle's turn and opacity follow the
    // fractional page.
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_playing_related_page_controller.cpp"
