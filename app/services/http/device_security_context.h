#pragma once

#include <QCoroTask>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace orvia {

// Where the app ships the streamer root CA, relative to its asset folder. The repository has
// no real one; without it the context holds the system's roots only.
inline constexpr auto StreamerRootCaAsset = "assets/certs/rootCA.crt";

// Where a user gives the app a streamer root CA of their own: "certs/rootCA.crt" in the app's
// configuration folder `configFolder` (QStandardPaths::AppConfigLocation, on Linux
// "$XDG_CONFIG_HOME/orvia_one", else "~/.config/orvia_one").
[[nodiscard]] QString userStreamerRootCaPath(const QString &configFolder);

// The TLS trust of the HTTP client: the roots every chain must verify against, and among them
// the streamer roots. Streamers are usually addressed by their LAN IP while their certificates
// name the device, so for an IP-addressed host whose chain verifies up to a streamer root the
// one error "host name mismatch" is accepted. No other error is ever ignored, and a chain that
// ends at any other root must match the host name.
//
// A context whose roots come from files (readOnFirstUse) reads them when they are first
// needed: at the first TLS request, not at the start of the app. Copies share the roots and
// their one reading.
class DeviceSecurityContext
{
public:
    // The platform's default trust, without streamer roots; taken (and the TLS stack loaded)
    // at the first TLS request.
    DeviceSecurityContext();
    DeviceSecurityContext(QList<QSslCertificate> trustRoots, QList<QSslCertificate> streamerRoots);
    // The system's roots plus the streamer roots of `certificatePaths`, read when first needed
    // (as loadDeviceSecurityContext describes).
    [[nodiscard]] static DeviceSecurityContext readOnFirstUse(QStringList certificatePaths);

    // The configuration every TLS request of the client uses. Reads the roots on the calling
    // thread if they have not been read yet (readRoots() does it on a worker).
    [[nodiscard]] const QSslConfiguration &configuration() const;
    [[nodiscard]] const QList<QSslCertificate> &streamerRoots() const;

    // Whether the roots are there to use without reading anything.
    [[nodiscard]] bool hasReadRoots() const;
    // Reads the roots on a worker thread, once for every copy; finishes in the caller's event
    // loop, at once when they have been read.
    QCoro::Task<> readRoots() const;
    // Calls `taken` with the configuration once the roots have been read by whoever first
    // needed them: at once when they are there. It reads nothing itself, and nothing is called
    // when `context` goes first. Called on `context`'s thread, where `taken` runs.
    void whenRead(QObject *context, std::function<void(const QSslConfiguration &)> taken) const;

    // Whether a connection to `url` that reported `errors` for the peer's `chain` (leaf first)
    // may go on: only when every error is a host-name mismatch, the host is an IP address and
    // the chain verifies up to a streamer root.
    [[nodiscard]] bool acceptsErrors(
        const QUrl &url, const QList<QSslError> &errors, const QList<QSslCertificate> &chain) const;

    // Whether `chain` (leaf first; intermediates may follow, the root may be missing)
    // verifies up to one of the streamer roots, name aside.
    [[nodiscard]] bool chainEndsAtStreamerRoot(const QList<QSslCertificate> &chain) const;

private:
    struct Roots;

    std::shared_ptr<Roots> m_roots;
};

// The context with the system's roots plus the streamer roots read from `certificatePaths`
// (PEM files, in order; every certificate of every file that can be read counts), both read
// when the context is first needed (DeviceSecurityContext::readOnFirstUse): the task finishes
// at once, having read nothing. Never fails.
// When no path gives a certificate it logs one line, "rootCA 로드 실패: " followed by every path
// tried and why it gave none, and the context trusts the system's roots only. A file that is
// there but unreadable or holds no certificate is named in such a line also when another path
// gave one; a missing file then is not.
QCoro::Task<DeviceSecurityContext> loadDeviceSecurityContext(QStringList certificatePaths);
// The same for one path.
QCoro::Task<DeviceSecurityContext> loadDeviceSecurityContext(QString certificatePath);

} // namespace orvia
