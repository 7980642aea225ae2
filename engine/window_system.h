#pragma once

#include <QGuiApplication>
#include <QString>

namespace orvia::engine {

// True on the window systems that carry out a program's requests on its own windows' opacity
// and stacking (X11, Windows, macOS). Elsewhere (Wayland, offscreen) such a request only warns
// or is ignored, and a window is simply shown as it is.
[[nodiscard]] inline bool windowSystemTakesWindowRequests()
{
    const QString platform = QGuiApplication::platformName();
    return platform == u"xcb" || platform == u"windows" || platform == u"cocoa";
}

} // namespace orvia::engine
