/*
 * Builds and checks what the web service classes send, and reads their replies and failures,
 * without sending anything itself. A refused path throws ServiceSetupError, so relativePath has to
 * run before its result goes into a URL; request then puts the parts together and outsideRequest
 * marks the result.
 */
#include "services/web/web_dio_service.h"

#include "core/env.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ServiceSetupError ServiceSetupError::notConfigured(const char *service, const char *setting)
{
    return ServiceSetupError(std::string(service) + " is not configured: " + setting
        + " missing or unusable (set it when the build is configured)");
}

QString buildSettingText(const char *hex)
{
    return QString::fromUtf8(QByteArray::fromHex(hex));
}

QString makerPageOrigin(const Env &env)
{
    const QUrl cloud(Env(BuildType::Production, env.cloudOrigin()).orviaApiBase());
    return cloud.adjusted(QUrl::RemovePath).toString();
}

bool isHttpsOrigin(const QString &origin)
{
    const QUrl url(origin, QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https"_s && !url.host().isEmpty()
        && url.path().isEmpty() && !url.hasQuery() && !url.hasFragment()
        && url.userInfo().isEmpty();
}

QString WebDioService::relativePath(const QString &path)
{
    static const QRegularExpression segment(u"^[A-Za-z0-9_-]+$"_s);
    // split keeps empty parts, so "", "/a", "a//b" and "a/" each yield an empty segment, which the
    // pattern refuses.
    const QStringList segments = path.split(u'/');
    for (const QString &part : segments) {
        if (!segment.match(part).hasMatch())
            throw ServiceSetupError("refused path \"" + path.toStdString() + '"');
    }
    return path;
}

std::optional<Json> WebDioService::mapOrAbsent(const HttpResponse &answer)
{
    Json body = answerBody(answer);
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
    // Fields not set below keep the values that get gives them; the headers are replaced, not
    // merged.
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

} // namespace orvia
