/*
 * Turns calls about the member's favourites, recent items, ratings and library folders into cloud
 * requests. Each call builds a RequestOptions from the cloud base, a path and the bearer headers,
 * adds query parameters or a JSON body, and moves it into sendForMap when the caller needs the
 * answer or into send when it does not. The calls keep no state between them. The coroutines take
 * their arguments by value, so the texts stay alive in the coroutine while it waits for the
 * network.
 */
#include "services/cloud/orvia_collection_dio_services.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// An empty text leaves the key out altogether, so the cloud sees no parameter instead of one with
// an empty value.
void setWhenGiven(Json &query, const char *key, const QString &value)
{
    if (!value.isEmpty())
        query[key] = toStd(value);
}

} // namespace ORVIA_UNIT
} // namespace

using ORVIA_UNIT::setWhenGiven;

// Common start of the favourites calls: a GET with bearer and form headers and an empty parameter
// map for the caller to fill. It is no coroutine and ends before anything is awaited, so
// references are enough here.
RequestOptions OrviaFavoriteDioService::listRequest(const QString &path,
                                                    const QString &token) const
{
    HttpHeaders headers = bearer(token);
    headers.set(u"Content-Type"_s, u"application/x-www-form-urlencoded"_s);
    RequestOptions options = request(u"GET"_s, bases().cloud + path, std::move(headers));
    options.queryParameters = Json::object();
    return options;
}

// The member id is encoded as a single path segment: "42" gives "/member/playlist/member/42". Page
// and size are sent even at their defaults.
QCoro::Task<Json> OrviaFavoriteDioService::myPlaylists(QString mediaTypes, QString memberId,
                                                       QString sortType, QString token,
                                                       bool authErrorBypass, int page, int size)
{
    RequestOptions options
        = listRequest(u"/member/playlist/member/"_s + pathSegment(memberId), token);
    setWhenGiven(options.queryParameters, "sortType", sortType);
    setWhenGiven(options.queryParameters, "mediaTypes", mediaTypes);
    options.queryParameters["page"] = page;
    options.queryParameters["size"] = size;
    // The mark is set only when asked for; otherwise the key stays absent from extra, which is not
    // the same as storing false.
    if (authErrorBypass)
        options.extra.set(u"authErrorBypass"_s, true);
    co_return co_await sendForMap(std::move(options));
}

// `path` is joined as it stands, so its own "/" survives: "album/favorite" gives
// "/member/album/favorite". Unlike myPlaylists, an empty sortType or mediaTypes is still written
// to the query.
QCoro::Task<Json> OrviaFavoriteDioService::favorites(QString mediaTypes, QString path,
                                                     QString sortType, QString token,
                                                     bool isFavorite, int page, int size)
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

// The same mediaTypes text goes out under both "mediaTypes" and "mediaType"; a change to one key
// has to keep the other in step. "isFavorite" is fixed to true, as this path without it is not
// limited to favourites by the request.
QCoro::Task<Json> OrviaFavoriteDioService::favoritePlaylists(QString mediaTypes, int page,
                                                             int size, QString sortType,
                                                             QString token)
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

// The one call of this class with its own receive timeout, 45 seconds, and with the "noRetry"
// mark. The title is sent even when it is empty.
QCoro::Task<Json> OrviaFavoriteDioService::searchPlaylists(int page, int size, QString title,
                                                           QString token)
{
    RequestOptions options = listRequest(u"/member/playlist/search"_s, token);
    options.queryParameters["title"] = toStd(title);
    options.queryParameters["page"] = page;
    options.queryParameters["size"] = size;
    options.receiveTimeout = seconds(45);
    options.extra.set(u"noRetry"_s, true);
    co_return co_await sendForMap(std::move(options));
}

// `type` becomes part of the path, so "track" gives "/member/track/recent". It is separate from
// filters.mediaType, which travels in the query under the key "type".
QCoro::Task<Json> OrviaRecentDioService::recent(QString token, QString type, RecentFilters filters,
                                                int page, int size)
{
    HttpHeaders headers = bearer(token);
    headers.set(u"Content-Type"_s, u"application/x-www-form-urlencoded"_s);
    RequestOptions options = request(u"GET"_s, bases().cloud + u"/member/"_s + type + u"/recent"_s,
                                     std::move(headers));
    // An alias into options, so every filter must be written before options is moved into
    // sendForMap below.
    Json &query = options.queryParameters;
    query["page"] = page;
    query["size"] = size;
    setWhenGiven(query, "fromDate", filters.fromDate);
    setWhenGiven(query, "toDate", filters.toDate);
    setWhenGiven(query, "recentOrderType", filters.recentOrderType);
    setWhenGiven(query, "recentDateType", filters.recentDateType);
    setWhenGiven(query, "type", filters.mediaType);
    setWhenGiven(query, "mediaTypes", filters.mediaTypes);
    setWhenGiven(query, "excludeMediaType", filters.excludeMediaType);
    co_return co_await sendForMap(std::move(options));
}

