#pragma once

#include "app/core/clock.h"
#include "engine/engine_project.h"

#include <QObject>
#include <QPoint>
#include <QSize>

#include <memory>

class QQuickWindow;
class QWindow;

namespace orvia::engine {
class EngineHost;
} // namespace orvia::engine

namespace orvia::runner {

class DeepLinkPlugin;
class FramePlacer;
class LinkDropTarget;
class PlacementStore;
class WindowChannel;
class SmbChannel;
class LocalNetworkChannel;

// The main window: the engine host's window with the runner's rules around it. It opens with the
// given frame (FramePlacer) no smaller than the minimum for its screen, stays invisible until the
// app has drawn its first frame, or, when the app asked it to wait ("holdUntilFirstPage" on the
// window channel), until the app says its first page is drawn whole, at most FirstPageWaitMs
// after the first frame (a launch splash, when given, stays above it until then), keeps
// its placement in the store a moment (PlacementSaveDelay) after it was last moved, resized,
// maximised or restored (not minimised), and right away when it is closed or flushPlacement()
// is called (the session's end), takes dragged links for the app, and answers the window
// channel.
class EngineHostWindow : public QObject
{
    Q_OBJECT

public:
    // The longest the window stays hidden after its first frame for an app that holds it.
    static constexpr int FirstPageWaitMs = 5'000;
    // How long after the last move or resize the placement is saved: a drag saves once.
    static constexpr std::chrono::milliseconds PlacementSaveDelay{500};

    // `clock` (null: Clock::instance()) times the placement's saving; it outlives the window.
    EngineHostWindow(engine::EngineProject project, PlacementStore &placementStore,
        Clock *clock = nullptr, QObject *parent = nullptr);
    ~EngineHostWindow() override;

    // Creates the engine, its window (hidden) and the app in it, the plug-ins, the window
    // channel and the drop target, with `title` and its frame (decorations included) at
    // `origin` (its top-left corner, where the window system lets programs place windows) and of
    // `size`, in device-independent pixels.
    // False when the app could not be started; nothing of it is left then.
    [[nodiscard]] bool create(const QString &title, QPoint origin, QSize size);

    // Shows the window, maximised when so set. Done by itself after the first frame.
    void show();
    // Ends the engine and the window; nothing when there is none.
    void destroy();

    // Maximised or normal at the first show.
    void setShowMaximised(bool maximised);
    // Takes the window that stands in for this one until the app's first frame (the launch
    // splash): it is kept above this window, which is mapped before its first frame to draw
    // it, and closed once that frame is on screen, so the user sees no frame between the two.
    void setLaunchSplash(std::unique_ptr<QWindow> splash);
    // Holds the window's first frame until beginFirstFrame(), when set before create(): the
    // launch splash draws itself first, while the window and the app are made. Without it,
    // create() begins the first frame itself.
    void setFirstFrameHeld(bool held) { m_firstFrameHeld = held; }
    // Puts the window on screen (hidden) to draw its first frame; once, after create().
    void beginFirstFrame();
    // Closing the window ends the event loop (exit code 0).
    void setQuitOnClose(bool quit) { m_quitOnClose = quit; }

    // A later start was handed over: `link` (possibly empty) goes to the app, and the window
    // comes out of minimised and to the front.
    void takeHandOff(const QByteArray &link);

    // Saves the placement now, to the disk, and drops a save still waiting.
    void flushPlacement();

    [[nodiscard]] QQuickWindow *window() const;
    [[nodiscard]] engine::EngineHost *engineHost() const { return m_host.get(); }
    [[nodiscard]] bool isShown() const { return m_shown; }

Q_SIGNALS:
    // The window has become visible after its first frame.
    void shown();
    // The user closed the window (after that, the event loop ends when quit-on-close is set).
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(EngineHostWindow)

    void savePlacement();
    void windowVisibilityChanged(bool visible);
    void closeLaunchSplash();
    void firstFrameDrawn();
    void firstPageDrawn();

    engine::EngineProject m_project;
    PlacementStore &m_placementStore;
    Clock &m_clock;
    TimerHandle m_placementSave;
    std::unique_ptr<engine::EngineHost> m_host;
    std::unique_ptr<DeepLinkPlugin> m_deepLink;
    std::unique_ptr<WindowChannel> m_windowChannel;
    std::unique_ptr<SmbChannel> m_smbChannel;
    std::unique_ptr<LocalNetworkChannel> m_localNetworkChannel;
    std::unique_ptr<LinkDropTarget> m_dropTarget;
    std::unique_ptr<QWindow> m_launchSplash;
    std::unique_ptr<FramePlacer> m_placer;
    // The app said it tells when its first page is drawn whole, and has not said it yet.
    bool m_holdsForFirstPage = false;
    bool m_firstFrameDrawn = false;
    bool m_firstFrameHeld = false;
    bool m_firstFrameBegun = false;
    bool m_showMaximised = false;
    bool m_quitOnClose = false;
    bool m_shown = false;
};

} // namespace orvia::runner
