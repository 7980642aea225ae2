/*
 * Asks for and stores ratings on the cloud base. The methods take a request from options, attach
 * the caller's JSON body or a query, and send it. getRating, getMember and checkRating answer the
 * reply as JSON, while createRating and updateStar await send and drop the reply. Nothing is
 * caught, so an exception from sending reaches the caller.
 */
#include "services/cloud/orvia_rating_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

RequestOptions OrviaRatingDioService::options(
    QString method, const QString &path, const QString &token, bool authErrorBypass) const
{
    RequestOptions options = request(std::move(method), bases().cloud + path, bearer(token));
    if (authErrorBypass)
        options.extra.set(u"authErrorBypass"_s, true);
    return options;
}

// A POST although it reads, since the caller's `body` has to travel as data.
QCoro::Task<Json> OrviaRatingDioService::getRating(QString type, Json body, QString token)
{
    RequestOptions request = options(u"POST"_s, u"/member/rating/"_s + type, token);
    request.data = std::move(body);
    co_return co_await sendForMap(std::move(request));
}

QCoro::Task<Json> OrviaRatingDioService::getMember(QString type, QString id, QString token)
{
    // `type` goes into the path as given and `id` as one encoded segment, so a slash inside an id
    // cannot add a path level.
    RequestOptions request
        = options(u"GET"_s, u"/member/"_s + type + u'/' + pathSegment(id), token, true);
    request.queryParameters["page"] = 0;
    request.queryParameters["size"] = 20;
    co_return co_await sendForMap(std::move(request));
}

QCoro::Task<> OrviaRatingDioService::createRating(QString type, Json body, QString token)
{
    RequestOptions request = options(u"POST"_s, u"/member/"_s + type, token);
    request.data = std::move(body);
    // The reply is dropped: the caller learns that the call finished, or gets an exception, but no
    // data.
    co_await send(std::move(request));
}

QCoro::Task<Json> OrviaRatingDioService::checkRating(QString type, Json body, QString token)
{
    RequestOptions request = options(u"POST"_s, u"/member/"_s + type + u"/check"_s, token);
    request.data = std::move(body);
    co_return co_await sendForMap(std::move(request));
}

QCoro::Task<> OrviaRatingDioService::updateStar(QString type, Json body, QString token)
{
    RequestOptions request = options(u"POST"_s, u"/member/rating/star"_s, token);
    // The type is a query parameter here; in the other calls it is part of the path.
    request.queryParameters["type"] = toStd(type);
    request.data = std::move(body);
    co_await send(std::move(request));
}

} // namespace orvia
