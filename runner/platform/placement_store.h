#pragma once

#include "runner/window_placement.h"

#include <QSettings>

class QWindow;

namespace orvia::runner {

// The main window's placement, kept per user in the settings of "Tessel"/"OrviaOne" under the
// values "WindowWidth", "WindowHeight", "WindowX", "WindowY" and "WindowMaximized". Reading and
// writing never fail visibly: unreadable values count as missing, failed writes are skipped.
class PlacementStore
{
public:
    PlacementStore();
    // A store in the INI file `path` (tests).
    explicit PlacementStore(const QString &path);

    [[nodiscard]] StoredWindowPlacement read() const;
    void write(const WindowPlacement &placement, bool withPosition);

    // The placement for the next start, against the primary screen's work area.
    [[nodiscard]] WindowPlacement load() const;

    // Stores where `window` is now; nothing for a hidden or minimised window or one below the
    // minimum size. The position is left as stored where the window system gives none.
    void save(const QWindow *window);

private:
    QSettings m_settings;
};

// False where the window system keeps window positions to itself (Wayland): the window opens
// wherever the compositor puts it and its position is neither set nor stored.
[[nodiscard]] bool windowSystemPlacesWindows();

} // namespace orvia::runner
