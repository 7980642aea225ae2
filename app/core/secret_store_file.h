#pragma once

#include <QByteArray>

#include <optional>

// The encrypted secrets file: "ORVIASEC1", a 12-byte nonce, the AES-256-GCM ciphertext and its
// 16-byte tag. The format name doubles as the authenticated data, so a file of another kind
// never decrypts.
namespace orvia::secret_file {

inline constexpr int KeySize = 32;

// KeySize bytes from the system's secure random source; empty when it fails.
[[nodiscard]] QByteArray newKey();

// Empty when encryption fails (a key of the wrong size included).
[[nodiscard]] QByteArray encrypt(const QByteArray &key, const QByteArray &plain);

// std::nullopt when the bytes are not such a file or were not made with this key.
[[nodiscard]] std::optional<QByteArray> decrypt(const QByteArray &key, const QByteArray &file);

// AES-256-GCM with a 12-byte nonce and a 16-byte tag, `aad` as the authenticated data.
struct GcmSealed
{
    QByteArray cipher;
    QByteArray tag;
};
inline constexpr int GcmNonceSize = 12;
inline constexpr int GcmTagSize = 16;
// GcmNonceSize bytes from the system's secure random source; empty when it fails.
[[nodiscard]] QByteArray newNonce();
// std::nullopt for a key or nonce of the wrong size, or when the cipher fails.
[[nodiscard]] std::optional<GcmSealed> gcmSeal(
    const QByteArray &key, const QByteArray &nonce, QByteArrayView plain, QByteArrayView aad = {});
// std::nullopt when the tag does not match (another key, changed bytes) or the sizes are wrong.
[[nodiscard]] std::optional<QByteArray> gcmOpen(const QByteArray &key, QByteArrayView nonce,
    QByteArrayView cipher, QByteArrayView tag, QByteArrayView aad = {});
// Overwrites the bytes before they are released.
void wipe(QByteArray &bytes);

} // namespace orvia::secret_file
