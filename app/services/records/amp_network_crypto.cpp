/*
 * Opens and makes the amplifier's enciphered fields with OpenSSL's AES-128 in counter mode. Both
 * directions share one cipher routine, and the Base64, UTF-8 and JSON steps are laid around it.
 * The constructor settles whether the key is usable, and both operations test that before they
 * reach the cipher, which relies on a key and a counter block of 16 bytes each.
 */
#include "services/records/amp_network_crypto.h"

#include <QStringDecoder>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Counts bytes, and serves for the counter block as well as for the key, since an AES-128 key is
// as long as an AES block.
constexpr qsizetype BlockSize = 16;

// OpenSSL takes the key as a bare pointer and reads 16 bytes, so the length must be settled
// beforehand. Bytes above 0x7e fail whether char is signed or not.
bool isNetworkKey(const QByteArray &key)
{
    return key.size() == BlockSize
        && std::all_of(key.cbegin(), key.cend(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// data() detaches a shared array first, so writing through this pointer leaves other copies
// unchanged.
unsigned char *bytesOf(QByteArray &bytes)
{
    return reinterpret_cast<unsigned char *>(bytes.data());
}

const unsigned char *bytesOf(const QByteArray &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

// Counter mode enciphers and deciphers alike: the input XOR the key stream.
std::optional<QByteArray> aes128Ctr(
    const QByteArray &key, const QByteArray &counterBlock, const QByteArray &input)
{
    // Frees the context on every way out. Allocation can fail, which the first term of the chain
    // below tests.
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Counter mode gives as many bytes as it takes, so no room for padding is needed. The buffer
    // starts uninitialised and is returned only when the written count equals its size.
    QByteArray output(input.size(), Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    const bool ok = context
        && EVP_EncryptInit_ex(
               context.get(), EVP_aes_128_ctr(), nullptr, bytesOf(key), bytesOf(counterBlock))
            == 1
        && EVP_EncryptUpdate(
               context.get(), bytesOf(output), &written, bytesOf(input), int(input.size()))
            == 1
        && EVP_EncryptFinal_ex(context.get(), bytesOf(output) + written, &finalWritten) == 1
        && written + finalWritten == input.size();
    if (!ok)
        return std::nullopt;
    return output;
}

std::optional<QByteArray> fromStrictBase64(const QString &text)
{
    // A character outside Latin-1 becomes "?", which is no Base64 either.
    const auto decoded
        = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A rejected key is stored as an empty one, the state that hasKey() reports as no key.
AmpNetworkCrypto::AmpNetworkCrypto(QByteArray key)
    : m_key(isNetworkKey(key) ? std::move(key) : QByteArray())
{ }

std::optional<Json> AmpNetworkCrypto::decryptNetworkData(
    const std::optional<QString> &networkData, const std::optional<QString> &iv) const
{
    if (!hasKey() || !networkData || networkData->isEmpty() || !iv || iv->isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> cipher = fromStrictBase64(*networkData);
    std::optional<QByteArray> counterBlock = fromStrictBase64(*iv);
    if (!cipher || !counterBlock || counterBlock->size() > BlockSize)
        return std::nullopt;
    // The cipher reads a full block from this pointer. A 12-byte IV gains four zero bytes, so its
    // counter starts from zero.
    counterBlock->resize(BlockSize, '\0');
    const std::optional<QByteArray> plain = aes128Ctr(m_key, *counterBlock, *cipher);
    if (!plain)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder does its work during this conversion to QString, so hasError() may be asked only
    // afterwards. Being stateless, it also counts a sequence cut off at the end as an error.
    const QString text = utf8.decode(*plain);
    if (utf8.hasError())
        return std::nullopt;
    // Counter mode reports no error for a wrong key, it just yields other bytes. The UTF-8 test
    // and this one are what turn such output away.
    std::optional<Json> object = parseJson(text);
    if (!object || !object->is_object())
        return std::nullopt;
    return object;
}

std::optional<AmpCipherFields> AmpNetworkCrypto::encryptToFields(const QString &text) const
{
    if (!hasKey() || text.isEmpty())
        return std::nullopt;
    // Two texts under the same key and counter block would share a key stream, so each call draws
    // a new block. The bytes are uninitialised until RAND_bytes() succeeds.
    QByteArray iv(BlockSize, Qt::Uninitialized);
    if (RAND_bytes(bytesOf(iv), int(iv.size())) != 1)
        return std::nullopt;
    const std::optional<QByteArray> cipher = aes128Ctr(m_key, iv, text.toUtf8());
    if (!cipher)
        return std::nullopt;
    return AmpCipherFields{.cipherB64 = QString::fromLatin1(cipher->toBase64()),
        .ivB64 = QString::fromLatin1(iv.toBase64())};
}

} // namespace orvia
