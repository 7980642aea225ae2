#pragma once

#include "ui_kit/quick_window_pointer.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QKeyEvent;
class QQuickWindow;

namespace orvia {

class DesktopZoom;
class EventController;
class ShortcutNavigation;
class ShortcutPlayback;
class ShortcutVolume;

// The window's global shortcuts, from one table (the keyboard-help window shows it too).
enum class ShortcutAction {
    PlayPause,
    NextTrack,
    PreviousTrack,
    Back,
    MuteToggle,
    SoftRefresh,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    VolumeUp,
    VolumeDown,
};

// One key event as the shortcut rules read it.
struct ShortcutKey
{
    int key = 0; // Qt::Key, the key's meaning in the active layout
    int physicalUsage = 0; // USB HID keyboard-page usage of the key pressed, 0 when unknown
    QString text = {}; // the character the event types
    bool ctrl = false;
    bool shift = false;
    bool keypad = false; // the key lies on the numeric keypad
};

struct ShortcutRule
{
    ShortcutAction action;
    QString keys; // as the help window shows it
    bool shiftMustBeUp = false;
    bool (*matches)(const ShortcutKey &key);
};

namespace DesktopShortcuts {

// The rules in the order they are tried; the first that matches a key with Ctrl held wins.
[[nodiscard]] const QList<ShortcutRule> &table();
[[nodiscard]] std::optional<ShortcutAction> actionFor(const ShortcutKey &key);
// The HID usage of a key from its native scan code on this platform; 0 when unknown.
[[nodiscard]] int physicalUsageOf(quint32 nativeScanCode);

} // namespace DesktopShortcuts

// Sees every key event of the main window, whichever control has the focus, and runs the
// shortcut it stands for. Ctrl+Tab (backwards with Shift) cycles the shell's tabs even inside a
// text field; every other shortcut leaves keys to a focused text field. A shortcut's key is
// consumed whether or not its action could do anything (no streamer, volume at its limit).
// Escape goes to the focused control and the items around it first (a dialog dismisses, a page
// leaves its own way); one that none of them takes closes the page on top (a pop-up takes its
// Escape before the window sees it). A held Escape closes one page, not one per repeat. Tab
// with no item focused (the focused one left with its page) focuses the first (Shift+Tab: the
// last) control of the window.
class DesktopKeyboardControl : public QObject
{
    Q_OBJECT

public:
    // What the shortcuts act on, by concern; a null target does nothing (and without the
    // playback's answer no streamer counts as connected). Each must outlive the control.
    struct Targets
    {
        ShortcutNavigation *navigation = nullptr;
        ShortcutPlayback *playback = nullptr;
        ShortcutVolume *volume = nullptr;
    };

    DesktopKeyboardControl(
        Targets targets, DesktopZoom *zoom, EventController *events, QObject *parent = nullptr);
    ~DesktopKeyboardControl() override;

    // Watches `window`'s key events until this control or the window goes.
    void attach(QQuickWindow *window);

    // One key-down or key-repeat event; true when it is consumed. `inTextField`: the keyboard
    // focus lies in an editable text.
    bool handleKeyPress(const ShortcutKey &key, bool inTextField);

    // Focuses the first control of `window`'s focus chain (`forward` false: the last), as Tab
    // does once a control holds the focus; Qt starts no chain from a window with none.
    static void startFocusChain(QQuickWindow *window, bool forward);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(DesktopKeyboardControl)

    void run(ShortcutAction action);
    bool escape(QKeyEvent *press);
    bool focusFirst(bool forward);
    void stepVolume(int delta);
    void toggleMute();
    QCoro::Task<> sendMute();
    [[nodiscard]] bool ampIsTarget() const;
    [[nodiscard]] bool connected() const;

    Targets m_targets;
    QPointer<DesktopZoom> m_zoom;
    EventController *m_events = nullptr;
    QuickWindowPointer m_window;
    bool m_deliveringEscape = false;
};

} // namespace orvia
