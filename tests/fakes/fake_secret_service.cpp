/*
 * Plays the freedesktop Secret Service on a private D-Bus daemon, keeping its items in a map from
 * object path to attributes and secret. The constructor starts the daemon, connects and claims the
 * service's name; a step that fails leaves its reason in m_failure. Calls to Root and the paths
 * below it then arrive in handleMessage, which answers from m_items, m_locked and m_unlockAnswer,
 * the state that clear() resets between uses. becomeTheSessionBus turns the process's session bus
 * address to this daemon, and the destructor puts the former one back.
 */
#include "fakes/fake_secret_service.h"

#include "support/private_bus.h"

#include <gio/gio.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QStandardPaths>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace fake_secret_service_detail {

// Qt's name for the connection inside this process, not a name on the bus; the destructor needs it
// again to disconnect.
const QString BusName = u"orvia-fake-secret-service"_s;
const QString Root = u"/org/freedesktop/secrets"_s;
const QString Collection = u"/org/freedesktop/secrets/collection/login"_s;
// A second path to the same collection; isCollection() accepts both.
const QString DefaultAlias = u"/org/freedesktop/secrets/aliases/default"_s;
const QString ServiceInterface = u"org.freedesktop.Secret.Service"_s;
const QString CollectionInterface = u"org.freedesktop.Secret.Collection"_s;
const QString ItemInterface = u"org.freedesktop.Secret.Item"_s;
const QString PromptInterface = u"org.freedesktop.Secret.Prompt"_s;
const QString PropertiesInterface = u"org.freedesktop.DBus.Properties"_s;
const QString IsLocked = u"org.freedesktop.Secret.Error.IsLocked"_s;

using Attributes = QMap<QString, QString>;
using ObjectPaths = QList<QDBusObjectPath>;

// The Secret Service's (oayays): session, parameters, value, content type.
struct Secret
{
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

QDBusArgument &operator<<(QDBusArgument &argument, const Secret &secret)
{
    // The field order is the wire format, so operator>> must read the fields in the same order.
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Secret &secret)
{
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

using Secrets = QMap<QDBusObjectPath, Secret>;

void registerTypes()
{
    // The static makes the registration run once per process, however many fakes are created. It
    // has to happen before a message carries one of these types, so the constructor calls it
    // first.
    static const bool registered = [] {
        qDBusRegisterMetaType<Attributes>();
        qDBusRegisterMetaType<Secret>();
        qDBusRegisterMetaType<Secrets>();
        return true;
    }();
    Q_UNUSED(registered)
}

template<typename T>
T argumentOf(const QDBusMessage &message, int index)
{
    const QVariant value = message.arguments().value(index);
    // Qt delivers maps, arrays of paths and structures still marshalled, and simple values ready
    // to use; this takes both. A missing argument gives a default-made T.
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<T>(value.value<QDBusArgument>());
    return value.value<T>();
}

QVariant paths(const QStringList &list)
{
    // The typed list makes Qt send an array of object paths; a QStringList would go out as an
    // array of strings.
    ObjectPaths out;
    for (const QString &path : list)
        out.append(QDBusObjectPath(path));
    return QVariant::fromValue(out);
}

bool isCollection(const QString &path)
{
    return path == Collection || path == DefaultAlias;
}

} // namespace fake_secret_service_detail

using namespace fake_secret_service_detail;

FakeSecretService::FakeSecretService()
{
    registerTypes();
    const QString daemon = QStandardPaths::findExecutable(u"dbus-daemon"_s);
    // Each step needs the one before it. The early returns up to the connection leave m_bus null,
    // which setOffered, completePrompt and the destructor check for.
    if (daemon.isEmpty()) {
        m_failure = u"dbus-daemon is not installed"_s;
        return;
    }
    if (!m_folder.isValid()) {
        m_failure = u"no temporary folder for the bus"_s;
        return;
    }
    // A bus of its own, listening in the test's folder only.
    m_address = startPrivateBus(m_daemon, daemon, m_folder.path(), std::chrono::seconds(10));
    if (m_address.isEmpty()) {
        m_failure = u"dbus-daemon gave no address"_s;
        return;
    }
    m_bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_address, BusName));
    // SubPath brings the calls for items, sessions and prompts here too, so none of them needs an
    // object of its own. The object is registered before the name, so a client that sees the name
    // finds it answering.
    if (!m_bus->isConnected() || !m_bus->registerVirtualObject(Root, this, QDBusConnection::SubPath)
        || !m_bus->registerService(u"org.freedesktop.secrets"_s)) {
        m_failure = u"cannot offer org.freedesktop.secrets on the bus"_s;
        return;
    }
}

