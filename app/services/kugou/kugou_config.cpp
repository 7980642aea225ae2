#include "services/kugou/kugou_config.h"

#include "services/web/web_dio_service.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

// Hex digits of each setting, defined for this file alone by the build.
#ifndef ORVIA_KUGOU_API_ORIGIN_HEX
#define ORVIA_KUGOU_API_ORIGIN_HEX ""
#endif
#ifndef ORVIA_KUGOU_PARTNER_ID_HEX
#define ORVIA_KUGOU_PARTNER_ID_HEX ""
#endif
#ifndef ORVIA_KUGOU_SIGNING_SALT_HEX
#define ORVIA_KUGOU_SIGNING_SALT_HEX ""
#endif

namespace orvia {

KugouConfig KugouConfig::fromBuild()
{
    return {.apiOrigin = buildSettingText(ORVIA_KUGOU_API_ORIGIN_HEX),
        .signingSalt = buildSettingText(ORVIA_KUGOU_SIGNING_SALT_HEX),
        .partnerId = buildSettingText(ORVIA_KUGOU_PARTNER_ID_HEX)};
}

QString KugouConfig::apiBase() const
{
    if (!isHttpsOrigin(apiOrigin))
        throw ServiceSetupError::notConfigured("Kugou", "ORVIA_KUGOU_API_ORIGIN");
    return apiOrigin;
}

QString KugouConfig::salt() const
{
    static const QRegularExpression form(u"^[0-9a-f]{32}$"_s);
    if (!form.match(signingSalt).hasMatch())
        throw ServiceSetupError::notConfigured("Kugou", "ORVIA_KUGOU_SIGNING_SALT");
    return signingSalt;
}

QString KugouConfig::partner() const
{
    static const QRegularExpression form(u"^[0-9]+$"_s);
    if (!form.match(partnerId).hasMatch())
        throw ServiceSetupError::notConfigured("Kugou", "ORVIA_KUGOU_PARTNER_ID");
    return partnerId;
}

} // namespace orvia
