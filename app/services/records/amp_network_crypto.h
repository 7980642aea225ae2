#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvia {

// A text enciphered for the amplifier: the cipher text and its fresh IV, both in standard
// Base64.
struct AmpCipherFields
{
    QString cipherB64 = {};
    QString ivB64 = {};

    friend bool operator==(const AmpCipherFields &, const AmpCipherFields &) = default;
};

// AES-128 in counter mode under the amplifier network key: opens the amplifier's enciphered
// network object and enciphers texts (a firmware address) for it. The IV is the initial
// counter block, counted up as one big-endian 128-bit number; there is no padding. Nothing
// here throws; every failure gives std::nullopt. Stateless apart from the key; safe on any
// thread.
class AmpNetworkCrypto
{
public:
    // `key`: the 16 bytes of the network key, 16 printable ASCII characters (Env's
    // ampNetworkKey()). With any other key every operation gives std::nullopt.
    explicit AmpNetworkCrypto(QByteArray key);

    [[nodiscard]] bool hasKey() const { return !m_key.isEmpty(); }

    // The JSON object enciphered in `networkData` (Base64) under `iv` (Base64, at most 16
    // bytes; a shorter IV fills the counter block from its first byte, the rest zero).
    // Nothing for null or empty arguments, invalid Base64, an over-long IV, plain bytes that
    // are not UTF-8, and plain text that is not a JSON object.
    [[nodiscard]] std::optional<Json> decryptNetworkData(
        const std::optional<QString> &networkData, const std::optional<QString> &iv) const;

    // `text` (UTF-8) enciphered under a fresh IV from a secure random source. Nothing for an
    // empty text or a cipher failure.
    [[nodiscard]] std::optional<AmpCipherFields> encryptToFields(const QString &text) const;

private:
    QByteArray m_key;
};

} // namespace orvia
