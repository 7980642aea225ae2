#include "core/secret_store.h"

#include <qt6keychain/keychain.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using Attributes = QMap<QString, QString>;
using ObjectPaths = QList<QDBusObjectPath>;

constexpr int SearchTimeoutMs = 5'000;

// The bus libsecret reaches: the session bus that DBUS_SESSION_BUS_ADDRESS names when it is
// set (read at the first call, as GDBus reads it), else the default one.
QDBusConnection secretServiceBus()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
        return QDBusConnection::sessionBus();
    return QDBusConnection::connectToBus(address, u"orvia-secret-service "_s + address);
}

// What the Secret Service itself says about an entry, asked without any prompt.
enum class Holding { NoService, Locked, Unlocked, Nothing, Unknown };

// QtKeychain's libsecret backend cannot tell a locked keyring from an empty one: when the item
// is locked and its unlock prompt is dismissed or cannot be shown, libsecret answers no value
// and no error, which QtKeychain reports as EntryNotFound; a service that is not there comes
// as OtherError. So every answer but a value is checked against the service: SearchItems
// lists the matching items as unlocked and locked ones, and prompts no one. The name is not
// started for it, so a desktop without a keyring is not given one.
void askSecretService(const QString &service, const QString &entry, QObject *context,
    std::function<void(Holding)> done)
{
    static const int registered = [] {
        qDBusRegisterMetaType<Attributes>();
        return 0;
    }();
    Q_UNUSED(registered)
    // QtKeychain's items carry the entry as "user" and the service as "server".
    QDBusMessage search = QDBusMessage::createMethodCall(u"org.freedesktop.secrets"_s,
        u"/org/freedesktop/secrets"_s, u"org.freedesktop.Secret.Service"_s, u"SearchItems"_s);
    search.setAutoStartService(false);
    search << QVariant::fromValue(Attributes{{u"user"_s, entry}, {u"server"_s, service}});
    auto *watcher = new QDBusPendingCallWatcher(
        secretServiceBus().asyncCall(search, SearchTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
        [done = std::move(done)](QDBusPendingCallWatcher *finished) {
            finished->deleteLater();
            const QDBusPendingReply<ObjectPaths, ObjectPaths> reply = *finished;
            if (reply.isError()) {
                // Not started for the call, a name nobody owns answers NameHasNoOwner.
                const QDBusError error = reply.error();
                const bool noService = error.type() == QDBusError::ServiceUnknown
                    || error.type() == QDBusError::NoServer
                    || error.type() == QDBusError::Disconnected
                    || error.name() == u"org.freedesktop.DBus.Error.NameHasNoOwner"_s;
                done(noService ? Holding::NoService : Holding::Unknown);
                return;
            }
            if (!reply.argumentAt<0>().isEmpty())
                done(Holding::Unlocked);
            else
                done(reply.argumentAt<1>().isEmpty() ? Holding::Nothing : Holding::Locked);
        });
}

SecretKeyring::Reply failureOf(QKeychain::Error error, const QString &text, Holding holding)
{
    using Status = SecretKeyring::Status;
    if (holding == Holding::Locked)
        return {Status::Locked, {}, text};
    switch (error) {
    case QKeychain::EntryNotFound:
        return {Status::NotFound, {}, {}};
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return {Status::Locked, {}, text};
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return {Status::NoBackend, {}, text};
    default:
        return {holding == Holding::NoService ? Status::NoBackend : Status::Failed, {}, text};
    }
}

// The Secret Service (or whatever keyring QtKeychain finds) under one service name. Jobs
// delete themselves when they finish; a job that never finishes is given up by the caller.
class QtKeychainSecretKeyring final : public SecretKeyring
{
public:
    explicit QtKeychainSecretKeyring(QString service) : m_service(std::move(service)) { }

    void read(const QString &entry, QObject *context, Callback done) override
    {
        auto *job = new QKeychain::ReadPasswordJob(m_service);
        prepare(*job, entry);
        QObject::connect(job, &QKeychain::Job::finished, context,
            [this, entry, context, done = std::move(done)](QKeychain::Job *finished) mutable {
                const auto *readJob = static_cast<QKeychain::ReadPasswordJob *>(finished);
                answer(*finished, entry, context, std::move(done), readJob->binaryData());
            });
        job->start();
    }

    void write(
        const QString &entry, const QByteArray &data, QObject *context, Callback done) override
    {
        auto *job = new QKeychain::WritePasswordJob(m_service);
        prepare(*job, entry);
        job->setBinaryData(data);
        QObject::connect(job, &QKeychain::Job::finished, context,
            [this, entry, context, done = std::move(done)](QKeychain::Job *finished) mutable {
                answer(*finished, entry, context, std::move(done), {});
            });
        job->start();
    }

private:
    static void prepare(QKeychain::Job &job, const QString &entry)
    {
        job.setAutoDelete(true);
        // Never let the library fall back to a plain settings file of its own.
        job.setInsecureFallback(false);
        job.setKey(entry);
    }

    // The job's answer; one that is not a value is first checked against the service. The
    // keyring outlives every `context` it is handed (the store owns both), so `this` holds.
    void answer(const QKeychain::Job &job, const QString &entry, QObject *context, Callback done,
        QByteArray data) const
    {
        const QKeychain::Error error = job.error();
        if (error == QKeychain::NoError) {
            done({Status::Ok, std::move(data), {}});
            return;
        }
        const QString text = job.errorString();
        if (error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented) {
            done(failureOf(error, text, Holding::NoService));
            return;
        }
        askSecretService(
            m_service, entry, context, [error, text, done = std::move(done)](Holding holding) {
                done(failureOf(error, text, holding));
            });
    }

    QString m_service;
};

} // namespace ORVIA_UNIT
} // namespace

SecretKeyring::~SecretKeyring() = default;

std::unique_ptr<SecretKeyring> SecretKeyring::desktop(const QString &service)
{
    return std::make_unique<ORVIA_UNIT::QtKeychainSecretKeyring>(service);
}

} // namespace orvia
