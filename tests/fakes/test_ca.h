#pragma once

#include <QHostAddress>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>

#include <memory>

namespace orvia::test {

// A server certificate with its key and the intermediates to present with it.
struct TestCertificate
{
    QSslCertificate certificate;
    QSslKey key;
    QList<QSslCertificate> chain;
};

// A certificate authority made at test time (EC P-256 keys, valid from a day ago for 30 days),
// so that no test depends on a real CA or on files in the repository.
class TestCa
{
public:
    explicit TestCa(const QString &commonName = QStringLiteral("Orvia Test Root CA"));
    ~TestCa();
    TestCa(TestCa &&) noexcept;
    TestCa &operator=(TestCa &&) noexcept;

    [[nodiscard]] const QSslCertificate &certificate() const;

    // A server certificate issued by this CA. The names go into the subject alternative
    // names; with none given the certificate carries only the common name.
    [[nodiscard]] TestCertificate issue(const QString &commonName, const QStringList &dnsNames = {},
        const QList<QHostAddress> &ipAddresses = {}) const;
    // An intermediate CA under this one; what it issues carries it in `chain`.
    [[nodiscard]] TestCa intermediate(const QString &commonName) const;

    // A server certificate signed by its own key.
    [[nodiscard]] static TestCertificate selfSigned(const QString &commonName,
        const QStringList &dnsNames = {}, const QList<QHostAddress> &ipAddresses = {});

private:
    struct Private;
    explicit TestCa(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

} // namespace orvia::test
