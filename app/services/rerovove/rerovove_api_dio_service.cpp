/*
 * Builds and sends three JSON requests to hosts outside the streamer: a device registration, an
 * entitlement check and a media lookup. The constructor derives the base addresses from the
 * environment, and each method joins its path to one of them, shapes the request with
 * outsideRequest, awaits send and passes the reply to mapOrAbsent. Text parameters are taken by
 * value, so the coroutine owns them even if the caller's strings are gone when it resumes.
 */
#include "services/rerovove/rerovove_api_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Both branches put "/v2/media" into the media base, so fetchJwPlayerMedia adds only a slash and
// the id.
RerovoveBases RerovoveBases::of(const Env &env)
{
    // A local origin (Env::serviceOrigins) serves all three.
    if (const QString &local = env.serviceOrigins().rerovove; !local.isEmpty())
        return {.registration = local, .entitlement = local, .media = local + u"/v2/media"_s};
    // The entitlement service has one host for every build type.
    return {.registration = env.rerovovePremiumDeviceRegisterApiBase(),
        .entitlement = u"https://entitlement.rerovove.example"_s,
        .media = u"https://cdn.jwplayer.com/v2/media"_s};
}

RerovoveApiDioService::RerovoveApiDioService(OrviaHttpDio &http, const Env &env)
    : WebDioService(http), m_bases(RerovoveBases::of(env))
{ }

QCoro::Task<std::optional<Json>> RerovoveApiDioService::registerPremiumDevice(
    std::optional<QString> deviceModel, QString deviceName, QString deviceId, QString email)
{
    Json body = Json::object();
    body["email"] = toStd(email);
    body["deviceUuid"] = toStd(deviceId);
    body["deviceName"] = toStd(deviceName);
    // An absent model and a model of blanks both end up empty here, so one test covers both: " X1
    // " is sent as "X1", while "  " leaves the key out.
    const QString model = deviceModel.value_or(QString()).trimmed();
    if (!model.isEmpty())
        body["deviceModel"] = toStd(model);
    RequestOptions request = outsideRequest(
        u"POST"_s, m_bases.registration + u"/api/devices/register"_s, {}, std::move(body));
    auto sending = send(std::move(request));
    const HttpResponse answer = co_await std::move(sending);
    co_return mapOrAbsent(answer);
}

QCoro::Task<std::optional<Json>> RerovoveApiDioService::checkEntitlement(
    QString assetId, QString rerovoveToken)
{
    Json credentials = Json::object();
    credentials["token"] = toStd(rerovoveToken);
    Json asset = Json::object();
    asset["id"] = toStd(assetId);
    Json body = Json::object();
    body["provider"] = "cleeng";
    body["credentials"] = std::move(credentials);
    body["asset"] = std::move(asset);
    RequestOptions options
        = outsideRequest(u"POST"_s, m_bases.entitlement + u"/entitlement"_s, {}, std::move(body));
    // Has to be set before the options are moved into send on the next line.
    options.extra.set(u"networkLogExclude"_s, true);
    const HttpResponse answer = co_await send(std::move(options));
    co_return mapOrAbsent(answer);
}

QCoro::Task<std::optional<Json>> RerovoveApiDioService::fetchJwPlayerMedia(
    QString mediaId, QString mediaToken)
{
    // The id becomes part of the path and is encoded for that, while the token travels as a query
    // parameter.
    RequestOptions options
        = outsideRequest(u"GET"_s, m_bases.media + u'/' + encodedPathSegment(mediaId));
    options.queryParameters = Json::object();
    options.queryParameters["token"] = toStd(mediaToken);
    const HttpResponse answer = co_await send(std::move(options));
    co_return mapOrAbsent(answer);
}

} // namespace orvia
