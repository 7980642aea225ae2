#pragma once

#include "runner/window_placement.h"

#include <QObject>
#include <QSettings>

class QWindow;

namespace orvia::runner {

// The main window's placement, kept per user in "window.conf" of the app's settings folder
// (XDG_CONFIG_HOME/orvia_one, beside its preferences) under the values "WindowWidth",
// "WindowHeight", "WindowX", "WindowY" and "WindowMaximized" (the frame's size and position, see
// WindowPlacement). Reading and writing never fail visibly: unreadable values count as missing,
// failed writes are skipped.
class PlacementStore
{
public:
    PlacementStore();
    // A store in the INI file `path`. A file at `formerPath` (where earlier versions kept the
    // placement, "Tessel/OrviaOne.conf" of the configuration folder) hands its values over
    // once, when `path` holds none yet, and is removed.
    explicit PlacementStore(const QString &path, const QString &formerPath = {});

    // The file of a store made without a path, and the one earlier versions used.
    [[nodiscard]] static QString defaultPath();
    [[nodiscard]] static QString formerDefaultPath();

    [[nodiscard]] StoredWindowPlacement read() const;
    void write(const WindowPlacement &placement, bool withPosition);

    // The placement for the next start, against the screens present. Where the window system
    // places windows itself, a stored position is not used (the window opens on the primary
    // screen as far as its size goes).
    [[nodiscard]] WindowPlacement load() const;

    // Stores where `window` is now (placementToStore): its frame, or while it is maximised
    // `normalFrame`, its last frame in the normal state. Nothing for a hidden or minimised window
    // or one below the minimum size. The position is left as stored where the window system
    // gives none.
    void save(const QWindow *window, const QRect &normalFrame);
    // Writes what is saved to the disk now.
    void sync();

private:
    QSettings m_settings;
};

// The work areas of the screens present now, the primary one marked.
[[nodiscard]] ScreenWorkAreas presentScreenWorkAreas();

// False where the window system keeps window positions to itself (Wayland): the window opens
// wherever the compositor puts it and its position is neither set nor stored.
[[nodiscard]] bool windowSystemPlacesWindows();

// Opens a window (not shown yet) at a placement's frame and keeps to it. The window's own size
// is its client area, the frame less the margins of the window system's decorations, and those
// are known only once the window has a frame: until then the window takes the frame's size as
// its own, and the first time it shows in the normal state with margins known (when it is first
// shown, or restored when it opened maximised) and still has the size it was given, it is sized
// again to leave room for them, at the same frame position. That happens once.
// Its minimum size keeps its frame at least minimumFrameSize of its screen's work area. It also
// follows the frame the window last had in the normal state (not maximised, minimised or full
// screen), which is what is stored while the window is maximised.
//
// Event filters run last-installed first: a filter of the same window that reads normalFrame()
// is to be installed before this one is made.
class FramePlacer : public QObject
{
public:
    // Sets `window`'s size, minimum size and (where the window system lets programs place
    // windows) frame position from `frame`. `window` outlives this object.
    FramePlacer(QWindow &window, const QRect &frame, QObject *parent = nullptr);
    ~FramePlacer() override;

    // The frame the window last had in the normal state; the frame it opened with until then.
    [[nodiscard]] QRect normalFrame() const { return m_normalFrame; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(FramePlacer)

    void place(const QMargins &margins);
    void fitToFrameMargins();
    void followNormalFrame();
    void keepNormalFrameWhenMaximised();
    void fitMinimumToScreen();

    QWindow &m_window;
    const QRect m_frame;
    // The margins the window's size was last set for, and that size.
    QMargins m_margins;
    QSize m_clientSize;
    bool m_fitPending = true;
    QRect m_normalFrame;
    // The normal frame before the last one: a window system that reports a window's maximised
    // geometry before its maximised state makes the maximised frame look normal for a moment.
    QRect m_previousNormalFrame;
};

} // namespace orvia::runner
