#pragma once

#include "core/clock.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

// The list a QueueAutoScrollController moves: its scroll offset (0 at the top), its visible
// height and how far it scrolls. Ready once it is laid out and knows its extents.
class QueueScrollSurface
{
public:
    virtual ~QueueScrollSurface() = default;
    [[nodiscard]] virtual bool isReady() const = 0;
    [[nodiscard]] virtual double offset() const = 0;
    [[nodiscard]] virtual double viewportHeight() const = 0;
    [[nodiscard]] virtual double maxExtent() const = 0;
    // The user's finger (or pointer) holds the list: it is being dragged.
    [[nodiscard]] virtual bool isHeld() const = 0;
    virtual void jumpTo(double offset) = 0;
    // Moves smoothly to `offset` over `ms` (ease-out cubic) and calls `done` at the end.
    virtual void animateTo(double offset, int ms, std::function<void()> done) = 0;
};

// Keeps a queue list's playing row in view: jumps to it when the list opens or its filter
// changes, animates to it from the move-to-current button, puts a saved offset back after the
// list was rebuilt, and decides when the move-to-current button shows (while the current row
// is out of view, hiding 2 s after scrolling stops). Positions come from row indices and the
// fixed row height; rows are never measured. Row indices are asked for when the scroll runs,
// so they see the latest state.
class QueueAutoScrollController : public QObject
{
    Q_OBJECT

public:
    static constexpr double RowExtent = 90;

    // Runs a callback after the next frame is drawn.
    using FrameScheduler = std::function<void(std::function<void()>)>;

    struct Inputs
    {
        Clock &clock;
        FrameScheduler afterFrame;
        // Whether the button may show now, and where its visibility goes.
        std::function<bool()> canShowMoveButton;
        std::function<void(bool)> onMoveButtonVisibilityChanged;
        // Further frames to wait for the list to be laid out before a scroll is given up.
        int waitTries = 20;
    };

    explicit QueueAutoScrollController(Inputs inputs, QObject *parent = nullptr);
    ~QueueAutoScrollController() override;

    // The list; it must call onScroll() on every change of its offset. May be null (not
    // attached): nothing is ready then.
    void setSurface(QueueScrollSurface *surface) { m_surface = surface; }
    void onScroll();

    // Jumps to the current row after the next frame and once more after the one after, unless
    // the user scrolled between. A jump due while the user holds the list is given up (the list
    // stays under the finger); `onJumped` runs all the same.
    void jumpToCurrentRobust(
        std::function<int()> currentIndex, std::function<void()> onJumped = {});
    void animateToCurrentFromLead(std::function<int()> currentIndex);
    void restoreOffset(double offset, bool revealMoveButton = false);
    // Hides the button and keeps it hidden for 1800 ms (the user just played an entry).
    void suppressMoveButton();
    void hideMoveButtonNow() { setShowMoveButton(false); }
    // Pending frame callbacks and the hide timer do nothing afterwards.
    void dispose();

    [[nodiscard]] bool isMoveButtonShown() const { return m_showButton; }
    [[nodiscard]] int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row) { m_currentRow = row; }

    // Where row `row` lands with its top at 55 % of the view, clamped to the scroll range.
    [[nodiscard]] static double targetOffset(int row, double viewport, double maxExtent);
    // A row that shows by one pixel or less counts as hidden.
    [[nodiscard]] static bool isIndexVisible(int row, double offset, double viewport);

private:
    Q_DISABLE_COPY_MOVE(QueueAutoScrollController)
    using Ms = std::chrono::milliseconds;

    [[nodiscard]] bool ready() const { return m_surface && m_surface->isReady(); }
    [[nodiscard]] double clampOffset(double offset) const;
    void jumpByCode(double offset);
    // Waits frame by frame (at most `tries` more) for the list to be ready, then runs `run`
    // (also when it never became ready: `run` checks).
    void whenReady(int tries, std::function<void()> run);
    void jumpNow(const std::function<int()> &currentIndex, const std::function<void()> &onJumped);
    void animateNow(const std::function<int()> &currentIndex);
    void restoreWhenReady(double offset, bool revealMoveButton, int tries);
    void setShowMoveButton(bool show, bool resetIdleTimer = false);
    void updateMoveButtonFromVisibility();

    Inputs m_inputs;
    QueueScrollSurface *m_surface = nullptr;
    bool m_scrollingByCode = false;
    // Scrolls the user made (not by code): a late second jump does not undo them.
    int m_userScrolls = 0;
    std::optional<Ms> m_suppressedUntil;
    bool m_showButton = false;
    int m_currentRow = -1;
    bool m_disposed = false;
    TimerHandle m_hideTimer;
};

} // namespace orvia
