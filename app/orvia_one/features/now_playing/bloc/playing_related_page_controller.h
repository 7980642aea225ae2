#pragma once

#include "core/clock.h"
#include "models/playback_state.h"

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class PlayingTrackView;

// The two-page vertical pager of the now-playing tab as its gesture rules see it: page 0 the
// main panel, page 1 the related content. Offsets are in pixels and grow from page 0 towards
// page 1.
class PlayingRelatedPager
{
public:
    virtual ~PlayingRelatedPager();

    // Whether a page view is laid out over the pager; a detached pager neither moves nor
    // reports a page.
    [[nodiscard]] virtual bool isAttached() const = 0;
    // The fractional page (0 … 1); none while the view has no size yet.
    [[nodiscard]] virtual std::optional<double> page() const = 0;
    [[nodiscard]] virtual double offset() const = 0;
    [[nodiscard]] virtual double maxOffset() const = 0;
    // Moves to `offset` at once, ending a running animation.
    virtual void jumpTo(double offset) = 0;
    // Moves to `page` over `duration` with an ease-out cubic curve; a later jump or animation
    // takes over from it.
    virtual void animateToPage(int page, std::chrono::milliseconds duration) = 0;

    // Called after every change of the offset or of the pager's size.
    std::function<void()> moved;
};

// The pager the tab draws: its size comes from the view, its offset moves with the clock.
class PlayingRelatedPageView final : public QObject, public PlayingRelatedPager
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by PlayingRelatedPageController")

    // Where page 1 begins relative to the top of page 0; the pages slide up by it.
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged)

public:
    // `clock` gives the clock its slides are timed by, when they start.
    explicit PlayingRelatedPageView(std::function<Clock &()> clock, QObject *parent = nullptr);
    ~PlayingRelatedPageView() override;

    [[nodiscard]] bool isAttached() const override { return m_viewport > 0; }
    [[nodiscard]] std::optional<double> page() const override;
    [[nodiscard]] double offset() const override { return m_offset; }
    [[nodiscard]] double maxOffset() const override { return m_viewport; }
    void jumpTo(double offset) override;
    void animateToPage(int page, std::chrono::milliseconds duration) override;

    // The height of one page, as laid out; 0 when the pager is not shown (detached). The page
    // in view stays in view when the height changes.
    Q_INVOKABLE void setViewportHeight(double height);

    static constexpr std::chrono::milliseconds FrameInterval{16};

Q_SIGNALS:
    void offsetChanged();

private:
    Q_DISABLE_COPY_MOVE(PlayingRelatedPageView)

    void setOffset(double offset);
    void step();
    std::function<Clock &()> m_clock;
    double m_viewport = 0;
    double m_offset = 0;
    // The running animation: from, to, when it began and how long it takes.
    struct Slide
    {
        double from = 0;
        double to = 0;
        std::chrono::milliseconds start{0};
        std::chrono::milliseconds duration{0};
    };
    std::optional<Slide> m_slide;
    TimerHandle m_frames;
};

// The gestures that page between the now-playing tab's main panel and its related content:
// the swipe handle's taps and drags, a pull on the related list while it shows its top, the end
// of a scroll, and the mouse wheel or trackpad on the desktop.
//
// A positive vertical delta is a movement downwards (of the finger, or of the content under a
// wheel scrolling down). Nothing moves while the pager is detached.
class PlayingRelatedPageController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The fractional page, 0 while detached.
    Q_PROPERTY(double pageOffset READ pageOffset NOTIFY changed)
    Q_PROPERTY(bool listAtTop READ listAtTop NOTIFY changed)
    // The page the pager last settled nearest to: 0 the main panel, 1 the related content.
    Q_PROPERTY(int currentPage READ currentPage NOTIFY changed)
    // The swipe handle: how far it is turned (0 … 1), how opaque it is, and whether it takes
    // pointer input.
    Q_PROPERTY(double handleProgress READ handleProgress NOTIFY changed)
    Q_PROPERTY(double handleOpacity READ handleOpacity NOTIFY changed)
    Q_PROPERTY(bool handleResponsive READ isHandleResponsive NOTIFY changed)
    // The pager the tab lays out; null when the controller was given another one.
    Q_PROPERTY(orvia::PlayingRelatedPageView *view READ view CONSTANT)

