#include "orvia_one/app_state/developer/developer_password.h"

#include <QCryptographicHash>

// Hex digits of each setting, defined for this file alone by the build.
#ifndef ORVIA_DEVELOPER_PASSWORD_SALT_HEX
#define ORVIA_DEVELOPER_PASSWORD_SALT_HEX ""
#endif
#ifndef ORVIA_DEVELOPER_PASSWORD_SHA256_HEX
#define ORVIA_DEVELOPER_PASSWORD_SHA256_HEX ""
#endif

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QByteArray digest(const QByteArray &salt, const QString &password)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(password.toUtf8());
    return hash.result();
}

} // namespace ORVIA_UNIT
} // namespace

DeveloperPassword DeveloperPassword::fromBuild()
{
    // The digest setting is itself text: 64 hex digits.
    const QByteArray digestText = QByteArray::fromHex(ORVIA_DEVELOPER_PASSWORD_SHA256_HEX);
    return {.salt = QByteArray::fromHex(ORVIA_DEVELOPER_PASSWORD_SALT_HEX),
        .sha256 = QByteArray::fromHex(digestText)};
}

DeveloperPassword DeveloperPassword::make(const QByteArray &salt, const QString &password)
{
    return {.salt = salt, .sha256 = ORVIA_UNIT::digest(salt, password)};
}

bool DeveloperPassword::accepts(const QString &text) const
{
    return isConfigured() && ORVIA_UNIT::digest(salt, text) == sha256;
}

} // namespace orvia
