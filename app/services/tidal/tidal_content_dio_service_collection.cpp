/*
 * Each call here builds one request, adjusts its method, headers and body, and awaits its sending.
 * Favourites and playlist calls start from apiGet, which yields a GET that the method then turns
 * into PUT, POST or DELETE; the open API reads write their whole address as text and pass through
 * openApiGet, which checks it before the token is attached. Nothing is kept between calls.
 * Arguments are taken by value because the coroutine still needs them after it suspends, when the
 * caller's own strings may be gone.
 */
#include "services/tidal/tidal_content_dio_service.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

// The member's side of Tidal's content calls: favourites, the user's playlists, and the open
// API's reads by id that the playlists' pictures and search take.
namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString FormType = u"application/x-www-form-urlencoded"_s;

// A failure without a response, such as a lost connection, is not a 404 and gives false, so
// callers still see it as an error.
bool isNotFound(const HttpFailure &failure)
{
    return failure.response() && failure.response()->statusCode == 404;
}

// Query values for the open API addresses, written into the address text: percent-encoded,
// the "," of id lists kept, so an id cannot add a parameter of its own.
QString openApiValue(const QString &value)
{
    // For example "12,34&x=1" becomes "12,34%26x%3D1": still two ids, but no second parameter.
    return QString::fromLatin1(QUrl::toPercentEncoding(value, ","));
}

// A URL component as encodeURIComponent writes it: a space is "%20", and letters, digits and
// "-", "_", ".", "!", "~", "*", "'", "(", ")" stay as they are.
QString uriComponent(const QString &text)
{
    // Only these five marks need naming, since toPercentEncoding already keeps letters, digits,
    // "-", ".", "_" and "~".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!*'()"));
}

} // namespace ORVIA_UNIT
} // namespace

// Favourites.

QCoro::Task<> TidalContentDioService::addFavorite(
    qint64 userId, QString kind, QString itemId, QString cc, QString token)
{
    // Mixes have their own address and take a multipart PUT; the other kinds share the form POST
    // below.
    if (kind == u"mix"_s) {
        Json query = countryQuery(cc);
        query["locale"] = "en_US";
        query["deviceType"] = "BROWSER";
        RequestOptions options = apiGet(u"/v2/favorites/mixes/add"_s, token, std::move(query));
        options.method = u"PUT"_s;
        MultipartForm form;
        form.fields = {{u"mixIds"_s, itemId}, {u"onArtifactNotFound"_s, u"FAIL"_s}};
        options.data = std::move(form);
        co_await send(std::move(options));
        co_return;
    }
    // The kind gives both the form field and the path: "album" sends "albumIds" to
    // ".../favorites/albums". A playlist breaks the pattern and sends "uuids", though its path is
    // still ".../favorites/playlists".
    const QString field = kind == u"playlist"_s ? u"uuids"_s : kind + u"Ids"_s;
    RequestOptions options = apiGet(u"/v1/users/"_s + QString::number(userId) + u"/favorites/"_s
            + encodedPathSegment(kind + u's'),
        token, countryQuery(cc));
    options.method = u"POST"_s;
    options.headers.set(u"content-type"_s, ORVIA_UNIT::FormType);
    options.data = formBody({{field, itemId}});
    co_await send(std::move(options));
}

// Removal names the item in the address and sends no body: a mix id goes into the query, while
// another id becomes the last path segment, as in ".../favorites/tracks/42" for track 42.
QCoro::Task<> TidalContentDioService::removeFavorite(
    qint64 userId, QString kind, QString itemId, QString cc, QString token)
{
    if (kind == u"mix"_s) {
        Json query = Json::object();
        query["mixIds"] = itemId;
        query["countryCode"] = cc;
        query["locale"] = "en_US";
        query["deviceType"] = "BROWSER";
        RequestOptions options = apiGet(u"/v2/favorites/mixes/remove"_s, token, std::move(query));
        options.method = u"PUT"_s;
        co_await send(std::move(options));
        co_return;
    }
    RequestOptions options = apiGet(u"/v1/users/"_s + QString::number(userId) + u"/favorites/"_s
            + encodedPathSegment(kind + u's') + u'/' + encodedPathSegment(itemId),
        token, countryQuery(cc));
    options.method = u"DELETE"_s;
    co_await send(std::move(options));
}

// The user's playlists.

QCoro::Task<Json> TidalContentDioService::createUserPlaylist(
    QString cc, QString description, QString title, QString token, qint64 userId)
{
    // Without a country code the query is a null Json, as in the playlist calls below that send no
    // country.
    Json query = cc.isEmpty() ? Json() : countryQuery(cc);
    RequestOptions options = apiGet(
        u"/v1/users/"_s + QString::number(userId) + u"/playlists"_s, token, std::move(query));
    options.method = u"POST"_s;
    options.headers.set(u"content-type"_s, ORVIA_UNIT::FormType);
    options.data = formBody({{u"title"_s, title}, {u"description"_s, description}});
    // The whole response is kept, not just its map, because the id may have to come from a header.
    const HttpResponse answer = co_await send(std::move(options));
    Json created = mapReply(answer);
    if (!tidalPlaylistId(created).isEmpty())
        co_return created;
    // Captures what follows "playlists/" up to the next "/", "?" or "#", so
    // ".../playlists/ab-12?x=1" gives "ab-12". Being static, the pattern is built once and shared
    // by later calls.
    static const QRegularExpression inLocation(u"playlists/([^/?#]+)"_s);
    const QRegularExpressionMatch match
        = inLocation.match(answer.headers.value(u"location").value_or(QString()));
    // A missing header was turned into an empty string, which does not match, so the map then
    // stays unchanged.
    if (match.hasMatch() && !match.captured(1).isEmpty())
        created["uuid"] = match.captured(1);
    co_return created;
}

