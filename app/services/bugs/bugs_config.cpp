#include "services/bugs/bugs_config.h"

#include "services/web/web_dio_service.h"

#include <QRegularExpression>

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

BugsConfig BugsConfig::fromBuild(const QString &cloudOrigin)
{
    return {.oauthOrigin = buildSettingText(ORVIA_BUGS_OAUTH_ORIGIN_HEX),
        .apiOrigin = buildSettingText(ORVIA_BUGS_API_ORIGIN_HEX),
        .clientName = buildSettingText(ORVIA_BUGS_CLIENT_NAME_HEX),
        .clientSecret = buildSettingText(ORVIA_BUGS_CLIENT_SECRET_HEX),
        .callbackUri = cloudOrigin + u"/html/bugs/login.html"_s};
}

QString BugsConfig::oauthBase() const
{
    static const QRegularExpression plainSegment(u"^[A-Za-z0-9_-]+$"_s);
    if (!isHttpsOrigin(oauthOrigin))
        throw ServiceSetupError::notConfigured("Bugs", "ORVIA_BUGS_OAUTH_ORIGIN");
    if (!plainSegment.match(clientName).hasMatch())
        throw ServiceSetupError::notConfigured("Bugs", "ORVIA_BUGS_CLIENT_NAME");
    if (clientSecret.isEmpty())
        throw ServiceSetupError::notConfigured("Bugs", "ORVIA_BUGS_CLIENT_SECRET");
    return oauthOrigin + u"/oauth/"_s + clientName;
}

QString BugsConfig::apiBase() const
{
    if (!isHttpsOrigin(apiOrigin))
        throw ServiceSetupError::notConfigured("Bugs", "ORVIA_BUGS_API_ORIGIN");
    return apiOrigin + u"/open/5"_s;
}

} // namespace orvia
