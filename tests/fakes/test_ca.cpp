/*
 * Makes X.509 certificates in memory with OpenSSL and hands them out as Qt certificate and key
 * objects. One function builds them all: roots and self-signed leaves sign themselves, while
 * issued leaves and intermediates are signed with the key of the CA they come from. The OpenSSL
 * objects stay in the CA's private data because later signing needs them, and the Qt copies are
 * made through PEM. Each CA also carries the intermediates above it, so that an issued certificate
 * comes with the chain a server has to present.
 */
#include "test_ca.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace orvia::test {

namespace test_ca_detail {

struct KeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct CertificateFree
{
    void operator()(X509 *certificate) const { X509_free(certificate); }
};
struct BioFree
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertificatePtr = std::unique_ptr<X509, CertificateFree>;

// Turns a failed OpenSSL call into an exception, so a broken setup stops the test where it arises;
// the owning pointers free what was made so far.
void check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("test CA: ") + what);
}

KeyPtr newKey()
{
    KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    check(key != nullptr, "key generation");
    return key;
}

QByteArray readBio(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The data belongs to the BIO, so the bytes are copied before the caller frees it.
    return QByteArray(data, size);
}

QSslCertificate toQt(X509 *certificate)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    check(PEM_write_bio_X509(bio.get(), certificate) == 1, "certificate PEM");
    return QSslCertificate(readBio(bio.get()), QSsl::Pem);
}

QSslKey toQt(EVP_PKEY *key)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
        "key PEM");
    return QSslKey(readBio(bio.get()), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
}

// The context gives OpenSSL the certificates from which values such as "hash" and "keyid:always"
// are computed. The public key must therefore already be set on the certificate, and the issuer
// must already have its subject key identifier.
void addExtension(X509 *certificate, X509 *issuer, int nid, const QByteArray &value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.constData());
    check(extension != nullptr, "extension");
    X509_add_ext(certificate, extension, -1);
    // The certificate took its own copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
}

// `issuer`/`issuerKey` null: self-signed.
CertificatePtr makeCertificate(const QString &commonName, EVP_PKEY *key, X509 *issuer,
    EVP_PKEY *issuerKey, bool isCa, const QStringList &dnsNames,
    const QList<QHostAddress> &ipAddresses)
{
    CertificatePtr certificate(X509_new());
    check(certificate != nullptr, "certificate");
    // Versions count from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(certificate.get(), 2);
    unsigned char serial[8];
    check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // Clearing the top bit keeps the serial number positive and within eight bytes when it is
    // encoded.
    serial[0] &= 0x7f;
    BIGNUM *number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 30L * 24 * 3600);
    X509_set_pubkey(certificate.get(), key);

    X509_NAME *name = X509_get_subject_name(certificate.get());
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
        reinterpret_cast<const unsigned char *>(cn.constData()), -1, -1, 0);
    // When self-signed, the certificate is its own signer, so its subject name has to be filled in
    // before it is copied as the issuer name.
    X509 *signer = issuer ? issuer : certificate.get();
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer));

    addExtension(certificate.get(), signer, NID_subject_key_identifier, "hash");
    if (issuer)
        addExtension(certificate.get(), signer, NID_authority_key_identifier, "keyid:always");
    if (isCa) {
        addExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(certificate.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(
            certificate.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(certificate.get(), signer, NID_ext_key_usage, "serverAuth");
        QStringList alternatives;
        for (const QString &dns : dnsNames)
            alternatives.append(QStringLiteral("DNS:") + dns);
        for (const QHostAddress &ip : ipAddresses)
            alternatives.append(QStringLiteral("IP:") + ip.toString());
        if (!alternatives.isEmpty()) {
            addExtension(
                certificate.get(), signer, NID_subject_alt_name, alternatives.join(u',').toUtf8());
        }
    }
    // Signing comes last because the signature covers all fields and extensions set above.
    check(X509_sign(certificate.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign");
    return certificate;
}

} // namespace test_ca_detail

using namespace test_ca_detail;

struct TestCa::Private
{
    KeyPtr key;
    CertificatePtr x509;
    QSslCertificate certificate;
    QList<QSslCertificate> chain; // intermediates between this CA and the root, nearest first
};

TestCa::TestCa(const QString &commonName) : d(std::make_unique<Private>())
{
    d->key = newKey();
    d->x509 = makeCertificate(commonName, d->key.get(), nullptr, nullptr, true, {}, {});
    d->certificate = toQt(d->x509.get());
}

TestCa::TestCa(std::unique_ptr<Private> data) : d(std::move(data))
{ }
// Defined here, where Private is complete, as its unique_ptr needs. A moved-from CA holds no data
// and may only be destroyed or assigned to.
TestCa::~TestCa() = default;
TestCa::TestCa(TestCa &&) noexcept = default;
TestCa &TestCa::operator=(TestCa &&) noexcept = default;

const QSslCertificate &TestCa::certificate() const
{
    return d->certificate;
}

TestCertificate TestCa::issue(const QString &commonName, const QStringList &dnsNames,
    const QList<QHostAddress> &ipAddresses) const
{
    KeyPtr key = newKey();
    CertificatePtr certificate = makeCertificate(
        commonName, key.get(), d->x509.get(), d->key.get(), false, dnsNames, ipAddresses);
    // The leaf's OpenSSL objects end with this function; the result holds only the Qt copies.
    TestCertificate issued{toQt(certificate.get()), toQt(key.get()), d->chain};
    // An intermediate presents itself after the leaf.
    if (X509_check_issued(d->x509.get(), d->x509.get()) != X509_V_OK)
        issued.chain.prepend(d->certificate);
    return issued;
}

// The child inherits this CA's chain, and this CA is put in front unless it is a root, which
// issues itself. With root, A under it and B under A, A's chain is empty, B's is [A], and a leaf
// issued by B carries [B, A]. The root is left out since clients must already trust it.
TestCa TestCa::intermediate(const QString &commonName) const
{
    auto child = std::make_unique<Private>();
    child->key = newKey();
    child->x509
        = makeCertificate(commonName, child->key.get(), d->x509.get(), d->key.get(), true, {}, {});
    child->certificate = toQt(child->x509.get());
    child->chain = d->chain;
    if (X509_check_issued(d->x509.get(), d->x509.get()) != X509_V_OK)
        child->chain.prepend(d->certificate);
    return TestCa(std::move(child));
}

// Built as a server leaf, not as a CA, with an empty chain: a client accepts it only if it trusts
// this very certificate or skips the check.
TestCertificate TestCa::selfSigned(
    const QString &commonName, const QStringList &dnsNames, const QList<QHostAddress> &ipAddresses)
{
    KeyPtr key = newKey();
    CertificatePtr certificate
        = makeCertificate(commonName, key.get(), nullptr, nullptr, false, dnsNames, ipAddresses);
    return {toQt(certificate.get()), toQt(key.get()), {}};
}

} // namespace orvia::test
