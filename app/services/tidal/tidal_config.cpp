#include "services/tidal/tidal_config.h"

#include <QByteArray>

using namespace Qt::Literals::StringLiterals;

// Hex digits of the client id and secret, defined for this file alone by the build when it
// was configured with them.
#ifndef ORVIA_TIDAL_CLIENT_ID_HEX
#define ORVIA_TIDAL_CLIENT_ID_HEX ""
#endif
#ifndef ORVIA_TIDAL_CLIENT_SECRET_HEX
#define ORVIA_TIDAL_CLIENT_SECRET_HEX ""
#endif

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool sameOrigin(const QUrl &url, const QString &origin)
{
    const QUrl base(origin);
    return base.isValid() && base.scheme() == u"https"_s && !base.host().isEmpty()
        && base.host().compare(url.host(), Qt::CaseInsensitive) == 0
        && base.port(443) == url.port(443);
}

} // namespace ORVIA_UNIT
} // namespace

TidalBases TidalBases::standard()
{
    return {.login = u"https://login.tidal.com"_s,
        .auth = u"https://auth.tidal.com"_s,
        .api = u"https://api.tidal.com"_s,
        .web = u"https://listen.tidal.com"_s,
        .openApi = u"https://openapi.tidal.com"_s};
}

TidalBases TidalBases::allAt(const QString &origin)
{
    return {.login = origin, .auth = origin, .api = origin, .web = origin, .openApi = origin};
}

bool TidalBases::isTidalUrl(const QUrl &url) const
{
    if (!url.isValid() || url.scheme().compare(u"https"_s, Qt::CaseInsensitive) != 0
        || !url.userInfo().isEmpty())
        return false;
    for (const QString *origin : {&login, &auth, &api, &web, &openApi}) {
        if (ORVIA_UNIT::sameOrigin(url, *origin))
            return true;
    }
    return false;
}

TidalClientConfig TidalClientConfig::fromBuild()
{
    return {.clientId = QString::fromLatin1(QByteArray::fromHex(ORVIA_TIDAL_CLIENT_ID_HEX)),
        .clientSecret = QString::fromLatin1(QByteArray::fromHex(ORVIA_TIDAL_CLIENT_SECRET_HEX)),
        .redirectUri = u"https://www.orviaone.example/service/application/callback"_s};
}

} // namespace orvia