// The parameter name is built from the type: ids 3 and 8 with type "track" are sent as "trackIds"
// = "3,8". The ids are joined without a check for commas inside them.
QCoro::Task<> OrviaRecentDioService::deleteRecent(QStringList ids, QString token, QString type)
{
    // Without this return the join would give an empty text and a DELETE with an empty id list
    // would still go out.
    if (ids.isEmpty())
        co_return;
    RequestOptions options = request(
        u"DELETE"_s, bases().cloud + u"/member/"_s + type + u"/recent"_s, bearer(token));
    options.queryParameters[toStd(type + u"Ids"_s)] = toStd(ids.join(u','));
    co_await send(std::move(options));
}

// Clears by media type instead of by id. mediaTypes is written even when empty, so the choice of
// what that covers is left to the cloud.
QCoro::Task<> OrviaRecentDioService::deleteAllRecent(QString mediaTypes, QString token,
                                                     QString type)
{
    RequestOptions options = request(
        u"DELETE"_s, bases().cloud + u"/member/"_s + type + u"/recent/all"_s, bearer(token));
    options.queryParameters["mediaTypes"] = toStd(mediaTypes);
    co_await send(std::move(options));
}

// Common start of the rating calls. The caller adds query or body afterwards; authErrorBypass is
// marked in extra only when true, which in this class getMember alone asks for.
RequestOptions OrviaRatingDioService::options(QString method, const QString &path,
                                              const QString &token, bool authErrorBypass) const
{
    RequestOptions options = request(std::move(method), bases().cloud + path, bearer(token));
    if (authErrorBypass)
        options.extra.set(u"authErrorBypass"_s, true);
    return options;
}

// A POST although it reads, because the question travels in the body, which is passed on as the
// caller built it. The local `request` hides the inherited request() for the rest of the method;
// options() has already called it.
QCoro::Task<Json> OrviaRatingDioService::getRating(QString type, Json body, QString token)
{
    RequestOptions request = options(u"POST"_s, u"/member/rating/"_s + type, token);
    request.data = std::move(body);
    co_return co_await sendForMap(std::move(request));
}

// Only the id is encoded; `type` goes into the path unchanged. With page and size fixed, rows
// after the first 20 cannot be reached through this call.
QCoro::Task<Json> OrviaRatingDioService::getMember(QString type, QString id, QString token)
{
    RequestOptions request
        = options(u"GET"_s, u"/member/"_s + type + u'/' + pathSegment(id), token, true);
    request.queryParameters["page"] = 0;
    request.queryParameters["size"] = 20;
    co_return co_await sendForMap(std::move(request));
}

// The answer is awaited but dropped, so the caller learns of a failure only through an exception.
QCoro::Task<> OrviaRatingDioService::createRating(QString type, Json body, QString token)
{
    RequestOptions request = options(u"POST"_s, u"/member/"_s + type, token);
    request.data = std::move(body);
    co_await send(std::move(request));
}

// Same path as createRating with "/check" added: type "rating" would give "/member/rating/check".
QCoro::Task<Json> OrviaRatingDioService::checkRating(QString type, Json body, QString token)
{
    RequestOptions request = options(u"POST"_s, u"/member/"_s + type + u"/check"_s, token);
    request.data = std::move(body);
    co_return co_await sendForMap(std::move(request));
}

// Here the path is fixed and the type goes in the query, while getRating puts it in the path.
QCoro::Task<> OrviaRatingDioService::updateStar(QString type, Json body, QString token)
{
    RequestOptions request = options(u"POST"_s, u"/member/rating/star"_s, token);
    request.queryParameters["type"] = toStd(type);
    request.data = std::move(body);
    co_await send(std::move(request));
}

// Shared sender of the folder calls, apart from getFolderDetail. A null body means "no body" and
// leaves options.data untouched; an empty object is not null and would be sent.
QCoro::Task<Json> OrviaLibraryFolderDioService::folderCall(QString method, QString path, Json body,
                                                     QString token)
{
    RequestOptions options = request(std::move(method), bases().cloud + path, bearer(token));
    if (!body.is_null())
        options.data = std::move(body);
    co_return co_await sendForMap(std::move(options));
}

// folderCall takes no query parameters, so they are written into the path: page 0 and size 20 give
// "/member/folders?page=0&size=20". Plain numbers need no encoding.
QCoro::Task<Json> OrviaLibraryFolderDioService::getFolders(int page, int size, QString token)
{
    co_return co_await folderCall(u"GET"_s,
                            u"/member/folders?page="_s + QString::number(page) + u"&size="_s
                                + QString::number(size),
                            nullptr, token);
}

