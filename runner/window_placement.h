#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QtGlobal>

#include <optional>

namespace orvia::runner {

inline constexpr qint32 DefaultWindowWidth = 1134;
inline constexpr qint32 DefaultWindowHeight = 800;
inline constexpr qint32 MinimumWindowWidth = 900;
inline constexpr qint32 MinimumWindowHeight = 800;

// A frame is on a screen when this much of its title bar shows in the screen's work area: a
// stretch this wide of the band this high at the frame's top, enough to grab it and move it.
inline constexpr qint32 VisibleTitleBarWidth = 100;
inline constexpr qint32 TitleBarBandHeight = 32;

// Where the main window opens, in device-independent pixels: its frame (the window with the
// window system's decorations: the position of its top-left corner and its size) and whether
// it opens maximised. A maximised window's frame is the one it takes when it is restored.
struct WindowPlacement
{
    qint32 x = 0;
    qint32 y = 0;
    qint32 width = DefaultWindowWidth;
    qint32 height = DefaultWindowHeight;
    bool maximized = false;

    [[nodiscard]] QRect frame() const { return {x, y, width, height}; }

    friend bool operator==(const WindowPlacement &, const WindowPlacement &) = default;
};

// The five stored values as 32-bit words; absent where a value is missing or unreadable.
struct StoredWindowPlacement
{
    std::optional<quint32> width;
    std::optional<quint32> height;
    std::optional<quint32> x;
    std::optional<quint32> y;
    std::optional<quint32> maximized;
};

// The screens present: each one's work area (its available geometry, without panels and docks,
// in device-independent pixels, as QScreen gives it) and which of them is the primary screen.
// No work areas when there is no screen; an index out of range counts as the first screen.
struct ScreenWorkAreas
{
    QList<QRect> workAreas;
    qsizetype primary = 0;

    // The primary screen's work area; an empty rectangle when there is no screen.
    [[nodiscard]] QRect primaryWorkArea() const;
};

// The smallest frame on a screen with `workArea`: 900 by 800, or the work area's width or
// height where it is smaller, so that the whole window fits on small and scaled screens. An
// empty work area (no screen) leaves 900 by 800.
[[nodiscard]] QSize minimumFrameSize(const QRect &workArea);

// The window's own minimum size (its client area, without the frame's `margins`) that keeps its
// frame at least minimumFrameSize(workArea); never below 1 by 1.
[[nodiscard]] QSize minimumClientSize(const QRect &workArea, const QMargins &margins);

// The screen that `frame` lies on most (the largest shared area; the earlier screen of two
// alike), as an index into `screens`; none when its title bar shows on no screen (see
// VisibleTitleBarWidth), as when the monitor it was on is gone.
[[nodiscard]] std::optional<qsizetype> screenOfFrame(
    const QRect &frame, const ScreenWorkAreas &screens);

// The work area that `frame` is fitted against: that of its screen (screenOfFrame), else the
// primary's.
[[nodiscard]] QRect workAreaForFrame(const QRect &frame, const ScreenWorkAreas &screens);

// The placement to open with, from the stored values and the screens present.
// - The default is the default size centred on the primary screen's work area, at most as large
//   as the work area (at 0,0 when there is no screen).
// - Without a stored size of at least the minimum (minimumFrameSize of the work area it would
//   open on) the default is taken and nothing else stored is used.
// - A stored size comes with the stored position when both coordinates are present and the
//   frame there is on a screen (screenOfFrame): it opens on that screen, moved and shrunk as
//   far as needed to lie within its work area. With a coordinate missing the frame opens at the
//   default centred position (the one for the default size) on the primary screen, fitted the
//   same way. A frame on no screen gives the default.
// - Maximised is taken with the stored size, when stored and not 0.
[[nodiscard]] WindowPlacement placementFromStore(
    const StoredWindowPlacement &stored, const ScreenWorkAreas &screens);

// What to store for a window whose frame is `frame` in `states`: the frame itself, or while it
// is maximised its last frame in the normal state, `normalFrame` (the maximised frame where that
// is not valid), with the flag. Nothing for a minimised or full-screen window, nor for a frame
// below the minimum of the work area it lies on (minimumFrameSize, workAreaForFrame).
[[nodiscard]] std::optional<WindowPlacement> placementToStore(const QRect &frame,
    const QRect &normalFrame, Qt::WindowStates states, const ScreenWorkAreas &screens);

} // namespace orvia::runner
