#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include <sys/types.h>

namespace orvia::runner {

// The scene graph the windows draw with, chosen once per process before the first Qt Quick
// window.
//   OpenGL    the OpenGL scene graph: fast on a GPU; on a machine without one it is Mesa's
//             software rasteriser, which redraws the whole window at every frame.
//   Software  Qt Quick's software adaptation (QPainter): repaints only what changed, so a
//             moving progress bar or playing indicator costs a small box, not the window.
//             Shader effects draw nothing there; the kit's components fall back without them.
//   AsAsked   the user asked Qt itself for a backend (QT_QUICK_BACKEND, QSG_RHI_BACKEND):
//             that is kept, but for an API the web engine cannot draw with, which becomes
//             OpenGL.
enum class SceneGraphBackend { OpenGL, Software, AsAsked };

// What the choice looks at, read from the environment and the device nodes (readRendererProbe).
struct RendererProbe
{
    // ORVIA_RENDERER: "opengl", "software", or empty/"auto" for the machine's choice.
    QByteArray requested;
    // QT_QUICK_BACKEND and QSG_RHI_BACKEND as the user set them (empty when not set).
    QByteArray quickBackend;
    QByteArray rhiBackend;
    // LIBGL_ALWAYS_SOFTWARE set to a true value, or GALLIUM_DRIVER naming a software driver:
    // the session forces Mesa's software rasteriser whatever the hardware.
    bool softwareGlForced = false;
    // A DRM render node (/dev/dri/renderD*) or the NVIDIA driver's control node that this user
    // may open: a hardware OpenGL driver can run.
    bool hardwareNode = false;
    // Whether the X server the windows open on renders OpenGL directly (it offers DRI3, DRI2
    // or NVIDIA's GLX): Xvfb, VNC servers and a display forwarded over SSH do not, and Mesa
    // draws with its software rasteriser there even on a machine with a GPU. Unknown when
    // the windows do not open on X11 or the server is not asked (the choice is made without it).
    std::optional<bool> displayRendersDirectly;

    friend bool operator==(const RendererProbe &, const RendererProbe &) = default;
};

// The backend for what the probe found. In order: ORVIA_RENDERER when it names a backend (an
// unknown value is ignored); a backend asked of Qt; software when software GL is forced, no
// hardware node can be opened or the X server renders only indirectly; else OpenGL.
[[nodiscard]] SceneGraphBackend chooseSceneGraphBackend(const RendererProbe &probe);

// The probe of this process: its environment, the nodes under `deviceFolder` ("dri/renderD*"
// and "nvidiactl", opened for reading and writing as a driver opens them) and, only when those
// leave OpenGL the choice and the windows will open on X11 ($DISPLAY, no Wayland platform), the
// X server's extensions: one round trip on a connection of its own, closed at once.
[[nodiscard]] RendererProbe readRendererProbe(const QString &deviceFolder = QStringLiteral("/dev"));

// Sets the process up for `backend`: the graphics API of every Qt Quick window and the shared
// OpenGL context the web engine starts from (on OpenGL a real one, which the application object
// makes; on software one that is never created, as the engine then draws without OpenGL). Call
// before the QGuiApplication is made; returns the backend applied (AsAsked resolved to software
// or OpenGL where Qt was asked for those).
SceneGraphBackend applySceneGraphBackend(SceneGraphBackend backend);

// Lets the web engine start where its sandbox cannot. Chromium will not run its sandbox as
// root, and has none for a user who may make no user namespace (this build has no setuid
// helper): either way it ends the whole process, the app with it, as soon as the first web view
// starts the engine. For `effectiveUser` 0, or another user for whom `sandboxUsable` answers
// false, the sandbox is switched off (QTWEBENGINE_DISABLE_SANDBOX, which the engine reads when
// it starts) and a warning says why, once; nothing is done, nor asked, when the variable is set
// already. Call before the first web view; answers whether it switched the sandbox off.
bool keepWebEngineStartable(uid_t effectiveUser, const std::function<bool()> &sandboxUsable);

// Whether a child of this process may make a user namespace and map its user into it, as the
// web engine's sandbox does for a user other than root.
[[nodiscard]] bool userNamespacesUsable();

} // namespace orvia::runner
