#include "orvia_one/features/shell/bloc/desktop_keyboard_control.h"

#include "core/detach.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/shell/bloc/shell_support.h"
#include "orvia_one/shared/shell/desktop_zoom.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// USB HID keyboard-page usages of the punctuation keys, which match whatever the layout makes
// of them.
constexpr int UsageEqual = 0x2E;
constexpr int UsageMinus = 0x2D;
constexpr int UsageComma = 0x36;
constexpr int UsagePeriod = 0x37;

bool textIs(const ShortcutKey &key, std::initializer_list<QStringView> texts)
{
    return std::any_of(texts.begin(), texts.end(), [&](QStringView t) { return key.text == t; });
}

bool keyIs(const ShortcutKey &key, std::initializer_list<int> keys)
{
    return std::find(keys.begin(), keys.end(), key.key) != keys.end();
}

bool isSpace(const ShortcutKey &k)
{
    return k.key == Qt::Key_Space;
}
bool isNext(const ShortcutKey &k)
{
    return k.physicalUsage == UsagePeriod || keyIs(k, {Qt::Key_Period, Qt::Key_Greater})
        || textIs(k, {u".", u">"});
}
bool isPrevious(const ShortcutKey &k)
{
    return k.physicalUsage == UsageComma || keyIs(k, {Qt::Key_Comma, Qt::Key_Less})
        || textIs(k, {u",", u"<"});
}
bool isLeft(const ShortcutKey &k)
{
    return k.key == Qt::Key_Left;
}
bool isM(const ShortcutKey &k)
{
    return k.key == Qt::Key_M;
}
bool isR(const ShortcutKey &k)
{
    return k.key == Qt::Key_R;
}
// Qt reports the keypad's plus and minus as the same keys with the keypad flag.
bool isZoomIn(const ShortcutKey &k)
{
    return k.physicalUsage == UsageEqual || keyIs(k, {Qt::Key_Equal, Qt::Key_Plus})
        || textIs(k, {u"+", u"="});
}
bool isZoomOut(const ShortcutKey &k)
{
    return k.physicalUsage == UsageMinus || k.key == Qt::Key_Minus || textIs(k, {u"-", u"\u2212"});
}
bool isZero(const ShortcutKey &k)
{
    return k.key == Qt::Key_0 && !k.keypad;
}
bool isUp(const ShortcutKey &k)
{
    return k.key == Qt::Key_Up;
}
bool isDown(const ShortcutKey &k)
{
    return k.key == Qt::Key_Down;
}

