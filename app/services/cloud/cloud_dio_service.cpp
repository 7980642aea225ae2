#include "services/cloud/cloud_dio_service.h"

#include "services/http/orvia_dio_request_header.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

CloudBases CloudBases::of(const Env &env)
{
    return {.cloud = env.orviaApiBase(),
        .radioCloud = env.vuruzIridoApiBase(),
        .radioRest = env.vuruzIridoRestApiBase(),
        .store = env.appStoreApiBase()};
}

CloudDioService::CloudDioService(OrviaHttpDio &http, const Env &env)
    : DioService(http), m_bases(CloudBases::of(env))
{ }

QString CloudDioService::pathSegment(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QString CloudDioService::queryComponent(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, " ")).replace(u' ', u'+');
}

Json CloudDioService::bodyOf(const HttpResponse &answer)
{
    return answer.data.toJson();
}

Json CloudDioService::asMap(const Json &body)
{
    return body.is_object() ? body : Json::object();
}

Json CloudDioService::decodedText(const Json &body)
{
    if (!body.is_string() || body.get_ref<const std::string &>().empty())
        return body;
    std::optional<Json> decoded = parseJson(fromStd(body.get<std::string>()));
    return decoded ? std::move(*decoded) : body;
}

bool CloudDioService::isSuccess(const HttpResponse &answer)
{
    return answer.statusCode && *answer.statusCode >= 200 && *answer.statusCode <= 299;
}

HttpHeaders CloudDioService::bearer(const QString &token)
{
    return HttpHeaders{{u"Authorization"_s, u"Bearer "_s + token}};
}

HttpHeaders CloudDioService::bearerWhenGiven(const std::optional<QString> &token)
{
    if (!token || token->isEmpty())
        return {};
    return bearer(*token);
}

RequestOptions CloudDioService::memberRequest(QString method, QString url, const QString &token,
    bool authErrorBypass, std::optional<QString> contentType)
{
    HttpHeaders headers = bearerWhenGiven(token);
    if (contentType)
        headers.set(u"Content-Type"_s, *contentType);
    RequestOptions options = request(std::move(method), std::move(url), std::move(headers));
    if (authErrorBypass)
        options.extra.set(u"authErrorBypass"_s, true);
    return options;
}

HttpHeaders CloudDioService::languageHeaders(const QString &token) const
{
    HttpHeaders headers{{u"Accept-Language"_s, requestHeader().resolveLanguageTag()}};
    if (!token.isEmpty())
        headers.set(u"Authorization"_s, u"Bearer "_s + token);
    return headers;
}

void CloudDioService::setWhenGiven(Json &query, const char *key, const QString &value)
{
    if (!value.isEmpty())
        query[key] = toStd(value);
}

RequestOptions CloudDioService::request(
    QString method, QString url, HttpHeaders headers, RequestBody body)
{
    RequestOptions options = RequestOptions::get(std::move(url));
    options.method = std::move(method);
    options.headers = std::move(headers);
    options.data = std::move(body);
    return options;
}

QCoro::Task<bool> CloudDioService::sendForFlag(RequestOptions options)
{
    const HttpResponse answer = co_await send(std::move(options));
    co_return isSuccess(answer);
}

} // namespace orvia
