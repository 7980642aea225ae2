/*
 * Supplies the configuration and the authorised request that the Qobuz web services build on. The
 * configuration is worked out once at construction and then stays until setConfig replaces it.
 */
#include "services/qobuz/qobuz_dio_service.h"

#include "services/qobuz/qobuz_build_client.h"
#include "services/web/web_dio_service.h"
#include "services/web_service_paths.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QobuzNotConfiguredError::QobuzNotConfiguredError()
    : std::runtime_error("Qobuz is not configured in this build: it was built without a Qobuz "
                         "client id and secret (ORVIA_QOBUZ_CLIENT_ID, "
                         "ORVIA_QOBUZ_CLIENT_SECRET)")
{ }

QobuzConfig QobuzConfig::of(const Env &env)
{
    // Designated initialisers must follow the order in which the struct declares its fields, so
    // keep both in step.
    return {.api = u"https://www.qobuz.com/api.json/0.2"_s,
        .redirectUri = makerPageOrigin(env) + u"/html/qobuz/login.html"_s,
        .clientId = qobuzBuildClientId(),
        .clientSecret = qobuzBuildClientSecret()};
}

QobuzDioService::QobuzDioService(OrviaHttpDio &http, const Env &env)
    : DioService(http), m_config(QobuzConfig::of(env))
{ }

RequestOptions QobuzDioService::request(
    QString method, QString path, Json query, const QString &userToken) const
{
    // Starts from a GET and then overwrites the method, so one helper serves every verb. The path
    // is appended directly to the base and must begin with a slash.
    RequestOptions options = RequestOptions::get(m_config.api + path);
    options.method = std::move(method);
    options.queryParameters = std::move(query);
    options.headers.set(u"Authorization"_s, u"Bearer "_s + userToken);
    return options;
}

} // namespace orvia
