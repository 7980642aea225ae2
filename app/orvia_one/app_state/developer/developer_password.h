#pragma once

#include <QByteArray>
#include <QString>

namespace orvia {

// What the developer-mode password is checked against: a salt and the SHA-256 of the salt
// followed by the password's UTF-8 bytes, both given to the build when it is configured
// (ORVIA_DEVELOPER_PASSWORD_SALT, ORVIA_DEVELOPER_PASSWORD_SHA256). The password itself is
// never part of the sources nor of the binary.
//
// This only hides a switch from curious users: anyone who can run the program can patch the
// check or the stored flag, so developer mode must never unlock anything that needs
// protection. The network log it turns on stays redacted like every other log.
struct DeveloperPassword
{
    QByteArray salt;
    // 32 bytes.
    QByteArray sha256;

    // As the build was configured; empty when it was configured without one.
    [[nodiscard]] static DeveloperPassword fromBuild();
    // The digest of `password` under `salt`, for tests and for configuring a build.
    [[nodiscard]] static DeveloperPassword make(const QByteArray &salt, const QString &password);

    [[nodiscard]] bool isConfigured() const { return sha256.size() == 32; }
    // Exact equality (no trimming, case-sensitive). Never true when not configured.
    [[nodiscard]] bool accepts(const QString &text) const;
};

} // namespace orvia
