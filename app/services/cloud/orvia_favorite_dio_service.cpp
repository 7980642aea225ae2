/*
 * Asks the cloud for the member's playlists and favourites, one page at a time. Each call takes a
 * prepared GET from listRequest, writes its own path and query parameters, and moves the request
 * into sendForMap, whose map is the result. Nothing may be added to the options after that move.
 */
#include "services/cloud/orvia_favorite_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The parameters start as an empty map, so callers can set keys one by one and optional ones
// simply stay absent.
RequestOptions OrviaFavoriteDioService::listRequest(const QString &path, const QString &token) const
{
    HttpHeaders headers = bearer(token);
    headers.set(u"Content-Type"_s, u"application/x-www-form-urlencoded"_s);
    RequestOptions options = request(u"GET"_s, bases().cloud + path, std::move(headers));
    options.queryParameters = Json::object();
    return options;
}

// The member id is encoded because it is a path segment of its own; the sort and media filters are
// left out when empty.
QCoro::Task<Json> OrviaFavoriteDioService::myPlaylists(QString mediaTypes, QString memberId,
    QString sortType, QString token, bool authErrorBypass, int page, int size)
{
    RequestOptions options
        = listRequest(u"/member/playlist/member/"_s + pathSegment(memberId), token);
    setWhenGiven(options.queryParameters, "sortType", sortType);
    setWhenGiven(options.queryParameters, "mediaTypes", mediaTypes);
    options.queryParameters["page"] = page;
    options.queryParameters["size"] = size;
    if (authErrorBypass)
        options.extra.set(u"authErrorBypass"_s, true);
    co_return co_await sendForMap(std::move(options));
}

// `path` is not encoded, since it may hold several segments: "artist/favorite" gives
// "/member/artist/favorite". Empty filters are still sent here.
QCoro::Task<Json> OrviaFavoriteDioService::favorites(QString mediaTypes, QString path,
    QString sortType, QString token, bool isFavorite, int page, int size)
{
    RequestOptions options = listRequest(u"/member/"_s + path, token);
    options.queryParameters["sortType"] = toStd(sortType);
    options.queryParameters["mediaTypes"] = toStd(mediaTypes);
    options.queryParameters["page"] = page;
    options.queryParameters["size"] = size;
    if (isFavorite)
        options.queryParameters["isFavorite"] = true;
    co_return co_await sendForMap(std::move(options));
}

// Sends one mediaTypes text under two keys, "mediaTypes" and "mediaType", and always asks for
// favourites.
QCoro::Task<Json> OrviaFavoriteDioService::favoritePlaylists(
    QString mediaTypes, int page, int size, QString sortType, QString token)
{
    RequestOptions options = listRequest(u"/member/playlist"_s, token);
    options.queryParameters["sortType"] = toStd(sortType);
    options.queryParameters["mediaTypes"] = toStd(mediaTypes);
    options.queryParameters["mediaType"] = toStd(mediaTypes);
    options.queryParameters["page"] = page;
    options.queryParameters["size"] = size;
    options.queryParameters["isFavorite"] = true;
    co_return co_await sendForMap(std::move(options));
}

// Waits up to 45 seconds for the answer and carries the "noRetry" mark, which no other call of
// this class sets.
QCoro::Task<Json> OrviaFavoriteDioService::searchPlaylists(
    int page, int size, QString title, QString token)
{
    RequestOptions options = listRequest(u"/member/playlist/search"_s, token);
    options.queryParameters["title"] = toStd(title);
    options.queryParameters["page"] = page;
    options.queryParameters["size"] = size;
    options.receiveTimeout = seconds(45);
    options.extra.set(u"noRetry"_s, true);
    co_return co_await sendForMap(std::move(options));
}

} // namespace orvia
