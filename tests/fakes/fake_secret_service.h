#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace orvia::test {

// A desktop keyring for tests: the Secret Service (org.freedesktop.secrets) on a session bus
// of its own, which it starts with dbus-daemon and ends with itself. It holds one collection,
// "login", also under the alias "default", and answers what libsecret asks for a lookup and a
// store: OpenSession (plain only), SearchItems, Unlock with a prompt, GetSecrets, CreateItem,
// ReadAlias and the properties of the service and the collection.
//
// While locked it behaves as a login keyring whose owner cannot or will not unlock it: its
// items are listed as locked, an Unlock answers a prompt that is dismissed (or an IsLocked
// error, as chosen), and CreateItem answers IsLocked.
class FakeSecretService final : public QDBusVirtualObject
{
public:
    enum class UnlockAnswer { DismissedPrompt, IsLockedError };

    FakeSecretService();
    ~FakeSecretService() override;
    FakeSecretService(const FakeSecretService &) = delete;
    FakeSecretService &operator=(const FakeSecretService &) = delete;

    // Empty when the bus and the service are up; else what is missing or failed.
    [[nodiscard]] const QString &failure() const { return m_failure; }
    [[nodiscard]] const QString &address() const { return m_address; }

    // Makes this bus the process's session bus for the code under test, which must not have
    // reached a session bus before. A client library that holds its connection (GDBus) is
    // told not to end the process when the bus goes with this fake.
    void becomeTheSessionBus();

    // Whether org.freedesktop.secrets is on the bus at all (it is from the start).
    void setOffered(bool offered);
    void setLocked(bool locked) { m_locked = locked; }
    void setUnlockAnswer(UnlockAnswer answer) { m_unlockAnswer = answer; }
    // An item with these attributes (QtKeychain's: "user", "server", "type") and secret.
    void addItem(const QMap<QString, QString> &attributes, const QByteArray &secret);
    void clear();

    [[nodiscard]] int itemCount() const { return int(m_items.size()); }
    [[nodiscard]] QByteArray secretOf(const QString &user, const QString &server) const;
    // "Interface.Member" of every call received, in order.
    [[nodiscard]] const QStringList &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    struct Item
    {
        QMap<QString, QString> attributes;
        QByteArray secret;
    };

    [[nodiscard]] QStringList matching(const QMap<QString, QString> &attributes) const;
    void completePrompt(const QString &path);

    QProcess m_daemon;
    QTemporaryDir m_folder;
    QString m_address;
    QString m_failure;
    std::unique_ptr<QDBusConnection> m_bus;
    bool m_locked = false;
    UnlockAnswer m_unlockAnswer = UnlockAnswer::DismissedPrompt;
    QMap<QString, Item> m_items;
    int m_next = 0;
    QStringList m_calls;
    bool m_isSessionBus = false;
    void *m_clientBus = nullptr;
    // The process's own session bus address, given back when this fake goes.
    std::optional<QByteArray> m_previousAddress;
};

} // namespace orvia::test
