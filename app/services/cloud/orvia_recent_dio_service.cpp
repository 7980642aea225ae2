/*
 * Reads and clears the recently played lists. In all three methods `type` picks the list by
 * becoming part of the path, so "track" gives "/member/track/recent". recent answers the page as
 * JSON; the two removals drop the reply and tell the caller only that they finished or threw.
 */
#include "services/cloud/orvia_recent_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<Json> OrviaRecentDioService::recent(
    QString token, QString type, RecentFilters filters, int page, int size)
{
    HttpHeaders headers = bearer(token);
    headers.set(u"Content-Type"_s, u"application/x-www-form-urlencoded"_s);
    RequestOptions options = request(
        u"GET"_s, bases().cloud + u"/member/"_s + type + u"/recent"_s, std::move(headers));
    Json &query = options.queryParameters;
    query["page"] = page;
    query["size"] = size;
    setWhenGiven(query, "fromDate", filters.fromDate);
    setWhenGiven(query, "toDate", filters.toDate);
    setWhenGiven(query, "recentOrderType", filters.recentOrderType);
    setWhenGiven(query, "recentDateType", filters.recentDateType);
    // Two types meet here: the method's `type` is already in the path, while this filter is the
    // query key "type".
    setWhenGiven(query, "type", filters.mediaType);
    setWhenGiven(query, "mediaTypes", filters.mediaTypes);
    setWhenGiven(query, "excludeMediaType", filters.excludeMediaType);
    co_return co_await sendForMap(std::move(options));
}

QCoro::Task<> OrviaRecentDioService::deleteRecent(QStringList ids, QString token, QString type)
{
    // Ends before a request is built, so an empty selection never sends a DELETE without ids.
    if (ids.isEmpty())
        co_return;
    RequestOptions options
        = request(u"DELETE"_s, bases().cloud + u"/member/"_s + type + u"/recent"_s, bearer(token));
    // The key depends on the list: type "track" with ids 3 and 5 gives "trackIds" = "3,5".
    options.queryParameters[toStd(type + u"Ids"_s)] = toStd(ids.join(u','));
    co_await send(std::move(options));
}

QCoro::Task<> OrviaRecentDioService::deleteAllRecent(
    QString mediaTypes, QString token, QString type)
{
    RequestOptions options = request(
        u"DELETE"_s, bases().cloud + u"/member/"_s + type + u"/recent/all"_s, bearer(token));
    options.queryParameters["mediaTypes"] = toStd(mediaTypes);
    co_await send(std::move(options));
}

} // namespace orvia
