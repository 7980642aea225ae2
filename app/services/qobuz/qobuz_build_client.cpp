#include "services/qobuz/qobuz_build_client.h"

#include <QByteArray>

// Hex digits of the values, defined for this file alone by the build when it was configured
// with them.
#ifndef ORVIA_QOBUZ_CLIENT_ID_HEX
#define ORVIA_QOBUZ_CLIENT_ID_HEX ""
#endif
#ifndef ORVIA_QOBUZ_CLIENT_SECRET_HEX
#define ORVIA_QOBUZ_CLIENT_SECRET_HEX ""
#endif

namespace orvia {

QString qobuzBuildClientId()
{
    return QString::fromLatin1(QByteArray::fromHex(ORVIA_QOBUZ_CLIENT_ID_HEX));
}

QString qobuzBuildClientSecret()
{
    return QString::fromLatin1(QByteArray::fromHex(ORVIA_QOBUZ_CLIENT_SECRET_HEX));
}

} // namespace orvia
