#include "core/secret_store_file.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace orvia::secret_file {

namespace secret_file_detail {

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

} // namespace secret_file_detail

QByteArray newKey()
{
    QByteArray key(KeySize, Qt::Uninitialized);
    if (RAND_bytes(secret_file_detail::bytesOf(key), KeySize) != 1)
        return {};
    return key;
}

QByteArray encrypt(const QByteArray &key, const QByteArray &plain)
{
    if (key.size() != KeySize)
        return {};
    QByteArray nonce(secret_file_detail::NonceSize, Qt::Uninitialized);
    if (RAND_bytes(secret_file_detail::bytesOf(nonce), secret_file_detail::NonceSize) != 1)
        return {};

    const secret_file_detail::CipherContext context = secret_file_detail::newContext();
    QByteArray cipher(plain.size(), Qt::Uninitialized);
    QByteArray tag(secret_file_detail::TagSize, Qt::Uninitialized);
    int length = 0;
    int finalLength = 0;
    const bool ok = context
        && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(
               context.get(), EVP_CTRL_GCM_SET_IVLEN, secret_file_detail::NonceSize, nullptr)
            == 1
        && EVP_EncryptInit_ex(context.get(), nullptr, nullptr, secret_file_detail::bytesOf(key),
               secret_file_detail::bytesOf(nonce))
            == 1
        && EVP_EncryptUpdate(context.get(), nullptr, &length,
               secret_file_detail::bytesOf(secret_file_detail::Magic),
               int(secret_file_detail::Magic.size()))
            == 1
        && EVP_EncryptUpdate(context.get(), secret_file_detail::bytesOf(cipher), &length,
               secret_file_detail::bytesOf(plain), int(plain.size()))
            == 1
        && EVP_EncryptFinal_ex(
               context.get(), secret_file_detail::bytesOf(cipher) + length, &finalLength)
            == 1
        && EVP_CIPHER_CTX_ctrl(
               context.get(), EVP_CTRL_GCM_GET_TAG, secret_file_detail::TagSize, tag.data())
            == 1;
    if (!ok)
        return {};
    cipher.truncate(length + finalLength);
    return secret_file_detail::Magic.toByteArray() + nonce + cipher + tag;
}

std::optional<QByteArray> decrypt(const QByteArray &key, const QByteArray &file)
{
    if (key.size() != KeySize
        || file.size() < secret_file_detail::Magic.size() + secret_file_detail::NonceSize
                + secret_file_detail::TagSize
        || !file.startsWith(secret_file_detail::Magic))
        return std::nullopt;
    const QByteArrayView body = QByteArrayView(file).sliced(secret_file_detail::Magic.size());
    const QByteArrayView nonce = body.first(secret_file_detail::NonceSize);
    const QByteArrayView cipher = body.sliced(secret_file_detail::NonceSize,
        body.size() - secret_file_detail::NonceSize - secret_file_detail::TagSize);
    QByteArray tag = body.last(secret_file_detail::TagSize).toByteArray();

    const secret_file_detail::CipherContext context = secret_file_detail::newContext();
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    int length = 0;
    int finalLength = 0;
    const bool ok = context
        && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(
               context.get(), EVP_CTRL_GCM_SET_IVLEN, secret_file_detail::NonceSize, nullptr)
            == 1
        && EVP_DecryptInit_ex(context.get(), nullptr, nullptr, secret_file_detail::bytesOf(key),
               secret_file_detail::bytesOf(nonce))
            == 1
        && EVP_DecryptUpdate(context.get(), nullptr, &length,
               secret_file_detail::bytesOf(secret_file_detail::Magic),
               int(secret_file_detail::Magic.size()))
            == 1
        && EVP_DecryptUpdate(context.get(), secret_file_detail::bytesOf(plain), &length,
               secret_file_detail::bytesOf(cipher), int(cipher.size()))
            == 1
        && EVP_CIPHER_CTX_ctrl(
               context.get(), EVP_CTRL_GCM_SET_TAG, secret_file_detail::TagSize, tag.data())
            == 1
        // Fails when the tag does not match: a wrong key or changed bytes.
        && EVP_DecryptFinal_ex(
               context.get(), secret_file_detail::bytesOf(plain) + length, &finalLength)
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
