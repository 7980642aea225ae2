#include "services/bugs/bugs_config.h"

#include "services/web/web_dio_service.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

// Hex digits of each setting, defined for this file alone by the build.
#ifndef ORVIA_BUGS_OAUTH_ORIGIN_HEX
#define ORVIA_BUGS_OAUTH_ORIGIN_HEX ""
#endif
#ifndef ORVIA_BUGS_API_ORIGIN_HEX
#define ORVIA_BUGS_API_ORIGIN_HEX ""
#endif
#ifndef ORVIA_BUGS_CLIENT_NAME_HEX
#define ORVIA_BUGS_CLIENT_NAME_HEX ""
#endif
#ifndef ORVIA_BUGS_CLIENT_SECRET_HEX
#define ORVIA_BUGS_CLIENT_SECRET_HEX ""
#endif

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString fromHex(const char *hex)
{
    return QString::fromUtf8(QByteArray::fromHex(hex));
}

bool isHttpsOrigin(const QString &origin)
{
    const QUrl url(origin, QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https"_s && !url.host().isEmpty()
        && url.path().isEmpty() && !url.hasQuery() && !url.hasFragment()
        && url.userInfo().isEmpty();
}

[[noreturn]] void notConfigured(const char *what)
{
    throw ServiceSetupError(std::string("Bugs is not configured: ") + what
        + " missing or unusable (set it when the build is configured)");
}

} // namespace ORVIA_UNIT
} // namespace

BugsConfig BugsConfig::fromBuild()
{
    using ORVIA_UNIT::fromHex;
    return {.oauthOrigin = fromHex(ORVIA_BUGS_OAUTH_ORIGIN_HEX),
        .apiOrigin = fromHex(ORVIA_BUGS_API_ORIGIN_HEX),
        .clientName = fromHex(ORVIA_BUGS_CLIENT_NAME_HEX),
        .clientSecret = fromHex(ORVIA_BUGS_CLIENT_SECRET_HEX)};
}

QString BugsConfig::oauthBase() const
{
    static const QRegularExpression plainSegment(u"^[A-Za-z0-9_-]+$"_s);
    if (!ORVIA_UNIT::isHttpsOrigin(oauthOrigin))
        ORVIA_UNIT::notConfigured("ORVIA_BUGS_OAUTH_ORIGIN");
    if (!plainSegment.match(clientName).hasMatch())
        ORVIA_UNIT::notConfigured("ORVIA_BUGS_CLIENT_NAME");
    if (clientSecret.isEmpty())
        ORVIA_UNIT::notConfigured("ORVIA_BUGS_CLIENT_SECRET");
    return oauthOrigin + u"/oauth/"_s + clientName;
}

QString BugsConfig::apiBase() const
{
    if (!ORVIA_UNIT::isHttpsOrigin(apiOrigin))
        ORVIA_UNIT::notConfigured("ORVIA_BUGS_API_ORIGIN");
    return apiOrigin + u"/open/5"_s;
}

} // namespace orvia
