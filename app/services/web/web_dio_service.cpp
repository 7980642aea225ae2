#include "services/web/web_dio_service.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QString WebDioService::pathSegment(const QString &id)
{
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(id));
    // "." and ".." are unreserved but would name the folder itself or its parent.
    if (encoded == u"."_s || encoded == u".."_s)
        encoded.replace(u"."_s, u"%2E"_s);
    return encoded;
}

QString WebDioService::relativePath(const QString &path)
{
    static const QRegularExpression segment(u"^[A-Za-z0-9_-]+$"_s);
    const QStringList segments = path.split(u'/');
    for (const QString &part : segments) {
        if (!segment.match(part).hasMatch())
            throw ServiceSetupError("refused path \"" + path.toStdString() + '"');
    }
    return path;
}

QString WebDioService::formComponent(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, " ")).replace(u' ', u'+');
}

QString WebDioService::formQuery(const QList<std::pair<QString, QString>> &pairs)
{
    QStringList written;
    written.reserve(pairs.size());
    for (const auto &[key, value] : pairs)
        written.append(formComponent(key) + u'=' + formComponent(value));
    return written.join(u'&');
}

Json WebDioService::bodyOf(const HttpResponse &answer)
{
    return answer.data.toJson();
}

Json WebDioService::asMap(const Json &body)
{
    return body.is_object() ? body : Json::object();
}

std::optional<Json> WebDioService::mapOrAbsent(const HttpResponse &answer)
{
    Json body = bodyOf(answer);
    if (!body.is_object())
        return std::nullopt;
    return body;
}

std::optional<int> WebDioService::failedStatus(const HttpFailure &failure)
{
    if (!failure.response())
        return std::nullopt;
    return failure.response()->statusCode;
}

HttpHeaders WebDioService::bearer(const QString &token)
{
    return HttpHeaders{{u"Authorization"_s, u"Bearer "_s + token}};
}

RequestOptions WebDioService::request(
    QString method, QString url, HttpHeaders headers, RequestBody body)
{
    RequestOptions options = RequestOptions::get(std::move(url));
    options.method = std::move(method);
    options.headers = std::move(headers);
    options.data = std::move(body);
    return options;
}

RequestOptions WebDioService::outsideRequest(
    QString method, QString url, HttpHeaders headers, RequestBody body)
{
    RequestOptions options
        = request(std::move(method), std::move(url), std::move(headers), std::move(body));
    options.extra.set(u"skipOrviaAuth"_s, true);
    return options;
}

QCoro::Task<HttpResponse> WebDioService::send(RequestOptions options)
{
    const auto http = client();
    co_return co_await http->fetch(std::move(options));
}

QCoro::Task<Json> WebDioService::sendForMap(RequestOptions options)
{
    const HttpResponse answer = co_await send(std::move(options));
    co_return asMap(bodyOf(answer));
}

} // namespace orvia
