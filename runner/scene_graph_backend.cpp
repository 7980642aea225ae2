#include "runner/scene_graph_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QQuickWindow>

#include <xcb/xcb.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

// Qt's own setter of the application's shared OpenGL context, which the application object
// calls when it makes that context itself (exported by Qt GUI, declared in no public header).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

Q_LOGGING_CATEGORY(lcRenderer, "orvia.runner.renderer", QtWarningMsg)
Q_LOGGING_CATEGORY(lcWebEngineSandbox, "orvia.runner.webengine", QtWarningMsg)

namespace orvia::runner {

namespace {
namespace ORVIA_UNIT {

bool truthy(const QByteArray &value)
{
    const QByteArray word = value.trimmed().toLower();
    return !word.isEmpty() && word != "0" && word != "false" && word != "no" && word != "off";
}

bool opensForReadingAndWriting(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), R_OK | W_OK) == 0;
}

// A render node is the device a hardware Mesa driver opens (DRI3 on X11, and on Wayland); with
// none, or none this user may open, Mesa draws with its software rasteriser. The proprietary
// NVIDIA driver does not need one: its control node stands for it.
bool hasHardwareNode(const QString &deviceFolder)
{
    const QDir dri(deviceFolder + u"/dri"_s);
    const QStringList nodes = dri.entryList({u"renderD*"_s}, QDir::System | QDir::Files);
    for (const QString &node : nodes) {
        if (opensForReadingAndWriting(dri.filePath(node)))
            return true;
    }
    return opensForReadingAndWriting(deviceFolder + u"/nvidiactl"_s);
}

// Whether the X server of $DISPLAY offers an extension through which OpenGL renders on the
// GPU; unknown when the windows will not open on X11 or the server cannot be reached.
std::optional<bool> xServerRendersDirectly()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return std::nullopt;
    if (platform.isEmpty() && qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
        && qgetenv("XDG_SESSION_TYPE") == "wayland")
        return std::nullopt;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::nullopt;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return std::nullopt;
    }
    static constexpr std::array extensions{"DRI3", "DRI2", "NV-GLX"};
    std::array<xcb_query_extension_cookie_t, extensions.size()> cookies{};
    for (std::size_t i = 0; i < extensions.size(); ++i)
        cookies[i]
            = xcb_query_extension(connection, uint16_t(std::strlen(extensions[i])), extensions[i]);
    bool direct = false;
    for (const xcb_query_extension_cookie_t &cookie : cookies) {
        xcb_query_extension_reply_t *reply = xcb_query_extension_reply(connection, cookie, nullptr);
        direct = direct || (reply && reply->present);
        std::free(reply);
    }
    xcb_disconnect(connection);
    return direct;
}

// The web engine, when it starts, reads the format of the application's shared OpenGL context
// whatever the scene graph, and crashes when there is none. On the software scene graph it
// composites without OpenGL and never uses that context: a context that is never created
// stands for it. Making a real one (the attribute Qt::AA_ShareOpenGLContexts) would load the
// OpenGL driver at every start, some 60 MB on a machine without a GPU, for nothing.
void shareAnUncreatedContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
    qt_gl_set_global_share_context(context);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

SceneGraphBackend chooseSceneGraphBackend(const RendererProbe &probe)
{
    const QByteArray requested = probe.requested.trimmed().toLower();
    if (requested == "opengl")
        return SceneGraphBackend::OpenGL;
    if (requested == "software")
        return SceneGraphBackend::Software;
    if (!probe.quickBackend.isEmpty() || !probe.rhiBackend.isEmpty())
        return SceneGraphBackend::AsAsked;
    if (probe.softwareGlForced || !probe.hardwareNode || probe.displayRendersDirectly == false)
        return SceneGraphBackend::Software;
    return SceneGraphBackend::OpenGL;
}

