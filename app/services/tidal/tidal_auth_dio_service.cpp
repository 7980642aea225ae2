#include "services/tidal/tidal_auth_dio_service.h"

#include <QCryptographicHash>
#include <QStringList>

#include <openssl/rand.h>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int VerifierBytes = 48; // 64 characters in base64url

RequestOptions bearerRequest(QString method, QString url, const QString &accessToken)
{
    RequestOptions options = RequestOptions::get(std::move(url));
    options.method = std::move(method);
    options.headers.set(u"Authorization"_s, u"Bearer "_s + accessToken);
    return options;
}

} // namespace ORVIA_UNIT
} // namespace

QString TidalAuthDioService::newCodeVerifier()
{
    QByteArray bytes(ORVIA_UNIT::VerifierBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), int(bytes.size())) != 1)
        throw std::runtime_error("no secure random bytes for the Tidal sign-in");
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString TidalAuthDioService::codeChallenge(const QString &verifier)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

void TidalAuthDioService::requireConfigured() const
{
    if (!m_client.isConfigured())
        throw TidalNotConfiguredError();
}

QString TidalAuthDioService::authorizeUrl()
{
    requireConfigured();
    m_verifier = newCodeVerifier();
    const QList<std::pair<QString, QString>> parameters{
        {u"client_id"_s, m_client.clientId},
        {u"response_type"_s, u"code"_s},
        {u"lang"_s, u"en"_s},
        {u"geo"_s, u"KR"_s},
        {u"campaignId"_s, u"default"_s},
        {u"restrictSignup"_s, u"true"_s},
        {u"code_challenge"_s, codeChallenge(*m_verifier)},
        {u"code_challenge_method"_s, u"S256"_s},
        {u"redirect_uri"_s, m_client.redirectUri},
    };
    return bases().login + u"/authorize?"_s + formQuery(parameters);
}

QCoro::Task<OrviaDioResponse<TidalTokenResponse>> TidalAuthDioService::tokenRequest(
    QList<std::pair<QString, QString>> parameters, bool asBody)
{
    RequestOptions options = RequestOptions::post(bases().auth + u"/v1/oauth2/token"_s);
    if (asBody) {
        options.data = formBody(parameters);
    } else {
        options.queryParameters = Json::object();
        for (const auto &[name, value] : parameters)
            options.queryParameters[toStd(name)] = value;
    }
    options.headers.set(u"Accept"_s, u"application/json"_s);
    options.headers.set(u"Content-Type"_s, u"application/x-www-form-urlencoded"_s);
    // The parameters hold the client secret and the code or refresh token.
    options.extra.set(u"skipOrviaAuth"_s, true);
    options.extra.set(u"networkLogExclude"_s, true);
    co_return co_await fetchAs<TidalTokenResponse>(std::move(options));
}

QCoro::Task<OrviaDioResponse<TidalTokenResponse>> TidalAuthDioService::exchangeToken(QString code)
{
    requireConfigured();
    QList<std::pair<QString, QString>> parameters{
        {u"client_id"_s, m_client.clientId},
        {u"client_secret"_s, m_client.clientSecret},
        {u"grant_type"_s, u"authorization_code"_s},
        {u"redirect_uri"_s, m_client.redirectUri},
        {u"restrictSignup"_s, u"true"_s},
        {u"code_verifier"_s, m_verifier.value_or(QString())},
        {u"scope"_s, u"r_usr"_s},
        {u"code"_s, code},
    };
    co_return co_await tokenRequest(std::move(parameters), false);
}

QCoro::Task<OrviaDioResponse<TidalTokenResponse>> TidalAuthDioService::refreshToken(
    QString refreshToken)
{
    requireConfigured();
    QList<std::pair<QString, QString>> parameters{
        {u"client_id"_s, m_client.clientId},
        {u"client_secret"_s, m_client.clientSecret},
        {u"grant_type"_s, u"refresh_token"_s},
        {u"scope"_s, u"r_usr"_s},
        {u"refresh_token"_s, refreshToken},
    };
    co_return co_await tokenRequest(std::move(parameters), true);
}

QCoro::Task<OrviaDioResponse<TidalSessionResponse>> TidalAuthDioService::fetchSession(
    QString accessToken)
{
    RequestOptions options
        = ORVIA_UNIT::bearerRequest(u"GET"_s, bases().api + u"/v1/sessions"_s, accessToken);
    co_return co_await fetchAs<TidalSessionResponse>(std::move(options));
}

QCoro::Task<> TidalAuthDioService::logout(QString accessToken)
{
    RequestOptions options
        = ORVIA_UNIT::bearerRequest(u"POST"_s, bases().api + u"/v1/logout"_s, accessToken);
    co_await send(std::move(options));
}

} // namespace orvia
