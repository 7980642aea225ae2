#include "services/http/device_security_context.h"

#include "core/logging.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QHostAddress>
#include <QMutex>
#include <QPromise>
#include <QThreadPool>

#include <optional>

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <memory>
#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

struct X509Free
{
    void operator()(X509 *certificate) const { X509_free(certificate); }
};
struct X509StoreFree
{
    void operator()(X509_STORE *store) const { X509_STORE_free(store); }
};
struct X509StoreContextFree
{
    void operator()(X509_STORE_CTX *context) const { X509_STORE_CTX_free(context); }
};
struct X509StackFree
{
    void operator()(STACK_OF(X509) * stack) const { sk_X509_pop_free(stack, X509_free); }
};

std::unique_ptr<X509, X509Free> toX509(const QSslCertificate &certificate)
{
    const QByteArray der = certificate.toDer();
    const auto *data = reinterpret_cast<const unsigned char *>(der.constData());
    return std::unique_ptr<X509, X509Free>(d2i_X509(nullptr, &data, long(der.size())));
}

bool isIpAddress(const QString &host)
{
    QString bare = host;
    if (bare.startsWith(u'[') && bare.endsWith(u']'))
        bare = bare.mid(1, bare.size() - 2);
    return !QHostAddress(bare).isNull();
}

} // namespace ORVIA_UNIT
} // namespace

// The roots every copy of a context shares. Those read from files are read once, by whichever
// thread first needs them; `read` says they are there.
struct DeviceSecurityContext::Roots
{
    QStringList certificatePaths;
    // The platform's default trust, nothing read from files. Even so it is taken only when
    // first needed: the default configuration loads the TLS stack (its plug-in, libssl,
    // libcrypto and openssl.cnf), which a start without TLS requests never needs. So does a
    // configuration made empty: it is made only with the roots.
    bool platformDefault = false;
    std::optional<QSslConfiguration> configuration;
    QList<QSslCertificate> streamer;
    std::once_flag reading;
    std::atomic<bool> read = false;
    // The worker's reading, once one was asked for (readRoots(), on the thread that asked).
    QFuture<void> worker;
    QMutex workerLock;
    // Finished once the roots are there, whoever read them (whenRead()).
    QPromise<void> readDone;

    Roots() { readDone.start(); }
    void ensureRead();
    void markRead()
    {
        read = true;
        readDone.finish();
    }
    void take(QList<QSslCertificate> trustRoots, QList<QSslCertificate> streamerRoots)
    {
        configuration = QSslConfiguration::defaultConfiguration();
        streamer = std::move(streamerRoots);
        // Setting the list also turns off loading further roots on demand, so the chain can
        // end only at a root named here.
        configuration->setCaCertificates(trustRoots);
        configuration->setPeerVerifyMode(QSslSocket::VerifyPeer);
        markRead();
    }
};

DeviceSecurityContext::DeviceSecurityContext() : m_roots(std::make_shared<Roots>())
{
    m_roots->platformDefault = true;
}

DeviceSecurityContext::DeviceSecurityContext(
    QList<QSslCertificate> trustRoots, QList<QSslCertificate> streamerRoots)
    : m_roots(std::make_shared<Roots>())
{
    m_roots->take(std::move(trustRoots), std::move(streamerRoots));
}

DeviceSecurityContext DeviceSecurityContext::readOnFirstUse(QStringList certificatePaths)
{
    DeviceSecurityContext context;
    context.m_roots->platformDefault = false;
    context.m_roots->certificatePaths = std::move(certificatePaths);
    return context;
}

const QSslConfiguration &DeviceSecurityContext::configuration() const
{
    m_roots->ensureRead();
    return *m_roots->configuration;
}

const QList<QSslCertificate> &DeviceSecurityContext::streamerRoots() const
{
    m_roots->ensureRead();
    return m_roots->streamer;
}

bool DeviceSecurityContext::hasReadRoots() const
{
    return m_roots->read || m_roots->platformDefault;
}

QCoro::Task<> DeviceSecurityContext::readRoots() const
{
    if (hasReadRoots())
        co_return;
    QFuture<void> reading;
    {
        const QMutexLocker locker(&m_roots->workerLock);
        if (!m_roots->worker.isValid()) {
            // Reading the system's roots takes a while (some hundred files): a worker does it,
            // so the requests' thread goes on meanwhile.
            auto promise = std::make_shared<QPromise<void>>();
            m_roots->worker = promise->future();
            promise->start();
            QThreadPool::globalInstance()->start([promise, roots = m_roots] {
                roots->ensureRead();
                promise->finish();
            });
        }
        reading = m_roots->worker;
    }
    co_await reading;
}

void DeviceSecurityContext::whenRead(
    QObject *context, std::function<void(const QSslConfiguration &)> taken) const
{
    if (hasReadRoots()) {
        taken(configuration());
        return;
    }
    // A watcher for each call (a future takes one continuation only), which goes with its
    // receiver. Roots that go unread finish their promise as they go: nothing is called then.
    auto *watcher = new QFutureWatcher<void>(context);
    QObject::connect(watcher, &QFutureWatcher<void>::finished, context,
        [watcher, roots = std::weak_ptr<Roots>(m_roots), taken = std::move(taken)] {
            watcher->deleteLater();
            if (const std::shared_ptr<Roots> held = roots.lock())
                taken(*held->configuration);
        });
    watcher->setFuture(m_roots->readDone.future());
}

