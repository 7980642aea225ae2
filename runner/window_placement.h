#pragma once

#include <QRect>
#include <QtGlobal>

#include <optional>

namespace orvia::runner {

inline constexpr qint32 DefaultWindowWidth = 1134;
inline constexpr qint32 DefaultWindowHeight = 800;
inline constexpr qint32 MinimumWindowWidth = 900;
inline constexpr qint32 MinimumWindowHeight = 800;

// Where the main window opens, in device-independent pixels: the position of its frame's
// top-left corner, its size and whether it opens maximised.
struct WindowPlacement
{
    qint32 x = 0;
    qint32 y = 0;
    qint32 width = DefaultWindowWidth;
    qint32 height = DefaultWindowHeight;
    bool maximized = false;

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

// The placement to open with, from the stored values and the work area of the primary screen
// (an empty rectangle when there is no screen). Without a stored size of at least the minimum,
// the window is the default size centred on the work area, never at a negative position, and
// nothing else stored is used. A stored size comes with the stored position only when both
// coordinates are present and not negative; otherwise it opens at the default centred position
// (the one for the default size). Maximised is taken when stored and not 0.
[[nodiscard]] WindowPlacement placementFromStore(
    const StoredWindowPlacement &stored, const QRect &workArea);

// What to store for a window with `geometry` (frame position, size) in `states`; nothing for a
// minimised or full-screen window or one below the minimum size.
[[nodiscard]] std::optional<WindowPlacement> placementToStore(
    const QRect &geometry, Qt::WindowStates states);

} // namespace orvia::runner