public:
    static constexpr double FlingVelocity = 250; // pixels per second
    static constexpr double WheelThreshold = 4; // pixels
    static constexpr double WheelNoise = 0.1; // pixels
    static constexpr double OpenPage = 0.995; // above it the related page counts as open
    static constexpr double ClosedPage = 0.01; // below it the related page counts as closed
    static constexpr double HandleHidePage = 0.98;
    static constexpr double HandleMinOpacity = 0.05;
    static constexpr double OverscrollListSlack = 24; // pixels
    static constexpr std::chrono::milliseconds SlideDuration{280};

    // QML's: pages its own view, timed by the engine's clock.
    explicit PlayingRelatedPageController(QObject *parent = nullptr);
    // Pages `pager`; `pager` and `clock` must outlive the controller.
    PlayingRelatedPageController(
        PlayingRelatedPager &pager, Clock &clock, QObject *parent = nullptr);
    ~PlayingRelatedPageController() override;

    [[nodiscard]] double pageOffset() const;
    [[nodiscard]] bool listAtTop() const { return m_listAtTop; }
    [[nodiscard]] int currentPage() const { return m_currentPage; }
    [[nodiscard]] double handleProgress() const;
    [[nodiscard]] double handleOpacity() const;
    [[nodiscard]] bool isHandleResponsive() const { return handleResponds(handleOpacity()); }
    [[nodiscard]] PlayingRelatedPageView *view() const { return m_ownView; }

    // Whether a handle drawn at `opacity` takes pointer input.
    [[nodiscard]] static bool handleResponds(double opacity);

    // Moves the pager by `dy` (up opens), within its two pages.
    void dragBy(double dy);
    // Settles on page 0 or 1: a fling of at least 250 px/s decides by its direction
    // (`velocity` < 0 is upwards: the related page), a slower one by the nearer page, half-way
    // counting as the related page.
    Q_INVOKABLE void snap(double velocity = 0);
    // From page 0 to the related page, from any other back to the main panel.
    Q_INVOKABLE void toggle(int fromPage);

    // The pointer on the related list; positions in any one coordinate system.
    void handlePointerDown(QPointF position);
    Q_INVOKABLE void handlePointerMove(QPointF position);
    void handlePointerUp();

    // The related list scrolled to `offset` (its top at 0; below 0 it is pulled past its top,
    // which closes the related page). Never consumes the scroll.
    Q_INVOKABLE void handleListScrolled(double offset);
    // The related list stopped scrolling; `dragVelocity` when a drag ended it (downwards
    // positive, px/s). A page left part-way open settles.
    void handleScrollEnd(std::optional<double> dragVelocity);
    Q_INVOKABLE void handleListScrollEnded() { handleScrollEnd(std::nullopt); }
    // The pointer on the related page went down or up at `scenePosition`.
    Q_INVOKABLE void handlePointerPressed(bool pressed, QPointF scenePosition);

    // Wheel or trackpad movement `dy` over `page`; true when it changed the page and must not
    // scroll anything else. Steps below 0.1 px are noise; steps gather until they pass 4 px
    // towards the other page; a step of more than 4 px the other way starts again.
    bool handleWheelDelta(int page, double dy);
    // A wheel event's angle (eighths of a degree) and pixel deltas, upwards positive as Qt
    // reports them; the pixel delta of a trackpad wins.
    Q_INVOKABLE bool handleWheel(int page, QPointF angleDelta, QPointF pixelDelta);
    // The page's content pulled past its edge by `overscroll` (past the bottom positive) while
    // its list stood at `listOffset`: from the main panel past its bottom opens the related
    // page, from the related list past its top (near its top) closes it. True when consumed.
    bool handleOverscroll(int page, double overscroll, double listOffset);

    // The swipe handle's tap: toggles, except on the related page while its list is scrolled
    // away from its top. (Its drags go to dragBy and snap.)
    void tapHandle();

    // Back to the main panel without animation, the list counted as at its top. `trackedPage`
    // is the page the tab last saw; `reset` is called when it was not 0.
    void resetToMain(int trackedPage, const std::function<void()> &reset);
    // Each playback the tab shows: a new track (id, file, title, sub-app JSON or play type)
    // returns the pager to the main panel.
    void followPlayback(const PlaybackState &playback);
    Q_INVOKABLE void followTrackView(orvia::PlayingTrackView *view);

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(PlayingRelatedPageController)

    void attachTo(PlayingRelatedPager &pager);
    void setListAtTop(bool atTop);
    void pagerMoved();
    [[nodiscard]] Clock &clock();

    PlayingRelatedPageView *m_ownView = nullptr; // a child
    PlayingRelatedPager *m_pager = nullptr;
    Clock *m_clock = nullptr;
    bool m_listAtTop = true;
    int m_currentPage = 0;
    std::optional<QPointF> m_pointerDown;
    std::optional<QPointF> m_pointerLast;
    std::optional<std::chrono::milliseconds> m_lastMove;
    double m_velocity = 0;
    double m_wheelSum = 0;
    std::optional<PlaybackState> m_followed;
};

} // namespace orvia
