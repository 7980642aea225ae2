/*
 * Runs the server side of the Qobuz sign-in: it builds the page URL, trades the returned code for
 * tokens, then reads the user with a token. Each step takes its input from the caller, and no code
 * or token is stored between them. The redirect URI comes from the same configuration in both the
 * page URL and the token request.
 */
#include "services/qobuz/qobuz_auth_dio_service.h"

#include "services/web_service_paths.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString QobuzAuthDioService::tokenQuery(const QobuzConfig &config, const QString &code)
{
    const std::pair<QString, QString> pairs[] = {
        {u"client_id"_s, config.clientId},
        {u"client_secret"_s, config.clientSecret},
        {u"redirect_uri"_s, config.redirectUri},
        {u"code"_s, code},
        {u"grant_type"_s, u"authorization_code"_s},
    };
    return formQuery({std::begin(pairs), std::end(pairs)});
}

QString QobuzAuthDioService::authorizeUrl() const
{
    if (!config().hasClient())
        throw QobuzNotConfiguredError();
    return config().api + u"/oauth2/authorize?"_s
        + formQuery({{u"response_type"_s, u"code"_s}, {u"client_id"_s, config().clientId},
            {u"redirect_uri"_s, config().redirectUri}});
}

QCoro::Task<Json> QobuzAuthDioService::exchangeToken(QString code)
{
    // Checked before the request is built; as this is a coroutine, the error reaches the caller
    // when the task is awaited, while authorizeUrl throws at once.
    if (!config().hasClient())
        throw QobuzNotConfiguredError();
    RequestOptions options
        = RequestOptions::post(config().api + u"/oauth2/token?"_s + tokenQuery(config(), code));
    options.extra.set(u"skipOrviaAuth"_s, true);
    options.extra.set(u"networkLogExclude"_s, true);
    co_return co_await sendForMap(std::move(options));
}

QCoro::Task<Json> QobuzAuthDioService::fetchUser(QString userToken)
{
    // Unlike the token exchange, this goes through request(), which adds the bearer header.
    co_return co_await sendForMap(request(u"GET"_s, u"/user/get"_s, Json(), userToken));
}

} // namespace orvia
