#include "core/secret_store.h"

#include <qt6keychain/keychain.h>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

SecretKeyring::Reply replyOf(const QKeychain::Job &job, QByteArray data)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return { SecretKeyring::Status::Ok, std::move(data), {} };
    case QKeychain::EntryNotFound:
        return { SecretKeyring::Status::NotFound, {}, {} };
    default:
        return { SecretKeyring::Status::Failed, {}, job.errorString() };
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
            [done = std::move(done)](QKeychain::Job *finished) {
                const auto *readJob = static_cast<QKeychain::ReadPasswordJob *>(finished);
                done(replyOf(*finished, readJob->binaryData()));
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
            [done = std::move(done)](QKeychain::Job *finished) { done(replyOf(*finished, {})); });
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
