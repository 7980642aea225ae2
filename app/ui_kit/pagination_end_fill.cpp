#include "ui_kit/pagination_end_fill.h"

#include "ui_kit/app_clock.h"

#include "ui_kit/grid_columns.h"

#include <QMetaObject>

#include <algorithm>

namespace orvia {

namespace {
namespace ORVIA_UNIT {
constexpr qreal ScrollRatio = 0.1;
constexpr qreal FrameRatio = 0.5;
} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

PaginationEndFillController::PaginationEndFillController(QObject *parent) : QObject(parent)
{ }

PaginationEndFillController::PaginationEndFillController(Clock &clock, QObject *parent)
    : QObject(parent), m_clock(&clock)
{ }

PaginationEndFillController::~PaginationEndFillController() = default;

Clock &PaginationEndFillController::clock()
{
    return clockFor(*this, m_clock);
}

void PaginationEndFillController::setThreshold(qreal threshold)
{
    if (threshold == m_threshold)
        return;
    m_threshold = threshold;
    Q_EMIT inputsChanged();
}

void PaginationEndFillController::setHasMore(bool hasMore)
{
    if (hasMore == m_hasMore)
        return;
    m_hasMore = hasMore;
    Q_EMIT inputsChanged();
}

void PaginationEndFillController::setIsLoadingMore(bool loading)
{
    if (loading == m_isLoadingMore)
        return;
    m_isLoadingMore = loading;
    Q_EMIT inputsChanged();
    inputChanged();
}

void PaginationEndFillController::setIsLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    Q_EMIT inputsChanged();
}

void PaginationEndFillController::setItemCount(int count)
{
    if (count == m_itemCount)
        return;
    m_itemCount = count;
    m_itemCountChanged = true;
    Q_EMIT inputsChanged();
    inputChanged();
}

void PaginationEndFillController::setHasMetrics(bool has)
{
    if (has == m_hasMetrics)
        return;
    m_hasMetrics = has;
    Q_EMIT inputsChanged();
}

void PaginationEndFillController::setMaxExtent(qreal extent)
{
    if (extent == m_maxExtent)
        return;
    m_maxExtent = extent;
    Q_EMIT inputsChanged();
}

void PaginationEndFillController::setPixels(qreal pixels)
{
    if (pixels == m_pixels)
        return;
    m_pixels = pixels;
    Q_EMIT inputsChanged();
}

void PaginationEndFillController::setViewport(qreal viewport)
{
    if (viewport == m_viewport)
        return;
    m_viewport = viewport;
    Q_EMIT inputsChanged();
}

void PaginationEndFillController::setGridColumns(GridColumns *columns)
{
    if (columns == m_gridColumns)
        return;
    disconnect(m_coverSizeConnection);
    m_gridColumns = columns;
    if (columns) {
        // Fewer or more columns change how much of the view the rows fill: a fresh look once
        // the grid has been laid out again with its new count.
        m_coverSizeConnection = connect(columns, &GridColumns::coverSizeChanged, this, [this] {
            setRequested(false);
            scheduleCheck(2);
        });
    }
    Q_EMIT inputsChanged();
}

void PaginationEndFillController::setWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    disconnect(m_syncConnection);
    disconnect(m_frameConnection);
    m_window = window;
    if (window) {
        // The render thread synchronises a frame with the items while the GUI thread waits,
        // after the items laid themselves out: a frame synchronised since a look was asked
        // for shows the list as it is now.
        m_syncConnection = connect(
            window, &QQuickWindow::beforeSynchronizing, this,
            [this] { m_syncedSinceAsked.store(true, std::memory_order_relaxed); },
            Qt::DirectConnection);
        m_frameConnection = connect(window, &QQuickWindow::frameSwapped, this,
            &PaginationEndFillController::frameDrawn, Qt::QueuedConnection);
    }
    Q_EMIT inputsChanged();
}

void PaginationEndFillController::frameDrawn()
{
    // The report of a frame arrives queued, so it may be that of a frame synchronised before
    // the look was asked for: that one drew the list as it was.
    if (!m_syncedSinceAsked.load(std::memory_order_relaxed))
        return;
    m_frameDrawn = true;
    if (!m_awaitingFrame)
        return;
    m_awaitingFrame = false;
    check(FrameRatio);
}

void PaginationEndFillController::metricsChanged()
{
    // Not at once: the list reports each step of a layout (a new width resizes the rows before
    // its header takes the width and lays its texts out, which makes it taller), and in between
    // the rows alone may look too short for the view. The size is judged once it held still for
    // a frame.
    scheduleCheck(1);
}

void PaginationEndFillController::scrolled()
{
    check(ScrollRatio);
}

void PaginationEndFillController::start()
{
    m_settledLoadingMore = m_isLoadingMore;
    m_itemCountChanged = false;
    // A first page too short for the window asks for the next one right after the first
    // frame, without any scrolling.
    scheduleCheck(1);
}

void PaginationEndFillController::check(qreal ratio)
{
    if (m_requested || m_isLoadingMore || !m_hasMetrics)
        return;
    if (!m_hasMore || m_isLoading)
        return;
    if (!nearEnd(ratio))
        return;
    setRequested(true);
    Q_EMIT endReached();
}

bool PaginationEndFillController::nearEnd(qreal ratio) const
{
    if (m_maxExtent <= 0)
        return true;
    const qreal rest = m_maxExtent - m_pixels;
    if (m_threshold >= 0)
        return rest < m_threshold;
    return rest <= m_viewport * ratio || m_pixels >= 0.9 * m_maxExtent;
}

void PaginationEndFillController::scheduleCheck(int frames)
{
    // One look pending at most, so a burst of changes looks once; a newer reason only ever
    // pushes it back.
    m_framesLeft = std::max(m_framesLeft, frames);
    m_awaitingFrame = false;
    m_frameDrawn = false;
    m_syncedSinceAsked.store(false, std::memory_order_relaxed);
    countDownFrames();
}

void PaginationEndFillController::countDownFrames()
{
    m_frameCheck.cancel();
    m_frameCheck = clock().singleShot(FrameInterval, this, [this] {
        if (--m_framesLeft > 0) {
            countDownFrames();
            return;
        }
        // A list the window has not drawn since is judged once it has: the frame lays it out.
        if (m_window && !m_frameDrawn) {
            m_awaitingFrame = true;
            m_window->update();
            return;
        }
        check(FrameRatio);
    });
}

void PaginationEndFillController::inputChanged()
{
    if (m_settlePending)
        return;
    m_settlePending = true;
    QMetaObject::invokeMethod(
        this, &PaginationEndFillController::settleInputs, Qt::QueuedConnection);
}

void PaginationEndFillController::settleInputs()
{
    m_settlePending = false;
    const bool finished = m_settledLoadingMore && !m_isLoadingMore;
    // The rows changed, even where they came back to their count (a page arrived and a reload
    // then put the first page back, in one turn): the list is another one now.
    const bool grown = m_itemCountChanged && !m_isLoadingMore;
    m_settledLoadingMore = m_isLoadingMore;
    m_itemCountChanged = false;
    // A page that arrived and still leaves the view unfilled asks for the next one at once; a
    // load that ended without new rows (a failed page) frees the latch and waits for a scroll.
    if (finished || grown)
        setRequested(false);
    if (grown)
        scheduleCheck(1);
}

void PaginationEndFillController::setRequested(bool requested)
{
    if (requested == m_requested)
        return;
    m_requested = requested;
    Q_EMIT requestedChanged();
}

} // namespace orvia

#include "moc_pagination_end_fill.cpp"
