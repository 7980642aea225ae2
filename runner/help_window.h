#pragma once

#include <QRect>
#include <QString>

#include <optional>

class QQuickWindow;
class QWindow;

namespace orvia::runner {

inline constexpr char HelpWindowTitle[] = "Orvia One - Help";

// The main window while it exists; null before it is created and after it is destroyed.
[[nodiscard]] QWindow *mainWindow();
void setMainWindow(QWindow *window);

// Where the 600 by 800 help window goes: 12 pixels right of the main window's frame, or 12 left
// of it when it would leave the work area on the right, or 12 inside the work area's left edge
// when that leaves it on the left; moved up to fit the work area's bottom but never above its
// top. Without a main window it goes to 80, 80. Rectangles are frames; right and bottom edges
// are taken as x + width and y + height.
[[nodiscard]] QRect helpWindowGeometry(
    const std::optional<QRect> &mainFrame, const std::optional<QRect> &workArea);

// Moves and sizes `window` beside the main window, without raising or activating it.
void placeHelpWindow(QWindow *window);

// The top-level window titled "Orvia One - Help", or null.
[[nodiscard]] QWindow *findHelpWindow();

// What the runner does with each secondary window the app opens: titles it, makes the main
// window its owner (it stays above the main window and goes with it) and places it.
void secondaryWindowCreated(QQuickWindow *window);

} // namespace orvia::runner
