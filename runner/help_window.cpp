/*
 * Remembers the main window and puts the help window beside it. secondaryWindowCreated() titles a
 * new window, ties it to the remembered main window and hands it to placeHelpWindow(), which
 * gathers the main frame and its screen's work area for helpWindowGeometry(). That function is
 * plain arithmetic on rectangles and touches no window. findHelpWindow() relies on the title set
 * here, so both must use HelpWindowTitle.
 */
#include "runner/help_window.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QScreen>

namespace orvia::runner {

namespace help_window_detail {

constexpr int HelpWidth = 600;
constexpr int HelpHeight = 800;
constexpr int Gap = 12;
constexpr int FallbackPosition = 80;

// A QPointer becomes null by itself when the window is destroyed, so mainWindow() gives no
// dangling pointer even if setMainWindow(nullptr) was not called.
QPointer<QWindow> &mainWindowSlot()
{
    static QPointer<QWindow> window;
    return window;
}

} // namespace help_window_detail

using namespace help_window_detail;

QWindow *mainWindow()
{
    return mainWindowSlot();
}

void setMainWindow(QWindow *window)
{
    mainWindowSlot() = window;
}

QRect helpWindowGeometry(
    const std::optional<QRect> &mainFrame, const std::optional<QRect> &workArea)
{
    int x = FallbackPosition;
    int y = FallbackPosition;
    if (mainFrame) {
        x = mainFrame->x() + mainFrame->width() + Gap;
        y = mainFrame->y();
        if (workArea) {
            // In a work area 1920 wide from 0, a main frame at x 700, 1000 wide, gives 1712; 1712
            // + 600 passes 1920, so x becomes 700 - 600 - 12 = 88.
            if (x + HelpWidth > workArea->x() + workArea->width())
                x = mainFrame->x() - HelpWidth - Gap;
            if (x < workArea->x())
                x = workArea->x() + Gap;
            if (y + HelpHeight > workArea->y() + workArea->height())
                y = workArea->y() + workArea->height() - HelpHeight;
            // Tested after the bottom edge, so the top wins when the work area is lower than 800:
            // with a height of 768 from 0, y goes to -32, then back to 0.
            if (y < workArea->y())
                y = workArea->y();
        }
    }
    return {x, y, HelpWidth, HelpHeight};
}

void placeHelpWindow(QWindow *window)
{
    if (!window)
        return;
    std::optional<QRect> mainFrame;
    std::optional<QRect> workArea;
    if (QWindow *main = mainWindow()) {
        mainFrame = main->frameGeometry();
        if (QScreen *screen = main->screen())
            workArea = screen->availableGeometry();
    }
    const QRect geometry = helpWindowGeometry(mainFrame, workArea);
    window->setFramePosition(geometry.topLeft());
    window->resize(geometry.size());
}

QWindow *findHelpWindow()
{
    const QString title = QString::fromLatin1(HelpWindowTitle);
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (window->title() == title)
            return window;
    }
    return nullptr;
}

void secondaryWindowCreated(QQuickWindow *window)
{
    if (!window)
        return;
    window->setTitle(QString::fromLatin1(HelpWindowTitle));
    QWindow *main = mainWindow();
    if (main && main != window)
        window->setTransientParent(main);
    placeHelpWindow(window);
}

} // namespace orvia::runner