bool DeviceSecurityContext::acceptsErrors(
    const QUrl &url, const QList<QSslError> &errors, const QList<QSslCertificate> &chain) const
{
    if (errors.isEmpty() || streamerRoots().isEmpty())
        return false;
    for (const QSslError &error : errors) {
        if (error.error() != QSslError::HostNameMismatch)
            return false;
    }
    if (!ORVIA_UNIT::isIpAddress(url.host()))
        return false;
    return chainEndsAtStreamerRoot(chain);
}

bool DeviceSecurityContext::chainEndsAtStreamerRoot(const QList<QSslCertificate> &chain) const
{
    using namespace ORVIA_UNIT;
    const QList<QSslCertificate> &streamerRoots = this->streamerRoots();
    if (chain.isEmpty() || streamerRoots.isEmpty())
        return false;

    // Verify again with the streamer roots as the only trust: the platform's check already
    // passed, but it does not say at which root the chain ended.
    std::unique_ptr<X509_STORE, X509StoreFree> store(X509_STORE_new());
    for (const QSslCertificate &root : streamerRoots) {
        const auto x509 = toX509(root);
        if (!x509 || X509_STORE_add_cert(store.get(), x509.get()) != 1)
            return false;
    }
    const auto leaf = toX509(chain.first());
    if (!leaf)
        return false;
    std::unique_ptr<STACK_OF(X509), X509StackFree> untrusted(sk_X509_new_null());
    for (qsizetype index = 1; index < chain.size(); ++index) {
        auto x509 = toX509(chain.at(index));
        if (!x509 || sk_X509_push(untrusted.get(), x509.get()) == 0)
            return false;
        x509.release();
    }
    std::unique_ptr<X509_STORE_CTX, X509StoreContextFree> context(X509_STORE_CTX_new());
    if (!context
        || X509_STORE_CTX_init(context.get(), store.get(), leaf.get(), untrusted.get()) != 1)
        return false;
    X509_STORE_CTX_set_purpose(context.get(), X509_PURPOSE_SSL_SERVER);
    return X509_verify_cert(context.get()) == 1;
}

QString userStreamerRootCaPath(const QString &configFolder)
{
    return QDir::cleanPath(QDir(configFolder).filePath(u"certs/rootCA.crt"_s));
}

namespace {
namespace ORVIA_UNIT {

// What a worker read: the roots and the line to log about the streamer roots, if any.
struct ReadRoots
{
    QList<QSslCertificate> system;
    QList<QSslCertificate> streamer;
    QString warning;
};

ReadRoots readRoots(const QStringList &certificatePaths)
{
    ReadRoots roots;
    // Why each path gave nothing, in order; `unusable` leaves out the missing files.
    QStringList tried;
    QStringList unusable;
    for (const QString &path : certificatePaths) {
        QFile file(path);
        if (!file.exists()) {
            tried.append(path + u": no such file"_s);
            continue;
        }
        QString problem;
        if (file.open(QIODevice::ReadOnly)) {
            const QList<QSslCertificate> read
                = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
            roots.streamer += read;
            if (read.isEmpty())
                problem = path + u": holds no PEM certificate"_s;
        } else {
            problem = path + u": "_s + file.errorString();
        }
        if (!problem.isEmpty()) {
            tried.append(problem);
            unusable.append(problem);
        }
    }
    if (roots.streamer.isEmpty()) {
        roots.warning
            = u"rootCA 로드 실패: no streamer root CA, trusting the system's roots only ("_s
            + tried.join(u"; "_s) + u')';
    } else if (!unusable.isEmpty()) {
        roots.warning = u"rootCA 로드 실패: "_s + unusable.join(u"; "_s);
    }
    roots.system = QSslConfiguration::systemCaCertificates();
    return roots;
}

} // namespace ORVIA_UNIT
} // namespace

void DeviceSecurityContext::Roots::ensureRead()
{
    if (read)
        return;
    std::call_once(reading, [this] {
        if (platformDefault) {
            configuration = QSslConfiguration::defaultConfiguration();
            markRead();
            return;
        }
        ORVIA_UNIT::ReadRoots roots = ORVIA_UNIT::readRoots(certificatePaths);
        if (!roots.warning.isEmpty())
            Logging::w(roots.warning);
        QList<QSslCertificate> trust = std::move(roots.system);
        trust += roots.streamer;
        take(std::move(trust), std::move(roots.streamer));
    });
}

QCoro::Task<DeviceSecurityContext> loadDeviceSecurityContext(QStringList certificatePaths)
{
    co_return DeviceSecurityContext::readOnFirstUse(std::move(certificatePaths));
}

QCoro::Task<DeviceSecurityContext> loadDeviceSecurityContext(QString certificatePath)
{
    return loadDeviceSecurityContext(QStringList{std::move(certificatePath)});
}

} // namespace orvia
