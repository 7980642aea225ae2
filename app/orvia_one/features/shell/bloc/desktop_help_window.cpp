/*
 * Builds the keyboard-help window from its QML screen on first use and keeps it in a guarded
 * pointer that turns null once the window is deleted. Opening creates the window if there is none,
 * hands it to the runner, then shows, raises and places it. Closing hides the window, which
 * schedules its deletion and so clears the way for a new one. The object also filters the window's
 * key presses for Escape and for Tab without focus.
 */
#include "orvia_one/features/shell/bloc/desktop_help_window.h"

#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/features/shell/bloc/desktop_keyboard_control.h"

#include <QKeyEvent>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DesktopHelpWindow::DesktopHelpWindow(Inputs inputs, QObject *parent)
    : KeyboardShortcutsHelp(parent), m_inputs(std::move(inputs))
{ }

DesktopHelpWindow::~DesktopHelpWindow()
{
    // Deletes a window still open; when it has already gone the pointer is null and this does
    // nothing.
    delete m_window;
}

QQuickWindow *DesktopHelpWindow::window() const
{
    return m_window;
}

bool DesktopHelpWindow::matchesEntrypointArgs(const QStringList &arguments)
{
    // More than two arguments are needed before at(2) may be read. The window id at index 1 is not
    // checked, and further arguments are ignored.
    return arguments.size() > 2 && arguments.at(0) == u"multi_window"_s
        && arguments.at(2) == QLatin1StringView(HelpArgument);
}

QQuickWindow *DesktopHelpWindow::createWindow()
{
    QQmlComponent component(
        m_inputs.engine, QUrl(u"qrc:/Orvia/Features/Shell/KeyboardShortcutsScreen.qml"_s));
    // Holds the new object until the window takes it over, so a root that is not a QQuickItem is
    // freed when the throw below leaves.
    std::unique_ptr<QObject> created(component.isReady() ? component.create() : nullptr);
    auto *content = qobject_cast<QQuickItem *>(created.get());
    if (!content)
        throw std::runtime_error(component.errorString().toStdString());
    // Made hidden and shown only once the runner has it, so it never flashes at a default
    // place first.
    auto *window = new QQuickWindow;
    window->setTitle(QString::fromLatin1(Title));
    window->setColor(Qt::black);
    window->resize(600, 800);
    // From here the window owns the content: the item parent makes it draw there, the QObject
    // parent deletes it with the window.
    created.release();
    content->setParentItem(window->contentItem());
    content->setParent(window);
    // A window's content item does not resize its children, so the screen follows both width and
    // height by hand.
    QObject::connect(window->contentItem(), &QQuickItem::widthChanged, content,
        [content, window] { content->setSize(window->contentItem()->size()); });
    QObject::connect(window->contentItem(), &QQuickItem::heightChanged, content,
        [content, window] { content->setSize(window->contentItem()->size()); });
    content->setSize(window->size());
    window->installEventFilter(this);
    // Closing the window ends it; the next opening makes a new one.
    QObject::connect(window, &QWindow::visibleChanged, window, [window](bool visible) {
        if (!visible)
            window->deleteLater();
    });
    return window;
}

bool DesktopHelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = qobject_cast<QQuickWindow *>(watched);
    // Also passes over events that arrive while createWindow still runs, because m_window is set
    // after it returns.
    if (!window || watched != m_window || event->type() != QEvent::KeyPress)
        return KeyboardShortcutsHelp::eventFilter(watched, event);
    const auto *press = static_cast<QKeyEvent *>(event);
    // The keypad flag says where the key lies, not that a modifier is held, so it must not count
    // against a plain Escape.
    const Qt::KeyboardModifiers modifiers = press->modifiers() & ~Qt::KeypadModifier;
    if (press->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        // Repeats of a held Escape are swallowed without closing again.
        if (!press->isAutoRepeat())
            window->close();
        return true;
    }
    // The window opens with nothing focused.
    const QQuickItem *focused = window->activeFocusItem();
    const bool tab = press->key() == Qt::Key_Tab || press->key() == Qt::Key_Backtab;
    if (tab && !modifiers.testFlag(Qt::ControlModifier)
        && (!focused || focused == window->contentItem())) {
        DesktopKeyboardControl::startFocusChain(
            window, press->key() == Qt::Key_Tab && !modifiers.testFlag(Qt::ShiftModifier));
        return true;
    }
    return KeyboardShortcutsHelp::eventFilter(watched, event);
}

QCoro::Task<> DesktopHelpWindow::openKeyboardShortcuts()
{
    QPointer self(this);
    try {
        if (!m_window) {
            m_window = createWindow();
            if (m_inputs.windowCreated)
                m_inputs.windowCreated(m_window);
        }
        // Runs for a window that is already open too, which brings it to the front and back beside
        // the main one.
        m_window->show();
        m_window->raise();
        if (m_inputs.positionBesideMain) {
            QCoro::Task<> placing = m_inputs.positionBesideMain();
            co_await std::move(placing);
        }
    } catch (const std::exception &error) {
        Logging::d(LogArea::Shell,
            u"DesktopHelpWindow.openKeyboardShortcuts failed: "_s
                + QString::fromUtf8(error.what()));
    }
}

void DesktopHelpWindow::blocToOpenKeyboardShortcuts()
{
    detach(openKeyboardShortcuts(), u"help.open"_s);
}

} // namespace orvia

#include "moc_desktop_help_window.cpp"