QCoro::Task<int> TidalContentDioService::updatePlaylist(
    QString description, QString uuid, QString title, QString token)
{
    RequestOptions options = apiGet(u"/v1/playlists/"_s + encodedPathSegment(uuid), token, Json());
    options.method = u"POST"_s;
    // This header goes with all four calls that change an existing playlist: update, add items,
    // delete items and delete. Creating one does not send it.
    options.headers.set(u"If-None-Match"_s, u"*"_s);
    options.headers.set(u"Content-Type"_s, ORVIA_UNIT::FormType);
    options.data = formBody({{u"title"_s, title}, {u"description"_s, description}});
    const HttpResponse answer = co_await send(std::move(options));
    co_return answer.statusCode.value_or(0);
}

// The index is sent even when it is 0: formBody drops empty texts, and "0" is not empty. An empty
// `itemIds`, by contrast, would leave its field out.
QCoro::Task<Json> TidalContentDioService::addPlaylistItems(
    QString itemIds, QString uuid, QString token, int toIndex)
{
    RequestOptions options
        = apiGet(u"/v1/playlists/"_s + encodedPathSegment(uuid) + u"/items"_s, token, Json());
    options.method = u"POST"_s;
    options.headers.set(u"If-None-Match"_s, u"*"_s);
    options.headers.set(u"Content-Type"_s, ORVIA_UNIT::FormType);
    options.data = formBody({{u"itemIds"_s, itemIds}, {u"toIndex"_s, QString::number(toIndex)},
        {u"failOnNotFound"_s, u"false"_s}});
    co_return co_await sendForMap(std::move(options));
}

QCoro::Task<> TidalContentDioService::deletePlaylistItems(
    QString positions, QString uuid, QString token)
{
    // The positions form a single path segment, so "0,2,5" addresses three entries in one request.
    // They are places in the list, not item ids, and therefore hold only for the list's order at
    // that time.
    RequestOptions options = apiGet(u"/v1/playlists/"_s + encodedPathSegment(uuid) + u"/items/"_s
            + encodedPathSegment(positions, ","),
        token, Json());
    options.method = u"DELETE"_s;
    options.headers.set(u"If-None-Match"_s, u"*"_s);
    co_await send(std::move(options));
}

QCoro::Task<> TidalContentDioService::deletePlaylist(QString uuid, QString cc, QString token)
{
    RequestOptions options
        = apiGet(u"/v1/playlists/"_s + encodedPathSegment(uuid), token, countryQuery(cc));
    options.method = u"DELETE"_s;
    options.headers.set(u"If-None-Match"_s, u"*"_s);
    // Repeating a delete is harmless because a 404 ends normally. Any other failure is rethrown as
    // the same exception, with its response intact.
    try {
        co_await send(std::move(options));
    } catch (const HttpFailure &failure) {
        if (!ORVIA_UNIT::isNotFound(failure))
            throw;
    }
}

// Open API.

QCoro::Task<Json> TidalContentDioService::openApiGet(QString url, QString token)
{
    // The check must stay ahead of the request: a refused address throws before the token is put
    // in a header. It also has to precede the move, which empties `url`.
    requireTidalUrl(url);
    RequestOptions options = RequestOptions::get(std::move(url));
    options.headers = HttpHeaders{
        {u"Authorization"_s, u"Bearer "_s + token}, {u"Accept"_s, u"application/vnd.api+json"_s}};
    co_return co_await sendForMap(std::move(options));
}

QCoro::Task<Json> TidalContentDioService::artworksByIds(QString cc, QString ids, QString token)
{
    co_return co_await openApiGet(bases().openApiBase() + u"/artworks?filter[id]="_s
            + ORVIA_UNIT::openApiValue(ids) + u"&countryCode="_s + ORVIA_UNIT::openApiValue(cc),
        token);
}

QCoro::Task<Json> TidalContentDioService::playlistsByIds(QString cc, QString ids, QString token)
{
    co_return co_await openApiGet(bases().openApiBase() + u"/playlists?filter[id]="_s
            + ORVIA_UNIT::openApiValue(ids) + u"&countryCode="_s + ORVIA_UNIT::openApiValue(cc),
        token);
}

QCoro::Task<Json> TidalContentDioService::playlistCoverArtRelationship(
    QString cc, QString id, QString token)
{
    // The id is a path segment here, not a filter value, so it takes the path encoding and exactly
    // one playlist is asked for.
    co_return co_await openApiGet(bases().openApiBase() + u"/playlists/"_s + encodedPathSegment(id)
            + u"/relationships/coverArt?countryCode="_s + ORVIA_UNIT::openApiValue(cc),
        token);
}

QCoro::Task<Json> TidalContentDioService::searchPlaylistIds(
    QString cc, std::optional<QString> nextLink, QString query, QString token)
{
    // The query sits inside the path, so its slashes must be encoded: "AC/DC" becomes "AC%2FDC"
    // and stays one segment.
    const QString first = bases().openApiBase() + u"/searchResults/"_s
        + ORVIA_UNIT::uriComponent(query) + u"/relationships/playlists?countryCode="_s
        + ORVIA_UNIT::openApiValue(cc);
    // When a next link is given, it replaces the first address entirely, and `query` and `cc` no
    // longer matter. The link comes from an answer, so it relies on the host check in openApiGet.
    co_return co_await openApiGet(resolveTidalV2Url(nextLink, first), token);
}

} // namespace orvia
