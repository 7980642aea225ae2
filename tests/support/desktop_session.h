#pragma once

#include <QDBusConnection>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>

namespace orvia::test {

// One node of an app's accessibility tree as a screen reader reads it over the accessibility
// bus: its role's name ("push button", "slider", "label"…), its name, whether it shows
// (visible and on screen, inside a node that shows), and a value's bounds where it has the
// value interface and shows.
struct DesktopAccessibleNode
{
    struct Value
    {
        double minimum = 0;
        double maximum = 0;
        double current = 0;
    };

    QString path = {};
    QString role = {};
    QString name = {};
    bool shows = false;
    std::optional<Value> value = {};
    // The index of its parent in the walk's list; -1 for the app's root.
    int parent = -1;
};

// A desktop of the test's own, as a screen reader meets apps on it: an X display (Xvfb, no
// TCP), a session bus (a dbus-daemon on a socket in the session's folder) and, on it, at-spi2's
// accessibility bus with its registry, which a Qt program on that display and bus joins when
// its accessibility is on. Nothing of it reaches the machine's own display, session bus or
// network; it all ends with the object.
class DesktopSession
{
public:
    DesktopSession();
    ~DesktopSession();
    DesktopSession(const DesktopSession &) = delete;
    DesktopSession &operator=(const DesktopSession &) = delete;

    // Empty when the machine has Xvfb, dbus-daemon and at-spi2-core; else which is missing.
    [[nodiscard]] const QString &missingTool() const { return m_missingTool; }
    // Empty when everything is up; else what failed to start.
    [[nodiscard]] const QString &failure() const { return m_failure; }

    // `base` with the display, the session bus and a runtime folder of this session, and a
    // Qt program's accessibility switched on for the bridge to the accessibility bus.
    [[nodiscard]] QProcessEnvironment environmentFor(QProcessEnvironment base) const;

    // The bus names of the apps registered with the accessibility registry, in its order;
    // empty when the registry cannot be read.
    [[nodiscard]] QStringList registeredApps() const;

    // The accessibility tree of the app at `busName`, from its root down, depth first; empty
    // when it cannot be read. Each call waits at most `callLimit` for an answer.
    [[nodiscard]] QList<DesktopAccessibleNode> treeOf(
        const QString &busName, std::chrono::milliseconds callLimit) const;

    // Asks the node at `path` of the app at `busName` to do its first action (a button's
    // press), as a screen reader's user does; false when it is refused or not answered within
    // `callLimit`.
    bool pressNode(
        const QString &busName, const QString &path, std::chrono::milliseconds callLimit) const;

private:
    bool startDisplay(const QString &xvfb);
    bool startSessionBus(const QString &daemon);
    bool startAccessibilityBus(const QString &launcher);

    QTemporaryDir m_folder;
    QString m_missingTool;
    QString m_failure;
    QString m_display;
    QString m_sessionAddress;
    QProcess m_xvfb;
    QProcess m_sessionBus;
    QProcess m_launcher;
    std::unique_ptr<QDBusConnection> m_session;
    std::unique_ptr<QDBusConnection> m_accessibility;
};

} // namespace orvia::test
