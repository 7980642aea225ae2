/*
 * Shared ground of the Tidal services: the bases that addresses are built from, the form body
 * builder and the check that keeps requests on Tidal hosts. A new service starts with the standard
 * bases until setBases replaces them.
 */
#include "services/tidal/tidal_dio_service.h"

#include "core/redaction.h"

#include <QStringList>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

TidalNotConfiguredError::TidalNotConfiguredError()
    : std::runtime_error("Tidal sign-in is not configured: the build has no Tidal client id and "
                         "secret (ORVIA_TIDAL_CLIENT_ID, ORVIA_TIDAL_CLIENT_SECRET)")
{ }

// The link passes through urlForLog first, since the message may end up in a log.
TidalLinkRefusedError::TidalLinkRefusedError(const QUrl &link)
    : std::runtime_error(
        (u"not a Tidal https address, not followed: "_s + redaction::urlForLog(link)).toStdString())
{ }

TidalDioService::TidalDioService(OrviaHttpDio &http)
    : DioService(http), m_bases(TidalBases::standard())
{ }

QString TidalDioService::formBody(const QList<std::pair<QString, QString>> &fields)
{
    QList<std::pair<QString, QString>> filled;
    // With a title "Mix" and an empty description, only the title reaches formQuery.
    for (const auto &field : fields) {
        if (!field.second.isEmpty())
            filled.append(field);
    }
    return formQuery(filled);
}

void TidalDioService::requireTidalUrl(const QString &url) const
{
    // StrictMode rejects a malformed address instead of repairing it, as the default mode would.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!m_bases.isTidalUrl(parsed))
        throw TidalLinkRefusedError(parsed);
}

} // namespace orvia
