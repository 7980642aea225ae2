/*
 * Runs a small private desktop for tests and reads the accessibility tree that apps on it publish.
 * The constructor starts an X display, a session bus and an accessibility bus in that order,
 * because each step needs what the one before it found, and the first failure leaves a message and
 * ends the start. environmentFor carries the resulting addresses to the processes that should live
 * on this desktop. registeredApps then gives the bus names that treeOf and pressNode take. Those
 * three return an empty or false answer when the accessibility connection was never made.
 */
#include "desktop_session.h"

#include "private_bus.h"
#include "real_time_wait.h"
#include "test_time_scale.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {
namespace ORVIA_UNIT {

const QString AccessibleInterface = u"org.a11y.atspi.Accessible"_s;
const QString ValueInterface = u"org.a11y.atspi.Value"_s;
const QString PropertiesInterface = u"org.freedesktop.DBus.Properties"_s;
const QString RootPath = u"/org/a11y/atspi/accessible/root"_s;
// The bits of an accessible's state set that say it shows: visible, and on the screen.
constexpr int ShowingBit = 25;
constexpr int VisibleBit = 30;
// A walk reads no more nodes than this: a tree that grows without end is a fault of its own.
constexpr int MostNodes = 20'000;

// The first of `candidates` that is an executable file; empty when none is.
QString firstExecutable(const QStringList &candidates)
{
    // The candidates are full paths, since a libexec folder is not normally on PATH. isFile() is
    // needed beside isExecutable(), as a folder carries the execute bit too.
    for (const QString &candidate : candidates) {
        const QFileInfo file(candidate);
        if (file.isFile() && file.isExecutable())
            return candidate;
    }
    return {};
}

void stop(QProcess &process)
{
    // A process that never started, or has already ended, needs nothing, so the destructor can
    // call this after a start that broke off halfway.
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(orvia::test::scaledMs(10'000)))
        process.kill();
    // Waits for the end that kill() brings. After a clean exit the process is no longer running
    // and this returns at once.
    process.waitForFinished(orvia::test::scaledMs(10'000));
}

QDBusMessage accessibleCall(const QString &busName, const QString &path, const QString &interface,
    const QString &member, const QVariantList &arguments = {})
{
    // Only builds the message, so a caller can send it blocking or, as treeOf does for most of its
    // questions, without waiting.
    QDBusMessage call = QDBusMessage::createMethodCall(busName, path, interface, member);
    call.setArguments(arguments);
    return call;
}

QDBusMessage propertyCall(
    const QString &busName, const QString &path, const QString &interface, const QString &name)
{
    // Properties go through the standard Get call, whose two arguments are the interface that owns
    // the property and the property's name. The answer comes wrapped in a variant, which
    // propertyValue takes off.
    return accessibleCall(busName, path, PropertiesInterface, u"Get"_s, {interface, name});
}

// The (bus name, path) pairs of a GetChildren answer.
QList<std::pair<QString, QString>> childReferences(const QDBusMessage &answer)
{
    // An error or a timeout gives an empty list, so a node that went away during the walk reads as
    // one without children.
    QList<std::pair<QString, QString>> references;
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return references;
    // Must stay const: on a QDBusArgument that is not, beginStructure() and endArray() pick the
    // overloads that write. The reads below follow the answer's layout, an array of (string,
    // object path) structures, and have to keep that order.
    const auto list = answer.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString busName;
        QDBusObjectPath path;
        list.beginStructure();
        list >> busName >> path;
        list.endStructure();
        references.append({busName, path.path()});
    }
    list.endArray();
    return references;
}

QVariant propertyValue(const QDBusMessage &answer)
{
    // A failed call gives an invalid QVariant, which callers turn into an empty string or 0.
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return {};
    return answer.arguments().constFirst().value<QDBusVariant>().variant();
}

bool shows(const QDBusMessage &answer)
{
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return false;
    // The state set comes as an array of 32-bit words, the lowest bits in the first word.
    QList<uint> words;
    const auto set = answer.arguments().constFirst().value<QDBusArgument>();
    set.beginArray();
    while (!set.atEnd()) {
        uint word = 0;
        set >> word;
        words.append(word);
    }
    set.endArray();
    // Bit 30 is looked up in word 30 / 32 = 0 under the mask 1u << 30; bit 32 would be bit 0 of
    // word 1. A set too short to hold the bit counts as not having it.
    const auto has = [&words](int bit) {
        return words.size() > bit / 32 && (words.at(bit / 32) & (1u << (bit % 32))) != 0;
    };
    return has(VisibleBit) && has(ShowingBit);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

namespace orvia::test {

DesktopSession::DesktopSession()
{
    const QString xvfb = QStandardPaths::findExecutable(u"Xvfb"_s);
    const QString daemon = QStandardPaths::findExecutable(u"dbus-daemon"_s);
    const QString launcher = firstExecutable(
        {u"/usr/libexec/at-spi-bus-launcher"_s, u"/usr/lib/at-spi2-core/at-spi-bus-launcher"_s});
    // Only the first missing tool is named. It is kept apart from m_failure, so a machine without
    // the tools can be told from a session that did not start.
    if (xvfb.isEmpty())
        m_missingTool = u"Xvfb (Debian's xvfb) is needed for a display of the test's own"_s;
    else if (daemon.isEmpty())
        m_missingTool = u"dbus-daemon is needed for a private session bus"_s;
    else if (launcher.isEmpty())
        m_missingTool = u"at-spi2-core is needed for the desktop's accessibility bus"_s;
    if (!m_missingTool.isEmpty())
        return;
    if (!m_folder.isValid()) {
        m_failure = u"no temporary folder for the session"_s;
        return;
    }
    // The && stops at the first step that fails, and that step has already filled m_failure.
    if (startDisplay(xvfb) && startSessionBus(daemon))
        startAccessibilityBus(launcher);
}

DesktopSession::~DesktopSession()
{
    // QtDBus closes a connection only when its last reference is gone, so the held objects are
    // dropped before the names are disconnected. The names must match those given to connectToBus.
    m_accessibility.reset();
    m_session.reset();
    QDBusConnection::disconnectFromBus(u"desktop-session-accessibility"_s);
    QDBusConnection::disconnectFromBus(u"desktop-session"_s);
    // The launcher ends the accessibility bus with itself; the registry leaves with its bus.
    stop(m_launcher);
    // The session bus goes after the launcher that is connected to it, and the display last, the
    // reverse of the start.
    stop(m_sessionBus);
    stop(m_xvfb);
}

bool DesktopSession::startDisplay(const QString &xvfb)
{
    // Xvfb takes the first free display and writes its number where -displayfd says.
    m_xvfb.start(xvfb,
        {u"-displayfd"_s, u"1"_s, u"-nolisten"_s, u"tcp"_s, u"-screen"_s, u"0"_s,
            u"1280x800x24"_s});
    // A program that did not start and one that printed nothing both leave `number` empty and
    // share the failure below. The channels stay separate here because standard output carries the
    // number, while standard error is kept for the message.
    const QString number = m_xvfb.waitForStarted(scaledMs(10'000))
        ? firstLineOf(m_xvfb, scaledBudget(std::chrono::seconds(20)))
        : QString();
    if (number.isEmpty()) {
        m_failure
            = u"Xvfb gave no display: "_s + QString::fromLocal8Bit(m_xvfb.readAllStandardError());
        return false;
    }
    // A line reading 99 becomes the display ":99".
    m_display = u":"_s + number;
    return true;
}

bool DesktopSession::startSessionBus(const QString &daemon)
{
    // Its own socket in the session's folder, and no services to start on demand: only what
    // this session starts itself is on it.
    m_sessionAddress = startPrivateBus(
        m_sessionBus, daemon, m_folder.path(), scaledBudget(std::chrono::seconds(20)));
    if (m_sessionAddress.isEmpty()) {
        m_failure = u"the session bus gave no address"_s;
        return false;
    }
    m_session = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(m_sessionAddress, u"desktop-session"_s));
    // connectToBus gives back an object even when it could not connect, so the state has to be
    // asked for.
    if (!m_session->isConnected()) {
        m_failure = u"cannot reach the session bus"_s;
        return false;
    }
    return true;
}

bool DesktopSession::startAccessibilityBus(const QString &launcher)
{
    // Needs m_display and m_sessionAddress, which the two earlier steps set; with them the
    // launcher offers its bus on the private session bus and not on the user's.
    QProcessEnvironment environment = environmentFor(QProcessEnvironment::systemEnvironment());
    m_launcher.setProcessEnvironment(environment);
    // With both channels merged, the failure message below can show all that the launcher printed.
    m_launcher.setProcessChannelMode(QProcess::MergedChannels);
    m_launcher.start(launcher, {u"--launch-immediately"_s, u"--a11y=1"_s});
    if (!m_launcher.waitForStarted(scaledMs(10'000))) {
        m_failure = u"at-spi-bus-launcher did not start"_s;
        return false;
    }
    QString address;
    const bool offered = waitForFake(
        [&] {
            // A launcher that has ended will never offer an address, so the wait stops early.
            // `address` is still empty then, which is why the check after the wait looks at it as
            // well as at `offered`.
            if (m_launcher.state() == QProcess::NotRunning)
                return true;
            // The name must have an owner before it is asked for its address. Until then the poll
            // just tries again.
            if (!m_session->interface()->isServiceRegistered(u"org.a11y.Bus"_s))
                return false;
            const QDBusReply<QString> reply = m_session->call(QDBusMessage::createMethodCall(
                u"org.a11y.Bus"_s, u"/org/a11y/bus"_s, u"org.a11y.Bus"_s, u"GetAddress"_s));
            // An error or an empty address counts as not ready yet and is asked for again until
            // the budget runs out.
            address = reply.isValid() ? reply.value() : QString();
            return !address.isEmpty();
        },
        scaledBudget(std::chrono::seconds(30)));
    if (!offered || address.isEmpty()) {
        m_failure = u"the accessibility bus did not come: "_s
            + QString::fromLocal8Bit(m_launcher.readAll());
        return false;
    }
    m_accessibility = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(address, u"desktop-session-accessibility"_s));
    // The accessibility bus starts its registry on the first call to it; the apps register
    // with it.
    const bool registry = m_accessibility->isConnected()
        && waitForFake(
            [this] {
                return m_accessibility
                           ->call(accessibleCall(u"org.a11y.atspi.Registry"_s, RootPath,
                               AccessibleInterface, u"GetChildren"_s))
                           .type()
                    == QDBusMessage::ReplyMessage;
            },
            scaledBudget(std::chrono::seconds(30)));
    if (!registry) {
        m_failure = u"the accessibility registry did not come"_s;
        return false;
    }
    return true;
}

QProcessEnvironment DesktopSession::environmentFor(QProcessEnvironment base) const
{
    // `base` is a copy, and insert() replaces a value already there, so the session's own
    // addresses win over inherited ones.
    base.insert(u"DISPLAY"_s, m_display);
    base.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_sessionAddress);
    base.insert(u"XDG_RUNTIME_DIR"_s, m_folder.path());
    // Neither the user's settings store nor a bus address left from the user's own session.
    base.insert(u"GSETTINGS_BACKEND"_s, u"memory"_s);
    base.remove(u"AT_SPI_BUS_ADDRESS"_s);
    // A desktop of its own has no system bus: never the machine's.
    base.insert(
        u"DBUS_SYSTEM_BUS_ADDRESS"_s, u"unix:path=/nonexistent/desktop-session-system-bus"_s);
    base.insert(u"QT_ACCESSIBILITY"_s, u"1"_s);
    // Makes Qt apps publish their accessibility tree without waiting for a desktop setting to turn
    // it on.
    base.insert(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_s, u"1"_s);
    return base;
}

QStringList DesktopSession::registeredApps() const
{
    QStringList apps;
    if (!m_accessibility)
        return apps;
    const QDBusMessage answer = m_accessibility->call(accessibleCall(
        u"org.a11y.atspi.Registry"_s, RootPath, AccessibleInterface, u"GetChildren"_s));
    // Each child of the registry's root is one app. Its bus name is enough, since treeOf starts
    // from the same root path in every app.
    for (const auto &[busName, path] : childReferences(answer))
        apps.append(busName);
    return apps;
}

QList<DesktopAccessibleNode> DesktopSession::treeOf(
    const QString &busName, std::chrono::milliseconds callLimit) const
{
    // A flat list with the root first and every parent before its children; `parent` is an index
    // into this same list.
    QList<DesktopAccessibleNode> nodes;
    if (!m_accessibility)
        return nodes;
    const int limit = int(callLimit.count());
    // The limit holds for each call on its own, not for the whole walk.
    const auto send
        = [&](const QDBusMessage &call) { return m_accessibility->asyncCall(call, limit); };
    nodes.append({.path = RootPath});
    // Level by level, each level's questions all asked before the first answer is read: a
    // reader that waited for each answer in turn would take minutes over a whole window.
    QList<int> level{0};
    while (!level.isEmpty() && nodes.size() < MostNodes) {
        struct Asked
        {
            int index;
            QDBusPendingCall role;
            QDBusPendingCall name;
            QDBusPendingCall state;
            QDBusPendingCall interfaces;
            QDBusPendingCall children;
        };
        QList<Asked> asked;
        for (const int index : std::as_const(level)) {
            const QString &path = nodes.at(index).path;
            asked.append(
                {index, send(accessibleCall(busName, path, AccessibleInterface, u"GetRoleName"_s)),
                    send(propertyCall(busName, path, AccessibleInterface, u"Name"_s)),
                    send(accessibleCall(busName, path, AccessibleInterface, u"GetState"_s)),
                    send(accessibleCall(busName, path, AccessibleInterface, u"GetInterfaces"_s)),
                    send(accessibleCall(busName, path, AccessibleInterface, u"GetChildren"_s))});
        }
        QList<int> next;
        for (Asked &node : asked) {
            // All five answers must be in before any is read. A call that failed or ran out of
            // time holds an error message, which the readers below take as no role, no name, not
            // showing or no children.
            for (QDBusPendingCall *call :
                {&node.role, &node.name, &node.state, &node.interfaces, &node.children})
                call->waitForFinished();
            DesktopAccessibleNode &read = nodes[node.index];
            const QDBusMessage role = node.role.reply();
            if (role.type() == QDBusMessage::ReplyMessage && !role.arguments().isEmpty())
                read.role = role.arguments().constFirst().toString();
            read.name = propertyValue(node.name.reply()).toString();
            read.shows = shows(node.state.reply());
            // Inside what does not show nothing shows. It is walked all the same: a reader
            // that lists the tree meets a hidden copy of a control kept there.
            if (read.parent >= 0 && !nodes.at(read.parent).shows)
                read.shows = false;
            const QDBusMessage interfaces = node.interfaces.reply();
            if (read.shows && interfaces.type() == QDBusMessage::ReplyMessage
                && !interfaces.arguments().isEmpty()
                && interfaces.arguments().constFirst().toStringList().contains(ValueInterface)) {
                // These calls block one by one, which is bearable because only showing nodes with
                // a Value interface get here. A property that cannot be read becomes 0.
                const auto number = [&](const QString &property) {
                    return propertyValue(m_accessibility->call(propertyCall(busName, read.path,
                                                                   ValueInterface, property),
                                             QDBus::Block, limit))
                        .toDouble();
                };
                read.value = DesktopAccessibleNode::Value{.minimum = number(u"MinimumValue"_s),
                    .maximum = number(u"MaximumValue"_s),
                    .current = number(u"CurrentValue"_s)};
            }
            for (const auto &[childBus, childPath] : childReferences(node.children.reply())) {
                // A child on another bus name belongs to another app and is left out; an empty bus
                // name is taken as this app's own.
                if (childBus != busName && !childBus.isEmpty())
                    continue;
                // The index is taken just before the append that fills it: with only the root in
                // the list, its first two children become 1 and 2. The append may move the list's
                // storage, so `read` must not be used from here on.
                next.append(int(nodes.size()));
                nodes.append({.path = childPath, .parent = node.index});
            }
        }
        level = next;
    }
    return nodes;
}

bool DesktopSession::pressNode(
    const QString &busName, const QString &path, std::chrono::milliseconds callLimit) const
{
    if (!m_accessibility)
        return false;
    // Action 0 is the first one the node offers. False covers a failed or timed-out call as well
    // as a node that refused.
    const QDBusReply<bool> done = m_accessibility->call(
        accessibleCall(busName, path, u"org.a11y.atspi.Action"_s, u"DoAction"_s, {0}), QDBus::Block,
        int(callLimit.count()));
    return done.isValid() && done.value();
}

} // namespace orvia::test