// Whether the item with the keyboard focus edits text: shortcuts leave its keys alone.
bool isEditableText(const QQuickItem *item)
{
    if (!item)
        return false;
    const bool text = item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
    return text && !item->property("readOnly").toBool();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

namespace DesktopShortcuts {

const QList<ShortcutRule> &table()
{
    static const QList<ShortcutRule> rules{
        {ShortcutAction::PlayPause, u"Ctrl+Space"_s, false, isSpace},
        {ShortcutAction::NextTrack, u"Ctrl+."_s, false, isNext},
        {ShortcutAction::PreviousTrack, u"Ctrl+,"_s, false, isPrevious},
        {ShortcutAction::Back, u"Ctrl+Left"_s, false, isLeft},
        {ShortcutAction::MuteToggle, u"Ctrl+M"_s, false, isM},
        {ShortcutAction::SoftRefresh, u"Ctrl+R"_s, true, isR},
        {ShortcutAction::ZoomIn, u"Ctrl++"_s, false, isZoomIn},
        {ShortcutAction::ZoomOut, u"Ctrl+-"_s, false, isZoomOut},
        {ShortcutAction::ZoomReset, u"Ctrl+0"_s, true, isZero},
        {ShortcutAction::VolumeUp, u"Ctrl+Up"_s, false, isUp},
        {ShortcutAction::VolumeDown, u"Ctrl+Down"_s, false, isDown},
    };
    return rules;
}

std::optional<ShortcutAction> actionFor(const ShortcutKey &key)
{
    if (!key.ctrl)
        return std::nullopt;
    for (const ShortcutRule &rule : table()) {
        if (rule.shiftMustBeUp && key.shift)
            continue;
        if (rule.matches(key))
            return rule.action;
    }
    return std::nullopt;
}

int physicalUsageOf(quint32 nativeScanCode)
{
    // X11 and Wayland scan codes are the Linux input codes plus 8.
    switch (nativeScanCode) {
    case 21:
        return UsageEqual;
    case 20:
        return UsageMinus;
    case 59:
        return UsageComma;
    case 60:
        return UsagePeriod;
    default:
        return 0;
    }
}

} // namespace DesktopShortcuts

DesktopKeyboardControl::DesktopKeyboardControl(
    Targets targets, DesktopZoom *zoom, EventController *events, QObject *parent)
    : QObject(parent), m_targets(targets), m_zoom(zoom), m_events(events)
{ }

DesktopKeyboardControl::~DesktopKeyboardControl()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void DesktopKeyboardControl::attach(QQuickWindow *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

bool DesktopKeyboardControl::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses on the watched window only (m_window reads null once the window is torn
    // down, so its teardown's last events pass by).
    if (event->type() != QEvent::KeyPress || watched != m_window)
        return QObject::eventFilter(watched, event);
    auto *press = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = press->modifiers();
    if (press->key() == Qt::Key_Escape && !modifiers.testFlag(Qt::ControlModifier))
        return escape(press);
    const QQuickItem *focused = m_window->activeFocusItem();
    if ((press->key() == Qt::Key_Tab || press->key() == Qt::Key_Backtab)
        && !modifiers.testFlag(Qt::ControlModifier)
        && (!focused || focused == m_window->contentItem()))
        return focusFirst(press->key() == Qt::Key_Tab && !modifiers.testFlag(Qt::ShiftModifier));
    const ShortcutKey key{
        .key = press->key(),
        .physicalUsage = DesktopShortcuts::physicalUsageOf(press->nativeScanCode()),
        .text = press->text(),
        .ctrl = modifiers.testFlag(Qt::ControlModifier),
        .shift = modifiers.testFlag(Qt::ShiftModifier),
        .keypad = modifiers.testFlag(Qt::KeypadModifier),
    };
    return handleKeyPress(key, isEditableText(m_window->activeFocusItem()));
}

bool DesktopKeyboardControl::handleKeyPress(const ShortcutKey &key, bool inTextField)
{
    // Tab cycling comes first so that it works from inside a text field too; Qt reports
    // Shift+Tab as Backtab.
    if (key.ctrl && (key.key == Qt::Key_Tab || key.key == Qt::Key_Backtab)) {
        if (m_targets.navigation)
            m_targets.navigation->cycleTab(key.shift || key.key == Qt::Key_Backtab);
        return true;
    }
    if (inTextField)
        return false;
    const std::optional<ShortcutAction> action = DesktopShortcuts::actionFor(key);
    if (!action)
        return false;
    run(*action);
    return true;
}

bool DesktopKeyboardControl::escape(QKeyEvent *press)
{
    // The window's own delivery of the event this filter holds back.
    if (m_deliveringEscape)
        return false;
    m_deliveringEscape = true;
    // Taken only when an item takes it: with no focused item the window leaves it as it is.
    press->ignore();
    QCoreApplication::sendEvent(m_window, press);
    m_deliveringEscape = false;
    if (!press->isAccepted() && !press->isAutoRepeat() && m_targets.navigation)
        m_targets.navigation->closeTopmost();
    return true;
}

void DesktopKeyboardControl::startFocusChain(QQuickWindow *window, bool forward)
{
    QQuickItem *first = window->contentItem()->nextItemInFocusChain(forward);
    if (first && first != window->contentItem())
        first->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool DesktopKeyboardControl::focusFirst(bool forward)
{
    // The focused item went with the page that held it (a page pushed over the shell hides the
    // shell): the window then delivers no key, and Tab starts the chain again.
    startFocusChain(m_window, forward);
    return true;
}

bool DesktopKeyboardControl::connected() const
{
    return m_targets.playback && m_targets.playback->isStreamerConnected();
}

void DesktopKeyboardControl::run(ShortcutAction action)
{
    // connected() is false without a playback target.
    switch (action) {
    case ShortcutAction::PlayPause:
        if (connected())
            m_targets.playback->playPause();
        break;
    case ShortcutAction::NextTrack:
        if (connected())
            m_targets.playback->nextTrack();
        break;
    case ShortcutAction::PreviousTrack:
        if (connected())
            m_targets.playback->previousTrack();
        break;
    case ShortcutAction::Back:
        if (m_targets.navigation)
            m_targets.navigation->back();
        break;
    case ShortcutAction::MuteToggle:
        if (connected())
            toggleMute();
        break;
    case ShortcutAction::SoftRefresh:
        if (m_events) {
            const int branch = m_targets.navigation ? m_targets.navigation->currentBranch() : 0;
            m_events->publish(BottomTabChangedEvent{.index = branch});
            m_events->publish(MediaTabRefreshRequestedEvent{});
            m_events->publish(OrviaHomeRefreshRequestedEvent{});
        }
        break;
    case ShortcutAction::ZoomIn:
        if (m_zoom)
            m_zoom->zoomIn();
        break;
    case ShortcutAction::ZoomOut:
        if (m_zoom)
            m_zoom->zoomOut();
        break;
    case ShortcutAction::ZoomReset:
        if (m_zoom)
            m_zoom->reset();
        break;
    case ShortcutAction::VolumeUp:
        stepVolume(+1);
        break;
    case ShortcutAction::VolumeDown:
        stepVolume(-1);
        break;
    }
}

void DesktopKeyboardControl::stepVolume(int delta)
{
    if (!connected())
        return;
    if (ampIsTarget()) {
        m_targets.volume->stepAmpVolume(delta);
    } else if (m_targets.volume) {
        // A fixed pre-out level refuses (with its own toast) and opens no pop-up.
        if (!m_targets.volume->allowVolumeTouch())
            return;
        const std::optional<int> current = m_targets.volume->volume();
        if (current) {
            // 99 is the streamer's top step.
            const int next = std::clamp(*current + delta, 0, 99);
            if (next != *current)
                m_targets.volume->setVolume(next);
        }
    }
    // The mini player opens its volume pop-up even at a limit, so the user sees why nothing moved.
    if (m_events)
        m_events->publish(FooterShowVolumeEvent{});
}

bool DesktopKeyboardControl::ampIsTarget() const
{
    return m_targets.volume && m_targets.volume->isAmpTarget();
}

void DesktopKeyboardControl::toggleMute()
{
    if (ampIsTarget()) {
        m_targets.volume->toggleAmpMute();
        return;
    }
    if (m_targets.volume)
        detach(sendMute(), u"shortcut.mute"_s);
}

QCoro::Task<> DesktopKeyboardControl::sendMute()
{
    QPointer self(this);
    QCoro::Task<bool> sending = m_targets.volume->sendMute();
    const bool taken = co_await std::move(sending);
    // A refused order leaves the shown flag as it was; nothing is told.
    if (self && taken)
        self->m_targets.volume->showMuteToggled();
}

} // namespace orvia

#include "moc_desktop_keyboard_control.cpp"
