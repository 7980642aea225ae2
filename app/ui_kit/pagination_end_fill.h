#pragma once

#include "core/clock.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>

#include <atomic>
#include <chrono>

namespace orvia {

class GridColumns;

// The load-more trigger of paged lists and grids (QML: PaginationEndFill). QML feeds it the
// vertical list's metrics and the caller's paging state; it raises endReached() once when the
// user has scrolled close to the end, or when the loaded rows do not fill the view, and then
// stays latched until the list reports that a page arrived or the load finished.
//
// The end is near when the list cannot scroll at all, or when the rest below the view is below
// `threshold` (with one), else at most viewport × ratio or the offset is at 90 % of the
// maximum. A scroll checks at once with ratio 0.1; a change of the list's size, the first
// layout and a page that arrived check with ratio 0.5 after a frame, the one look pending
// pushed back by each further change, so a list still laying itself out is not judged. With
// the list's window known, that look also waits for a frame drawn after it was asked for: a
// busy machine can run the frame's timer before the window laid the list out and drew it.
class PaginationEndFillController : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PaginationEndFillController)

    // Logical pixels; below 0: no threshold.
    Q_PROPERTY(qreal threshold READ threshold WRITE setThreshold NOTIFY inputsChanged)
    Q_PROPERTY(bool hasMore READ hasMore WRITE setHasMore NOTIFY inputsChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore WRITE setIsLoadingMore NOTIFY inputsChanged)
    Q_PROPERTY(bool isLoading READ isLoading WRITE setIsLoading NOTIFY inputsChanged)
    Q_PROPERTY(int itemCount READ itemCount WRITE setItemCount NOTIFY inputsChanged)
    // The list: whether it has laid itself out, its maximum scroll extent, its offset from the
    // top and its viewport height.
    Q_PROPERTY(bool hasMetrics READ hasMetrics WRITE setHasMetrics NOTIFY inputsChanged)
    Q_PROPERTY(qreal maxExtent READ maxExtent WRITE setMaxExtent NOTIFY inputsChanged)
    Q_PROPERTY(qreal pixels READ pixels WRITE setPixels NOTIFY inputsChanged)
    Q_PROPERTY(qreal viewport READ viewport WRITE setViewport NOTIFY inputsChanged)
    // The cover-size source: a change of the cover size re-checks after the grid's relayout.
    Q_PROPERTY(
        orvia::GridColumns *gridColumns READ gridColumns WRITE setGridColumns NOTIFY inputsChanged)
    // The list's window: its drawn frames pace the looks after a change.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY inputsChanged)
    Q_PROPERTY(bool requested READ isRequested NOTIFY requestedChanged)

public:
    static constexpr std::chrono::milliseconds FrameInterval{16};

    // For QML: the clock installed on the engine that makes it (AppClock).
    explicit PaginationEndFillController(QObject *parent = nullptr);
    // `clock` must outlive the controller.
    explicit PaginationEndFillController(Clock &clock, QObject *parent = nullptr);
    ~PaginationEndFillController() override;

    qreal threshold() const { return m_threshold; }
    void setThreshold(qreal threshold);
    bool hasMore() const { return m_hasMore; }
    void setHasMore(bool hasMore);
    bool isLoadingMore() const { return m_isLoadingMore; }
    void setIsLoadingMore(bool loading);
    bool isLoading() const { return m_isLoading; }
    void setIsLoading(bool loading);
    int itemCount() const { return m_itemCount; }
    void setItemCount(int count);
    bool hasMetrics() const { return m_hasMetrics; }
    void setHasMetrics(bool has);
    qreal maxExtent() const { return m_maxExtent; }
    void setMaxExtent(qreal extent);
    qreal pixels() const { return m_pixels; }
    void setPixels(qreal pixels);
    qreal viewport() const { return m_viewport; }
    void setViewport(qreal viewport);
    GridColumns *gridColumns() const { return m_gridColumns; }
    void setGridColumns(GridColumns *columns);
    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    bool isRequested() const { return m_requested; }

    // The list's content or viewport size changed: checks once it held still for a frame.
    Q_INVOKABLE void metricsChanged();
    // The user scrolled the list (an update, an overscroll or the end of a scroll).
    Q_INVOKABLE void scrolled();
    // The list and its first layout are there: checks after the next frame.
    Q_INVOKABLE void start();

Q_SIGNALS:
    void inputsChanged();
    void requestedChanged();
    void endReached();

private:
    Q_DISABLE_COPY_MOVE(PaginationEndFillController)

    void check(qreal ratio);
    [[nodiscard]] bool nearEnd(qreal ratio) const;
    void scheduleCheck(int frames);
    void countDownFrames();
    void frameDrawn();
    void inputChanged();
    void settleInputs();
    void setRequested(bool requested);

    // The clock it was made with, else its QML engine's (see clock()).
    [[nodiscard]] Clock &clock();

    Clock *m_clock = nullptr;
    qreal m_threshold = -1;
    bool m_hasMore = true;
    bool m_isLoadingMore = false;
    bool m_isLoading = false;
    int m_itemCount = 0;
    bool m_hasMetrics = false;
    qreal m_maxExtent = 0;
    qreal m_pixels = 0;
    qreal m_viewport = 0;
    QPointer<GridColumns> m_gridColumns;
    QMetaObject::Connection m_coverSizeConnection;
    bool m_requested = false;
    // The paging state as of the last settled change; QML sets the inputs one by one, and a
    // new state is judged as a whole once they all arrived.
    bool m_settledLoadingMore = false;
    // Whether the row count changed since the inputs were last judged.
    bool m_itemCountChanged = false;
    bool m_settlePending = false;
    // The look after the next frames (start, a page that arrived, a new size), and how many
    // frames are still to pass before it.
    TimerHandle m_frameCheck;
    int m_framesLeft = 0;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_syncConnection;
    QMetaObject::Connection m_frameConnection;
    // Whether the window synchronised a frame since the pending look was asked for (set on
    // the render thread), whether it drew one, and whether that look waits for the next one.
    std::atomic<bool> m_syncedSinceAsked = false;
    bool m_frameDrawn = false;
    bool m_awaitingFrame = false;
};

} // namespace orvia