// Builds its own request instead of using folderCall, because it fills queryParameters.
QCoro::Task<Json> OrviaLibraryFolderDioService::getFolderDetail(qint64 folderId, int page,
                                                                int size, QString token,
                                                                std::optional<QString> sortType)
{
    RequestOptions options = request(
        u"GET"_s, bases().cloud + u"/member/folders/"_s + QString::number(folderId), bearer(token));
    options.queryParameters["page"] = page;
    options.queryParameters["size"] = size;
    // Tests for presence, not for emptiness: a given but empty sortType is still sent, unlike with
    // setWhenGiven.
    if (sortType)
        options.queryParameters["sortType"] = toStd(*sortType);
    co_return co_await sendForMap(std::move(options));
}

// The new folder has no id yet, so the body holds only name, thumbnail index and data type.
QCoro::Task<Json> OrviaLibraryFolderDioService::createFolder(QString dataType, QString name,
                                                             int thumbnailIndex, QString token)
{
    Json body = Json::object();
    body["name"] = toStd(name);
    body["thumbnailIndex"] = thumbnailIndex;
    body["dataType"] = toStd(dataType);
    co_return co_await folderCall(u"POST"_s, u"/member/folders"_s, std::move(body), token);
}

// Uses the same path as createFolder; the PUT method and the "id" in the body make it an edit. The
// data type is not sent, so this call cannot change it.
QCoro::Task<Json> OrviaLibraryFolderDioService::editFolder(qint64 folderId, QString name,
                                                           int thumbnailIndex, QString token)
{
    Json body = Json::object();
    body["id"] = folderId;
    body["name"] = toStd(name);
    body["thumbnailIndex"] = thumbnailIndex;
    co_return co_await folderCall(u"PUT"_s, u"/member/folders"_s, std::move(body), token);
}

// The id in the path says it all, so nullptr is passed as the body: folder 7 becomes DELETE
// "/member/folders/7".
QCoro::Task<Json> OrviaLibraryFolderDioService::deleteFolder(qint64 folderId, QString token)
{
    co_return co_await folderCall(u"DELETE"_s, u"/member/folders/"_s + QString::number(folderId), nullptr,
                            token);
}

// Both ids have the same type, so swapping them at a call site compiles and moves the wrong
// folder. Neither is checked here, not even for being equal.
QCoro::Task<Json> OrviaLibraryFolderDioService::moveFolder(bool isTop, qint64 selectedFolderId,
                                                           qint64 targetFolderId, QString token)
{
    Json body = Json::object();
    body["selectedFolderId"] = selectedFolderId;
    body["targetFolderId"] = targetFolderId;
    body["isTop"] = isTop;
    co_return co_await folderCall(u"PUT"_s, u"/member/folders/order"_s, std::move(body), token);
}

// contentIds is moved into "targetIds" whatever its JSON shape, so the caller has to supply the
// form the cloud expects.
QCoro::Task<Json> OrviaLibraryFolderDioService::addContent(QString dataType, qint64 folderId,
                                                           Json contentIds, QString token)
{
    Json body = Json::object();
    body["targetIds"] = std::move(contentIds);
    body["dataType"] = toStd(dataType);
    co_return co_await folderCall(u"POST"_s,
                            u"/member/folders/"_s + QString::number(folderId) + u"/add"_s,
                            std::move(body), token);
}

// Sends the same body as addContent; only the method and the "/remove" ending differ. folderCall
// decides on the body by its value and not by the method, which is why it goes along with a
// DELETE.
QCoro::Task<Json> OrviaLibraryFolderDioService::removeFolderContent(QString dataType,
                                                                    qint64 folderId,
                                                                    Json contentIds,
                                                                    QString token)
{
    Json body = Json::object();
    body["targetIds"] = std::move(contentIds);
    body["dataType"] = toStd(dataType);
    co_return co_await folderCall(u"DELETE"_s,
                            u"/member/folders/"_s + QString::number(folderId) + u"/remove"_s,
                            std::move(body), token);
}

// The counterpart of moveFolder inside one folder: the folder id goes in the path, as in
// "/member/folders/7/order", and the two content ids go in the body.
QCoro::Task<Json> OrviaLibraryFolderDioService::moveFolderContent(QString dataType,
                                                                  qint64 folderId, bool isTop,
                                                                  qint64 selectedContentId,
                                                                  qint64 targetContentId,
                                                                  QString token)
{
    Json body = Json::object();
    body["selectedContentId"] = selectedContentId;
    body["targetContentId"] = targetContentId;
    body["dataType"] = toStd(dataType);
    body["isTop"] = isTop;
    co_return co_await folderCall(u"PUT"_s,
                            u"/member/folders/"_s + QString::number(folderId) + u"/order"_s,
                            std::move(body), token);
}

} // namespace orvia