FakeSecretService::~FakeSecretService()
{
    if (m_bus) {
        m_bus->unregisterObject(Root, QDBusConnection::UnregisterTree);
        // The handle must go before disconnectFromBus, since Qt keeps a connection open while a
        // QDBusConnection still refers to it.
        m_bus.reset();
        QDBusConnection::disconnectFromBus(BusName);
    }
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        // The daemon has ten seconds to end by itself before it is killed; the wait below then
        // collects the killed process.
        if (!m_daemon.waitForFinished(10'000))
            m_daemon.kill();
        m_daemon.waitForFinished(10'000);
    }
    if (!m_isSessionBus)
        return;
    if (m_clientBus)
        g_object_unref(m_clientBus);
    // A variable that was unset before is unset again, not left as an empty string.
    if (m_previousAddress)
        qputenv("DBUS_SESSION_BUS_ADDRESS", *m_previousAddress);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

void FakeSecretService::becomeTheSessionBus()
{
    m_isSessionBus = true;
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        m_previousAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // Must be set before g_bus_get_sync, which reads the address when it first connects. For the
    // same reason this method has to run before other code in the process opens GDBus's session
    // connection.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    // GDBus keeps one session connection per process and, by default, ends the process when
    // the bus closes it; this one is the same that libsecret will take.
    GDBusConnection *client = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (client)
        g_dbus_connection_set_exit_on_close(client, FALSE);
    // Null when the connection failed. Otherwise the reference is held until the destructor,
    // because GDBus shares the connection only while someone holds it; a fresh one would have
    // exit-on-close set again.
    m_clientBus = client;
}

void FakeSecretService::setOffered(bool offered)
{
    // Only the name comes and goes; the connection, the object and the items stay, so offering it
    // again brings back the same keyring.
    if (!m_bus)
        return;
    if (offered)
        m_bus->registerService(u"org.freedesktop.secrets"_s);
    else
        m_bus->unregisterService(u"org.freedesktop.secrets"_s);
}

void FakeSecretService::addItem(const QMap<QString, QString> &attributes, const QByteArray &secret)
{
    // Equal attributes are not merged here: adding the same ones twice makes two items. The
    // counter also numbers sessions and prompts, so item numbers can have gaps.
    m_items.insert(u"%1/%2"_s.arg(Collection).arg(++m_next), Item{attributes, secret});
}

void FakeSecretService::clear()
{
    // m_next is not reset, so a path from before the clear is not given to a later item.
    setOffered(true);
    m_items.clear();
    m_calls.clear();
    m_locked = false;
    m_unlockAnswer = UnlockAnswer::DismissedPrompt;
}

QByteArray FakeSecretService::secretOf(const QString &user, const QString &server) const
{
    // Other attributes of the item play no part. No match and an item with an empty secret both
    // give an empty result.
    const QStringList found = matching({{u"user"_s, user}, {u"server"_s, server}});
    return found.isEmpty() ? QByteArray() : m_items.value(found.first()).secret;
}

QStringList FakeSecretService::matching(const QMap<QString, QString> &attributes) const
{
    QStringList found;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        bool all = true;
        // An item matches when it has at least the wanted attributes, so an empty map matches
        // every item. The contains() test matters for a wanted empty value: value() gives an empty
        // string for a missing key too.
        for (auto wanted = attributes.cbegin(); wanted != attributes.cend() && all; ++wanted)
            all = it->attributes.value(wanted.key()) == wanted.value()
                && it->attributes.contains(wanted.key());
        if (all)
            found.append(it.key());
    }
    return found;
}

QString FakeSecretService::introspect(const QString &) const
{
    // QDBusVirtualObject requires this method; calls reach handleMessage without a description.
    return {};
}

void FakeSecretService::completePrompt(const QString &path)
{
    // Dismissed: nothing was unlocked.
    QDBusMessage completed = QDBusMessage::createSignal(path, PromptInterface, u"Completed"_s);
    // The first argument says the prompt was dismissed, the second is the result in a variant,
    // here an empty list of paths.
    completed << true << QVariant::fromValue(QDBusVariant(paths({})));
    if (m_bus)
        m_bus->send(completed);
}

bool FakeSecretService::handleMessage(const QDBusMessage &message, const QDBusConnection &)
{
    const QString path = message.path();
    const QString member = message.member();
    // Recorded before any check, so refused and unknown calls are listed too, in the form
    // "org.freedesktop.Secret.Service.SearchItems".
    m_calls.append(message.interface() + u'.' + member);
    // Both helpers return true, which tells Qt that the message has been answered; after false Qt
    // would send an error of its own.
    auto reply = [&](const QVariantList &arguments) {
        m_bus->send(message.createReply(arguments));
        return true;
    };
    auto error = [&](const QString &name, const QString &text) {
        m_bus->send(message.createErrorReply(name, text));
        return true;
    };

    if (message.interface() == PropertiesInterface) {
        // The path alone decides which properties there are; the interface named in the call is
        // not looked at. An unknown path has none, so GetAll answers an empty map and Get an
        // error.
        QVariantMap properties;
        if (path == Root) {
            properties.insert(u"Collections"_s, paths({Collection}));
        } else if (isCollection(path)) {
            properties.insert(u"Items"_s, paths(m_items.keys()));
            properties.insert(u"Label"_s, u"Login"_s);
            properties.insert(u"Locked"_s, m_locked);
            properties.insert(u"Created"_s, quint64(0));
            properties.insert(u"Modified"_s, quint64(0));
        } else if (m_items.contains(path)) {
            properties.insert(u"Attributes"_s, QVariant::fromValue(m_items.value(path).attributes));
            properties.insert(u"Label"_s, QString());
            properties.insert(u"Locked"_s, m_locked);
            properties.insert(u"Created"_s, quint64(0));
            properties.insert(u"Modified"_s, quint64(0));
        }
        if (member == u"GetAll"_s)
            return reply({properties});
        if (member == u"Get"_s) {
            const QString name = message.arguments().value(1).toString();
            if (!properties.contains(name))
                return error(u"org.freedesktop.DBus.Error.InvalidArgs"_s, u"No such property"_s);
            // Get returns a D-Bus variant, hence the wrapper; in GetAll's map Qt wraps the values
            // itself.
            return reply({QVariant::fromValue(QDBusVariant(properties.value(name)))});
        }
        return error(u"org.freedesktop.DBus.Error.NotSupported"_s, u"Read-only properties"_s);
    }

    if (path == Root && member == u"OpenSession"_s) {
        // In a plain session the secrets travel unencrypted and need no parameters. A client that
        // proposes an encrypted session first learns from NotSupported that it has to fall back to
        // plain.
        if (message.arguments().value(0).toString() != u"plain"_s)
            return error(u"org.freedesktop.DBus.Error.NotSupported"_s, u"Plain sessions only"_s);
        return reply({QVariant::fromValue(QDBusVariant(QString())),
            QVariant::fromValue(QDBusObjectPath(u"%1/session/%2"_s.arg(Root).arg(++m_next)))});
    }
    if (path == Root && member == u"SearchItems"_s) {
        const QStringList found = matching(argumentOf<Attributes>(message, 0));
        // The reply holds the unlocked and then the locked matches. One lock covers all items, so
        // one of the lists is always empty; a locked keyring still tells which items exist.
        return m_locked ? reply({paths({}), paths(found)}) : reply({paths(found), paths({})});
    }
    if (path == Root && member == u"ReadAlias"_s) {
        const bool known = message.arguments().value(0).toString() == u"default"_s;
        // The path "/" stands for "no such object" in this protocol: here no collection, in the
        // replies to Unlock and CreateItem no prompt.
        return reply({QVariant::fromValue(QDBusObjectPath(known ? Collection : u"/"_s))});
    }
    if (path == Root && member == u"Unlock"_s) {
        // With nothing locked, the requested paths come back as unlocked, whether or not they
        // exist.
        if (!m_locked)
            return reply({QVariant::fromValue(argumentOf<ObjectPaths>(message, 0)),
                QVariant::fromValue(QDBusObjectPath(u"/"_s))});
        if (m_unlockAnswer == UnlockAnswer::IsLockedError)
            return error(IsLocked, u"The keyring could not be unlocked"_s);
        // Nothing is unlocked yet and the client is sent to a prompt. That prompt ends as
        // dismissed, so m_locked stays true.
        return reply({paths({}),
            QVariant::fromValue(QDBusObjectPath(u"%1/prompt/%2"_s.arg(Root).arg(++m_next)))});
    }
    if (path == Root && member == u"GetSecrets"_s) {
        if (m_locked)
            return error(IsLocked, u"The keyring is locked"_s);
        const auto session = argumentOf<QDBusObjectPath>(message, 1);
        Secrets secrets;
        for (const QDBusObjectPath &item : argumentOf<ObjectPaths>(message, 0)) {
            // Unknown paths are left out without an error, so the reply can hold fewer secrets
            // than were asked for.
            if (m_items.contains(item.path()))
                secrets.insert(
                    item, Secret{session, {}, m_items.value(item.path()).secret, u"text/plain"_s});
        }
        return reply({QVariant::fromValue(secrets)});
    }
    if (path.contains(u"/prompt/"_s) && member == u"Prompt"_s) {
        // Deferred to the event loop so that the reply to Prompt goes out before the Completed
        // signal. With `this` as context, the timer is dropped if the fake is destroyed first.
        QTimer::singleShot(0, this, [this, path] { completePrompt(path); });
        return reply({});
    }
    if (path.contains(u"/session/"_s) && member == u"Close"_s)
        return reply({});
    if (isCollection(path) && member == u"CreateItem"_s) {
        if (m_locked)
            return error(IsLocked, u"Cannot create an item in a locked collection"_s);
        const QVariantMap properties = argumentOf<QVariantMap>(message, 0);
        const QVariant attributes = properties.value(ItemInterface + u".Attributes"_s);
        // The attributes are nested inside the property map, where argumentOf cannot reach, so the
        // same unpacking is done by hand.
        const Attributes wanted = attributes.canConvert<QDBusArgument>()
            ? qdbus_cast<Attributes>(attributes.value<QDBusArgument>())
            : attributes.value<Attributes>();
        const auto secret = argumentOf<Secret>(message, 1);
        QString item;
        // The third argument asks to replace an equal item. matching() also finds items with more
        // attributes, hence the exact comparison: {user: a} does not replace {user: a, server: b}.
        if (message.arguments().value(2).toBool()) {
            const QStringList same = matching(wanted);
            for (const QString &found : same) {
                if (m_items.value(found).attributes == wanted)
                    item = found;
            }
        }
        if (item.isEmpty())
            item = u"%1/%2"_s.arg(Collection).arg(++m_next);
        // For a replaced item this overwrites the entry under its old path, so paths that clients
        // hold stay good.
        m_items.insert(item, Item{wanted, secret.value});
        return reply({QVariant::fromValue(QDBusObjectPath(item)),
            QVariant::fromValue(QDBusObjectPath(u"/"_s))});
    }
    if (m_items.contains(path) && member == u"GetSecret"_s) {
        if (m_locked)
            return error(IsLocked, u"The keyring is locked"_s);
        return reply({QVariant::fromValue(Secret{argumentOf<QDBusObjectPath>(message, 0), {},
            m_items.value(path).secret, u"text/plain"_s})});
    }
    // An unsupported call gets an error at once, so the client does not wait for a timeout, and
    // the text names the call.
    return error(u"org.freedesktop.DBus.Error.UnknownMethod"_s,
        u"The fake keyring does not answer "_s + message.interface() + u'.' + member);
}

} // namespace orvia::test
