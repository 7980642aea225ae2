#include "core/secret_store_file.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace orvia::secret_file {

namespace {
namespace ORVIA_UNIT {

constexpr QByteArrayView Magic("ORVIASEC1");
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext()
{
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

const unsigned char *bytesOf(QByteArrayView bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.data());
}

unsigned char *bytesOf(QByteArray &bytes)
{
    return reinterpret_cast<unsigned char *>(bytes.data());
}

} // namespace ORVIA_UNIT
} // namespace

QByteArray newKey()
{
    QByteArray key(KeySize, Qt::Uninitialized);
    if (RAND_bytes(ORVIA_UNIT::bytesOf(key), KeySize) != 1)
        return {};
    return key;
}

QByteArray encrypt(const QByteArray &key, const QByteArray &plain)
{
    if (key.size() != KeySize)
        return {};
    QByteArray nonce(ORVIA_UNIT::NonceSize, Qt::Uninitialized);
    if (RAND_bytes(ORVIA_UNIT::bytesOf(nonce), ORVIA_UNIT::NonceSize) != 1)
        return {};

    const ORVIA_UNIT::CipherContext context = ORVIA_UNIT::newContext();
    QByteArray cipher(plain.size(), Qt::Uninitialized);
    QByteArray tag(ORVIA_UNIT::TagSize, Qt::Uninitialized);
    int length = 0;
    int finalLength = 0;
    const bool ok = context
        && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(
               context.get(), EVP_CTRL_GCM_SET_IVLEN, ORVIA_UNIT::NonceSize, nullptr)
            == 1
        && EVP_EncryptInit_ex(context.get(), nullptr, nullptr, ORVIA_UNIT::bytesOf(key),
               ORVIA_UNIT::bytesOf(nonce))
            == 1
        && EVP_EncryptUpdate(context.get(), nullptr, &length,
               ORVIA_UNIT::bytesOf(ORVIA_UNIT::Magic),
               int(ORVIA_UNIT::Magic.size()))
            == 1
        && EVP_EncryptUpdate(context.get(), ORVIA_UNIT::bytesOf(cipher), &length,
               ORVIA_UNIT::bytesOf(plain), int(plain.size()))
            == 1
        && EVP_EncryptFinal_ex(
               context.get(), ORVIA_UNIT::bytesOf(cipher) + length, &finalLength)
            == 1
        && EVP_CIPHER_CTX_ctrl(
               context.get(), EVP_CTRL_GCM_GET_TAG, ORVIA_UNIT::TagSize, tag.data())
            == 1;
    if (!ok)
        return {};
    cipher.truncate(length + finalLength);
    return ORVIA_UNIT::Magic.toByteArray() + nonce + cipher + tag;
}

std::optional<QByteArray> decrypt(const QByteArray &key, const QByteArray &file)
{
    if (key.size() != KeySize
        || file.size() < ORVIA_UNIT::Magic.size() + ORVIA_UNIT::NonceSize
                + ORVIA_UNIT::TagSize
        || !file.startsWith(ORVIA_UNIT::Magic))
        return std::nullopt;
    const QByteArrayView body = QByteArrayView(file).sliced(ORVIA_UNIT::Magic.size());
    const QByteArrayView nonce = body.first(ORVIA_UNIT::NonceSize);
    const QByteArrayView cipher = body.sliced(ORVIA_UNIT::NonceSize,
        body.size() - ORVIA_UNIT::NonceSize - ORVIA_UNIT::TagSize);
    QByteArray tag = body.last(ORVIA_UNIT::TagSize).toByteArray();

    const ORVIA_UNIT::CipherContext context = ORVIA_UNIT::newContext();
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    int length = 0;
    int finalLength = 0;
    const bool ok = context
        && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(
               context.get(), EVP_CTRL_GCM_SET_IVLEN, ORVIA_UNIT::NonceSize, nullptr)
            == 1
        && EVP_DecryptInit_ex(context.get(), nullptr, nullptr, ORVIA_UNIT::bytesOf(key),
               ORVIA_UNIT::bytesOf(nonce))
            == 1
        && EVP_DecryptUpdate(context.get(), nullptr, &length,
               ORVIA_UNIT::bytesOf(ORVIA_UNIT::Magic),
               int(ORVIA_UNIT::Magic.size()))
            == 1
        && EVP_DecryptUpdate(context.get(), ORVIA_UNIT::bytesOf(plain), &length,
               ORVIA_UNIT::bytesOf(cipher), int(cipher.size()))
            == 1
        && EVP_CIPHER_CTX_ctrl(
               context.get(), EVP_CTRL_GCM_SET_TAG, ORVIA_UNIT::TagSize, tag.data())
            == 1
        // Fails when the tag does not match: a wrong key or changed bytes.
        && EVP_DecryptFinal_ex(
               context.get(), ORVIA_UNIT::bytesOf(plain) + length, &finalLength)
            == 1;
    if (!ok) {
        wipe(plain);
        return std::nullopt;
    }
    plain.truncate(length + finalLength);
    return plain;
}

void wipe(QByteArray &bytes)
{
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

} // namespace orvia::secret_file
