/*
 * Builds bearer-authorised GET requests for the classical part of the cloud catalogue and hands
 * the replies back as JSON. Both calls get their request from options(), but categories() leaves
 * the reply to sendForMap, while entity() takes the body itself and reduces it to a list.
 */
#include "services/cloud/orvia_classic_dio_service.h"

#include "core/lenient_json.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/play_control.h"
#include "services/streamer/device_call.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

RequestOptions OrviaClassicDioService::options(const QString &path, const QString &token) const
{
    HttpHeaders headers = bearer(token);
    headers.set(u"Accept"_s, u"application/json"_s);
    return request(u"GET"_s, bases().cloud + path, std::move(headers));
}

QCoro::Task<Json> OrviaClassicDioService::categories(QString token)
{
    auto task = sendForMap(
        options(u"/utility/apple-music/classic/category/"_s + requestHeader().classicCategoryLang(),
            token));
    co_return co_await std::move(task);
}

QCoro::Task<Json> OrviaClassicDioService::entity(QString entityPath, QString token)
{
    // Splitting comes first so that the "/" separators never pass through pathSegment; the join
    // puts them back unchanged.
    QStringList segments = entityPath.split(u'/');
    for (QString &segment : segments)
        segment = pathSegment(segment);
    auto sending = send(options(u"/utility/apple-music/classic/"_s + segments.join(u'/'), token));
    const HttpResponse answer = co_await std::move(sending);
    const Json body = bodyOf(answer);
    co_return device_call::jsonArray(device_call::objectElements(&body));
}

} // namespace orvia