RendererProbe readRendererProbe(const QString &deviceFolder)
{
    RendererProbe probe;
    probe.requested = qgetenv("ORVIA_RENDERER");
    const QByteArray word = probe.requested.trimmed().toLower();
    if (!word.isEmpty() && word != "auto" && word != "opengl" && word != "software")
        qCWarning(lcRenderer) << "ORVIA_RENDERER" << probe.requested
                              << "is none of auto, opengl, software; choosing by the machine";
    probe.quickBackend = qgetenv("QT_QUICK_BACKEND");
    probe.rhiBackend = qgetenv("QSG_RHI_BACKEND");
    const QByteArray gallium = qgetenv("GALLIUM_DRIVER").trimmed().toLower();
    probe.softwareGlForced = truthy(qgetenv("LIBGL_ALWAYS_SOFTWARE")) || gallium == "llvmpipe"
        || gallium == "softpipe" || gallium == "swr";
    probe.hardwareNode = hasHardwareNode(deviceFolder);
    // Asked only when its answer can change the choice.
    if (word != "opengl" && chooseSceneGraphBackend(probe) == SceneGraphBackend::OpenGL)
        probe.displayRendersDirectly = xServerRendersDirectly();
    return probe;
}

SceneGraphBackend applySceneGraphBackend(SceneGraphBackend backend)
{
    if (backend == SceneGraphBackend::AsAsked) {
        const QSGRendererInterface::GraphicsApi api = QQuickWindow::graphicsApi();
        if (qgetenv("QT_QUICK_BACKEND").trimmed() == "software")
            backend = SceneGraphBackend::Software;
        // The web engine draws into a scene graph of these APIs only (and the software one).
        else if (api != QSGRendererInterface::Vulkan && api != QSGRendererInterface::Metal
            && api != QSGRendererInterface::Direct3D11)
            backend = SceneGraphBackend::OpenGL;
    }
    switch (backend) {
    case SceneGraphBackend::Software:
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // Made with the application object (at once when it exists already).
        qAddPreRoutine(shareAnUncreatedContext);
        qCInfo(lcRenderer) << "scene graph: software";
        return backend;
    case SceneGraphBackend::OpenGL:
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        break;
    case SceneGraphBackend::AsAsked:
        break;
    }
    // The web engine's contexts share their textures with the windows'; the application object
    // makes the shared context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (backend == SceneGraphBackend::OpenGL)
        qCInfo(lcRenderer) << "scene graph: opengl";
    else
        qCInfo(lcRenderer) << "scene graph as asked of Qt:" << QQuickWindow::graphicsApi();
    return backend;
}

bool keepWebEngineStartable(uid_t effectiveUser, const std::function<bool()> &sandboxUsable)
{
    constexpr const char *Switch = "QTWEBENGINE_DISABLE_SANDBOX";
    if (qEnvironmentVariableIsSet(Switch))
        return false;
    if (effectiveUser == 0) {
        qputenv(Switch, "1");
        qCWarning(lcWebEngineSandbox)
            << "running as root: web pages are shown without the web engine's sandbox; run the "
               "app as a normal user to keep it";
        return true;
    }
    if (!sandboxUsable || sandboxUsable())
        return false;
    qputenv(Switch, "1");
    qCWarning(lcWebEngineSandbox)
        << "this system lets the app make no user namespace: web pages are shown without the "
           "web engine's sandbox";
    return true;
}

bool userNamespacesUsable()
{
    // Everything the child writes is made before the fork: after it, only system calls (no
    // allocation, which another thread may have held the lock of).
    const QByteArray uidMap
        = QByteArray::number(::geteuid()) + ' ' + QByteArray::number(::geteuid()) + " 1\n";
    const QByteArray gidMap
        = QByteArray::number(::getegid()) + ' ' + QByteArray::number(::getegid()) + " 1\n";
    const auto writes = [](const char *path, QByteArrayView text) {
        const int file = ::open(path, O_WRONLY | O_CLOEXEC);
        if (file < 0)
            return false;
        const bool written = ::write(file, text.constData(), size_t(text.size())) == text.size();
        ::close(file);
        return written;
    };
    const pid_t child = ::fork();
    if (child < 0)
        return true; // not known: left to the engine
    if (child == 0) {
        const bool mapped = ::unshare(CLONE_NEWUSER) == 0 && writes("/proc/self/setgroups", "deny")
            && writes("/proc/self/uid_map", uidMap) && writes("/proc/self/gid_map", gidMap);
        ::_exit(mapped ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return true;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace orvia::runner
