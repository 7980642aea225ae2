#pragma once

#include <QCoroTask>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>
#include <QUrl>

namespace orvia {

// Where the app ships the streamer root CA, relative to its asset folder. The repository has
// no real one; without it the context holds the system's roots only.
inline constexpr auto StreamerRootCaAsset = "assets/certs/rootCA.crt";

// The TLS trust of the HTTP client: the roots every chain must verify against, and among them
// the streamer roots. Streamers are usually addressed by their LAN IP while their certificates
// name the device, so for an IP-addressed host whose chain verifies up to a streamer root the
// one error "host name mismatch" is accepted. No other error is ever ignored, and a chain that
// ends at any other root must match the host name.
class DeviceSecurityContext
{
public:
    // The platform's default trust, without streamer roots.
    DeviceSecurityContext();
    DeviceSecurityContext(QList<QSslCertificate> trustRoots, QList<QSslCertificate> streamerRoots);

    // The system's roots plus `streamerRoots`.
    [[nodiscard]] static DeviceSecurityContext withSystemRoots(QList<QSslCertificate> streamerRoots);

    // The configuration every TLS request of the client uses.
    [[nodiscard]] const QSslConfiguration &configuration() const { return m_configuration; }
    [[nodiscard]] const QList<QSslCertificate> &streamerRoots() const { return m_streamerRoots; }

    // Whether a connection to `url` that reported `errors` for the peer's `chain` (leaf first)
    // may go on: only when every error is a host-name mismatch, the host is an IP address and
    // the chain verifies up to a streamer root.
    [[nodiscard]] bool acceptsErrors(const QUrl &url, const QList<QSslError> &errors,
                                     const QList<QSslCertificate> &chain) const;

    // Whether `chain` (leaf first; intermediates may follow, the root may be missing)
    // verifies up to one of the streamer roots, name aside.
    [[nodiscard]] bool chainEndsAtStreamerRoot(const QList<QSslCertificate> &chain) const;

private:
    QSslConfiguration m_configuration;
    QList<QSslCertificate> m_streamerRoots;
};

// The context with the system's roots plus the certificate read from `certificatePath` (PEM).
// When that file cannot be read, logs "rootCA 로드 실패: " followed by the reason and returns the
// context without it; it never fails.
QCoro::Task<DeviceSecurityContext> loadDeviceSecurityContext(QString certificatePath);

} // namespace orvia
