#include "services/http/device_security_context.h"

#include "core/logging.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QPromise>
#include <QThreadPool>

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>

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
    void operator()(STACK_OF(X509) *stack) const { sk_X509_pop_free(stack, X509_free); }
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

DeviceSecurityContext::DeviceSecurityContext()
    : m_configuration(QSslConfiguration::defaultConfiguration())
{
}

DeviceSecurityContext::DeviceSecurityContext(QList<QSslCertificate> trustRoots,
                                             QList<QSslCertificate> streamerRoots)
    : m_configuration(QSslConfiguration::defaultConfiguration()),
      m_streamerRoots(std::move(streamerRoots))
{
    // Setting the list also turns off loading further roots on demand, so the chain can end
    // only at a root named here.
    m_configuration.setCaCertificates(trustRoots);
    m_configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
}

bool DeviceSecurityContext::acceptsErrors(const QUrl &url, const QList<QSslError> &errors,
                                          const QList<QSslCertificate> &chain) const
{
    if (errors.isEmpty() || m_streamerRoots.isEmpty())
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
    if (chain.isEmpty() || m_streamerRoots.isEmpty())
        return false;

    // Verify again with the streamer roots as the only trust: the platform's check already
    // passed, but it does not say at which root the chain ended.
    std::unique_ptr<X509_STORE, X509StoreFree> store(X509_STORE_new());
    for (const QSslCertificate &root : m_streamerRoots) {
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

QCoro::Task<DeviceSecurityContext> loadDeviceSecurityContext(QStringList certificatePaths)
{
    // Reading the system's roots takes a few hundred milliseconds: a worker does it, so the
    // start-up goes on meanwhile.
    using namespace ORVIA_UNIT;
    auto promise = std::make_shared<QPromise<ReadRoots>>();
    QFuture<ReadRoots> reading = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, certificatePaths] {
        promise->addResult(readRoots(certificatePaths));
        promise->finish();
    });
    ReadRoots roots = co_await reading;
    if (!roots.warning.isEmpty())
        Logging::w(roots.warning);
    QList<QSslCertificate> trust = std::move(roots.system);
    trust += roots.streamer;
    co_return DeviceSecurityContext(std::move(trust), std::move(roots.streamer));
}

QCoro::Task<DeviceSecurityContext> loadDeviceSecurityContext(QString certificatePath)
{
    return loadDeviceSecurityContext(QStringList{std::move(certificatePath)});
}

} // namespace orvia
