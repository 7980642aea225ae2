#pragma once

#include "orvia_one/shared/shell/keyboard_shortcuts_help.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

#include <functional>

class QQuickWindow;

namespace orvia {

// The keyboard-help window: a small window of its own beside the main one, showing the
// shortcuts. Opening it again while it is open shows the same window and moves it back beside
// the main window; after the user closed it, the next opening makes a new one. Escape closes
// it; Tab with nothing focused there focuses its first shortcut (Shift+Tab its last).
class DesktopHelpWindow : public KeyboardShortcutsHelp
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

public:
    static constexpr auto HelpArgument = "keyboard_help";
    static constexpr auto Title = "Orvia One - Help";

    struct Inputs
    {
        QQmlEngine *engine = nullptr;
        // Hands a new window to the runner, which titles, owns and places it.
        std::function<void(QQuickWindow *window)> windowCreated;
        // Asks the runner to move the help window beside the main window.
        std::function<QCoro::Task<>()> positionBesideMain;
    };

    explicit DesktopHelpWindow(Inputs inputs, QObject *parent = nullptr);
    ~DesktopHelpWindow() override;

    // Never fails towards its caller: a failure goes to the debug log.
    QCoro::Task<> openKeyboardShortcuts();
    void blocToOpenKeyboardShortcuts() override;

    [[nodiscard]] QQuickWindow *window() const;

    // True for start arguments "multi_window", a window id, "keyboard_help".
    [[nodiscard]] static bool matchesEntrypointArgs(const QStringList &arguments);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(DesktopHelpWindow)

    QQuickWindow *createWindow();

    Inputs m_inputs;
    QPointer<QQuickWindow> m_window;
};

} // namespace orvia
