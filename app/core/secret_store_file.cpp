/*
 * Encrypts and decrypts byte arrays in memory with OpenSSL's EVP interface, leaving file reading
 * and writing to the caller. `encrypt` draws a fresh nonce, passes it to `gcmSeal` and joins the
 * parts into one array; `decrypt` checks the length and prefix, cuts the same parts out again and
 * hands them to `gcmOpen`. Both directions must use the same prefix as authenticated data, or the
 * tag check fails. No state is kept between calls, and failures come back as an empty array or
 * std::nullopt.
 */
#include "core/secret_store_file.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace orvia::secret_file {

namespace {
namespace ORVIA_UNIT {

constexpr QByteArrayView Magic("ORVIASEC1");

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Holds null when OpenSSL cannot allocate; the callers test that first in their `ok` chains.
CipherContext newContext()
{
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

const unsigned char *bytesOf(QByteArrayView bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.data());
}

// The non-const data() detaches, so writing through this pointer leaves other copies of the array
// untouched.
unsigned char *bytesOf(QByteArray &bytes)
{
    return reinterpret_cast<unsigned char *>(bytes.data());
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The array is uninitialized until this succeeds, so on failure it is dropped rather than
    // returned.
    if (RAND_bytes(bytesOf(bytes), size) != 1)
        return {};
    return bytes;
}

} // namespace ORVIA_UNIT
} // namespace

QByteArray newKey()
{
    return ORVIA_UNIT::randomBytes(KeySize);
}

QByteArray newNonce()
{
    return ORVIA_UNIT::randomBytes(GcmNonceSize);
}

std::optional<GcmSealed> gcmSeal(
    const QByteArray &key, const QByteArray &nonce, QByteArrayView plain, QByteArrayView aad)
{
    if (key.size() != KeySize || nonce.size() != GcmNonceSize)
        return std::nullopt;
    const ORVIA_UNIT::CipherContext context = ORVIA_UNIT::newContext();
    GcmSealed sealed{
        QByteArray(plain.size(), Qt::Uninitialized), QByteArray(GcmTagSize, Qt::Uninitialized)};
    int length = 0;
    int finalLength = 0;
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce set. Authenticated data goes in with a null output, before the plaintext, and the
    // tag can be fetched only after the final step. The first failure skips the rest.
    const bool ok = context
        && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, GcmNonceSize, nullptr) == 1
        && EVP_EncryptInit_ex(context.get(), nullptr, nullptr, ORVIA_UNIT::bytesOf(key),
               ORVIA_UNIT::bytesOf(nonce))
            == 1
        && (aad.isEmpty()
            || EVP_EncryptUpdate(
                   context.get(), nullptr, &length, ORVIA_UNIT::bytesOf(aad), int(aad.size()))
                == 1)
        && EVP_EncryptUpdate(context.get(), ORVIA_UNIT::bytesOf(sealed.cipher), &length,
               ORVIA_UNIT::bytesOf(plain), int(plain.size()))
            == 1
        && EVP_EncryptFinal_ex(
               context.get(), ORVIA_UNIT::bytesOf(sealed.cipher) + length, &finalLength)
            == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, GcmTagSize, sealed.tag.data())
            == 1;
    if (!ok)
        return std::nullopt;
    // The plaintext update has overwritten the `length` left by the authenticated data, so the sum
    // counts ciphertext only. GCM adds no padding: 100 bytes in give 100 out.
    sealed.cipher.truncate(length + finalLength);
    return sealed;
}

std::optional<QByteArray> gcmOpen(const QByteArray &key, QByteArrayView nonce,
    QByteArrayView cipher, QByteArrayView tag, QByteArrayView aad)
{
    if (key.size() != KeySize || nonce.size() != GcmNonceSize || tag.size() != GcmTagSize)
        return std::nullopt;
    const ORVIA_UNIT::CipherContext context = ORVIA_UNIT::newContext();
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    // A copy, because the control call that sets the tag takes a non-const pointer.
    QByteArray expectedTag = tag.toByteArray();
    int length = 0;
    int finalLength = 0;
    const bool ok = context
        && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, GcmNonceSize, nullptr) == 1
        && EVP_DecryptInit_ex(context.get(), nullptr, nullptr, ORVIA_UNIT::bytesOf(key),
               ORVIA_UNIT::bytesOf(nonce))
            == 1
        && (aad.isEmpty()
            || EVP_DecryptUpdate(
                   context.get(), nullptr, &length, ORVIA_UNIT::bytesOf(aad), int(aad.size()))
                == 1)
        && EVP_DecryptUpdate(context.get(), ORVIA_UNIT::bytesOf(plain), &length,
               ORVIA_UNIT::bytesOf(cipher), int(cipher.size()))
            == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, GcmTagSize, expectedTag.data())
            == 1
        // Fails when the tag does not match: a wrong key or changed bytes.
        && EVP_DecryptFinal_ex(context.get(), ORVIA_UNIT::bytesOf(plain) + length, &finalLength)
            == 1;
    if (!ok) {
        // Decryption writes to `plain` before the tag is checked, so unauthenticated output may
        // already be there and must not reach the caller.
        wipe(plain);
        return std::nullopt;
    }
    plain.truncate(length + finalLength);
    return plain;
}

QByteArray encrypt(const QByteArray &key, const QByteArray &plain)
{
    // Repeating a nonce under one key breaks GCM, so each call needs a new one.
    const QByteArray nonce = newNonce();
    if (nonce.isEmpty())
        return {};
    const std::optional<GcmSealed> sealed = gcmSeal(key, nonce, plain, ORVIA_UNIT::Magic);
    if (!sealed)
        return {};
    return ORVIA_UNIT::Magic.toByteArray() + nonce + sealed->cipher + sealed->tag;
}

std::optional<QByteArray> decrypt(const QByteArray &key, const QByteArray &file)
{
    // The smallest accepted size is 9 + 12 + 16 = 37 bytes, which keeps the slices below in range.
    if (key.size() != KeySize || file.size() < ORVIA_UNIT::Magic.size() + GcmNonceSize + GcmTagSize
        || !file.startsWith(ORVIA_UNIT::Magic))
        return std::nullopt;
    const QByteArrayView body = QByteArrayView(file).sliced(ORVIA_UNIT::Magic.size());
    // For a 137-byte file the body is 128 bytes: 12 of nonce, 100 of ciphertext, 16 of tag.
    return gcmOpen(key, body.first(GcmNonceSize),
        body.sliced(GcmNonceSize, body.size() - GcmNonceSize - GcmTagSize), body.last(GcmTagSize),
        ORVIA_UNIT::Magic);
}

void wipe(QByteArray &bytes)
{
    // OPENSSL_cleanse is used because a plain memset before a release may be optimized away.
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

} // namespace orvia::secret_file
