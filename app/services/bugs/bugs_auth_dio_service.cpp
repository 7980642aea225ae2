#include "services/bugs/bugs_auth_dio_service.h"

#include "core/env.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

BugsAuthDioService::BugsAuthDioService(OrviaHttpDio &http, const Env &env)
    : WebDioService(http), m_config(BugsConfig::fromBuild(makerPageOrigin(env)))
{ }

QString BugsAuthDioService::authorizeUrl() const
{
    return m_config.oauthBase() + u"/authorize?"_s
        + formQuery({{u"response_type"_s, u"code"_s}, {u"client_id"_s, m_config.clientName},
            {u"redirect_uri"_s, m_config.callbackUri}});
}

QCoro::Task<Json> BugsAuthDioService::exchangeToken(QString code)
{
    QList<std::pair<QString, QString>> grant{
        {u"grant_type"_s, u"authorization_code"_s}, {u"code"_s, std::move(code)}};
    co_return co_await token(u"/token"_s, std::move(grant));
}

QCoro::Task<Json> BugsAuthDioService::refreshToken(QString refreshToken)
{
    QList<std::pair<QString, QString>> grant{{u"refresh_token"_s, std::move(refreshToken)}};
    co_return co_await token(u"/refreshtoken"_s, std::move(grant));
}

QCoro::Task<Json> BugsAuthDioService::token(
    QString endpoint, QList<std::pair<QString, QString>> grant)
{
    const QString base = m_config.oauthBase();
    QList<std::pair<QString, QString>> parameters{{u"client_secret"_s, m_config.clientSecret}};
    parameters.append(grant);
    // The server reads the parameters from the query; the body stays empty.
    RequestOptions options
        = outsideRequest(u"POST"_s, base + endpoint + u'?' + formQuery(parameters),
            {{u"Content-Type"_s, u"application/x-www-form-urlencoded"_s}});
    options.extra.set(u"networkLogExclude"_s, true);
    co_return co_await sendForMap(std::move(options));
}

QCoro::Task<Json> BugsAuthDioService::fetchUser(QString accessToken)
{
    RequestOptions options
        = request(u"GET"_s, m_config.apiBase() + u"/member/info"_s, bearer(accessToken));
    co_return co_await sendForMap(std::move(options));
}

} // namespace orvia
