#include "runner/engine_host_window.h"

#include "engine/engine_host.h"
#include "engine/window_system.h"
#include "runner/help_window.h"
#include "runner/local_network_channel.h"
#include "runner/platform/link_drop_target.h"
#include "runner/platform/placement_store.h"
#include "runner/plugins.h"
#include "runner/smb_channel.h"
#include "runner/window_channel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

namespace orvia::runner {

EngineHostWindow::EngineHostWindow(
    engine::EngineProject project, PlacementStore &placementStore, Clock *clock, QObject *parent)
    : QObject(parent)
    , m_project(std::move(project))
    , m_placementStore(placementStore)
    , m_clock(clock ? *clock : Clock::instance())
{ }

EngineHostWindow::~EngineHostWindow()
{
    destroy();
}

QQuickWindow *EngineHostWindow::window() const
{
    return m_host ? m_host->window() : nullptr;
}

bool EngineHostWindow::create(const QString &title, QPoint origin, QSize size)
{
    destroy();
    m_host = std::make_unique<engine::EngineHost>(m_project);
    // The app's QML modules that are plugins of their own (the web engine's view) sit beside
    // the app library; the QML engine loads them when a page first imports them.
    m_host->qmlEngine()->addImportPath(QFileInfo(m_project.appLibraryPath).absolutePath());
    QQuickWindow *window = m_host->window();
    window->setTitle(title);
    // What shows in the window before the app draws over it.
    window->setColor(Qt::black);
    // Before the placer's: filters run last-installed first, and a placement saved on a change
    // of the window is to see the normal frame the placer has taken from that change.
    window->installEventFilter(this);
    m_placer = std::make_unique<FramePlacer>(*window, QRect(origin, size));
    if (m_showMaximised)
        window->setWindowStates(Qt::WindowMaximized);

    if (!m_host->start()) {
        m_placer.reset();
        window->removeEventFilter(this);
        m_host.reset();
        return false;
    }

    m_deepLink = std::make_unique<DeepLinkPlugin>(m_project.entrypointArguments.value(0));
    registerPlugins(*m_host, *m_deepLink);
    setMainWindow(window);
    m_host->setSecondaryWindowCreatedCallback(&secondaryWindowCreated);
    m_windowChannel = std::make_unique<WindowChannel>(m_host->messenger(),
        FirstPageCalls{
            .hold = [this] { m_holdsForFirstPage = !m_firstFrameDrawn; },
            .drawn = [this] { firstPageDrawn(); },
        });
    m_smbChannel = std::make_unique<SmbChannel>(m_host->messenger(), &smbBrowse);
    m_localNetworkChannel = std::make_unique<LocalNetworkChannel>(m_host->messenger());

    WindowChannel *channel = m_windowChannel.get();
    m_dropTarget = std::make_unique<LinkDropTarget>(LinkDropTarget::Calls{
        .entered = [channel] { channel->linkDragEntered(); },
        .exited = [channel] { channel->linkDragExited(); },
        .dropped = [channel](const QByteArray &link) { channel->linkDrop(link); },
    });
    window->installEventFilter(m_dropTarget.get());
    connect(window, &QWindow::visibleChanged, this, &EngineHostWindow::windowVisibilityChanged);

    m_host->onNextFrame([this] { firstFrameDrawn(); });
    if (!m_firstFrameHeld)
        beginFirstFrame();
    return true;
}

void EngineHostWindow::beginFirstFrame()
{
    if (!m_host || m_firstFrameBegun)
        return;
    m_firstFrameBegun = true;
    m_host->forceRedraw();
}

void EngineHostWindow::firstFrameDrawn()
{
    m_firstFrameDrawn = true;
    if (!m_holdsForFirstPage) {
        show();
        return;
    }
    // An app that never says so is shown all the same, with what it draws by then.
    QTimer::singleShot(FirstPageWaitMs, this, [this] { firstPageDrawn(); });
}

void EngineHostWindow::firstPageDrawn()
{
    m_holdsForFirstPage = false;
    // Before the first frame, the first frame shows it.
    if (m_firstFrameDrawn && !m_shown)
        show();
}

void EngineHostWindow::show()
{
    QQuickWindow *window = this->window();
    if (!window)
        return;
    window->setOpacity(1.0);
    if (m_showMaximised)
        window->showMaximized();
    else
        window->showNormal();
    closeLaunchSplash();
    if (!m_shown) {
        m_shown = true;
        Q_EMIT shown();
    }
}

void EngineHostWindow::setLaunchSplash(std::unique_ptr<QWindow> splash)
{
    m_launchSplash = std::move(splash);
}

void EngineHostWindow::closeLaunchSplash()
{
    if (!m_launchSplash)
        return;
    // The window the user was looking at hands its focus on.
    const bool active = m_launchSplash->isActive();
    m_launchSplash.reset();
    if (active)
        window()->requestActivate();
}

void EngineHostWindow::destroy()
{
    if (!m_host)
        return;
    m_launchSplash.reset();
    flushPlacement();
    // The window's own end must not read as the user closing it.
    disconnect(m_host->window(), nullptr, this, nullptr);
    m_host->window()->removeEventFilter(this);
    m_placer.reset();
    m_dropTarget.reset();
    if (mainWindow() == m_host->window())
        setMainWindow(nullptr);
    if (m_deepLink)
        m_deepLink->unregister();
    m_windowChannel.reset();
    m_smbChannel.reset();
    m_localNetworkChannel.reset();
    m_host.reset();
    m_deepLink.reset();
    m_shown = false;
    m_holdsForFirstPage = false;
    m_firstFrameDrawn = false;
    m_firstFrameBegun = false;
}

void EngineHostWindow::setShowMaximised(bool maximised)
{
    m_showMaximised = maximised;
    // A window not shown yet takes the state now, so its first frame has its final size.
    if (QQuickWindow *window = this->window(); window && !m_shown)
        window->setWindowStates(maximised ? Qt::WindowMaximized : Qt::WindowNoState);
}

void EngineHostWindow::takeHandOff(const QByteArray &link)
{
    if (m_deepLink)
        m_deepLink->deliverLink(link);
    QQuickWindow *window = this->window();
    if (!window || !m_shown)
        return;
    if (window->windowStates() & Qt::WindowMinimized)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->raise();
    window->requestActivate();
}

bool EngineHostWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Expose:
        // Put on screen to draw its first frame, the window comes up over the splash (where
        // the window system has no opacity, black until then): the splash goes back on top.
        // Only once it is exposed, or it would never be given a frame to draw. Where windows
        // stack by the program's asking (not offscreen, not Wayland).
        if (m_launchSplash && !m_shown && window()->isExposed()
            && engine::windowSystemTakesWindowRequests())
            m_launchSplash->raise();
        break;
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::WindowStateChange:
        if (m_shown) {
            // A new one replaces the one waiting.
            m_placementSave.cancel();
            m_placementSave
                = m_clock.singleShot(PlacementSaveDelay, this, [this] { savePlacement(); });
        }
        break;
    case QEvent::Close:
        flushPlacement();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void EngineHostWindow::savePlacement()
{
    m_placementSave.cancel();
    if (m_shown && m_placer)
        m_placementStore.save(window(), m_placer->normalFrame());
}

void EngineHostWindow::flushPlacement()
{
    savePlacement();
    m_placementStore.sync();
}

void EngineHostWindow::windowVisibilityChanged(bool visible)
{
    if (visible || !m_shown)
        return;
    Q_EMIT closed();
    if (m_quitOnClose)
        QCoreApplication::exit(0);
}

} // namespace orvia::runner

#include "moc_engine_host_window.cpp"
