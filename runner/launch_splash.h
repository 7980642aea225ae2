#pragma once

#include <QImage>
#include <QRasterWindow>

namespace orvia::runner {

// The launch splash: a plain window drawn with the raster painter (no OpenGL, no QML), so it
// is on screen long before the engine and the app library have loaded. It shows the app's first
// picture (engine/launch_splash.h): the background colour and the logo from `logoPath`, centred;
// without a readable logo, the background alone. The main window takes it over once its own
// first frame is on screen (EngineHostWindow::setLaunchSplash).
class LaunchSplash : public QRasterWindow
{
    Q_OBJECT

public:
    explicit LaunchSplash(const QString &logoPath);

    // Whether it has drawn itself at least once.
    [[nodiscard]] bool isDrawn() const { return m_drawn; }

Q_SIGNALS:
    // It has drawn itself for the first time (emitted once).
    void drawn();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_logo;
    // The logo at its size on the current screen, made on first use.
    QImage m_scaledLogo;
    bool m_drawn = false;
};

} // namespace orvia::runner
