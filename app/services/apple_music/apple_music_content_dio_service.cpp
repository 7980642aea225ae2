/*
 * Builds Apple Music requests and hands back the JSON of their replies. A read runs from a public
 * method, which fills path and query, through request, which adds the base, tokens and flag, to
 * fetchMap, which sends and reads the reply. Two of the edits end in sendEdit instead, which
 * brings its own status test and leaves the body unparsed. The two token providers are the state
 * this class adds to its base; they are asked again for each request that was given no token.
 * Later pages pass normalisedNextPath and two checks before they join the same route.
 */
#include "services/apple_music/apple_music_content_dio_service.h"

#include "core/logging.h"
#include "services/http/http_exceptions.h"
#include "services/web_service_paths.h"

#include <QUrl>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The three limits are upper bounds applied with std::min, so a smaller limit goes out unchanged.
// Methods that use none of them send the caller's limit as it is.
constexpr int MaxViewLimit = 100;
constexpr int MaxSearchLimit = 25;
constexpr int MaxCuratorLimit = 10;
// The type matches the index and size type of QStringList, so the loop in playlistsByIds compares
// and steps without conversions.
constexpr qsizetype PlaylistChunk = 25;

// The slash is added here, so calls are chained without separators: segment("albums") +
// segment("12") gives "/albums/12". A slash inside the text must not start a new segment, hence
// the encoding.
QString segment(const QString &text)
{
    return u'/' + encodedPathSegment(text);
}

QString catalog(const QString &storefront)
{
    return u"/catalog"_s + segment(storefront);
}

// Has the shape of a page without items, so a caller that reads "data" needs no special case for a
// 404.
Json emptyData()
{
    Json body = Json::object();
    body["data"] = Json::array();
    return body;
}

// Also handed to sendEdit as a function pointer, so it must keep the int to bool signature. Both
// ends count: 200 and 299 pass, 300 does not.
bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

bool startsWithWebScheme(const QString &text)
{
    return text.startsWith(u"http://"_s, Qt::CaseInsensitive)
        || text.startsWith(u"https://"_s, Qt::CaseInsensitive);
}

// A query written into the URL as it came: printable ASCII without a fragment.
bool isPlainQuery(QStringView query)
{
    // The bounds leave out the space (0x20), control characters, DEL (0x7f) and everything beyond
    // ASCII. "offset=25&l=ko" passes, "l=한" does not, and an empty query passes because there is
    // nothing to refuse.
    return std::all_of(query.begin(), query.end(),
        [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7f && c != u'#'; });
}

} // namespace ORVIA_UNIT
} // namespace

using ORVIA_UNIT::catalog;
using ORVIA_UNIT::segment;

// Each token is settled on its own: the argument first, then the provider, then no header at all.
// An absent user token and an empty one lead to the same result.
HttpHeaders AppleMusicContentDioService::tokenHeaders(
    const QString &developerToken, const std::optional<QString> &userToken) const
{
    QString developer = developerToken;
    // The provider is tested before the call, since calling an empty std::function throws
    // std::bad_function_call. A provider that answers nullopt leaves the text empty, and the
    // header is then left out.
    if (developer.isEmpty() && m_devTokenProvider)
        developer = m_devTokenProvider().value_or(QString());
    QString user = userToken.value_or(QString());
    if (user.isEmpty() && m_userTokenProvider)
        user = m_userTokenProvider().value_or(QString());
    HttpHeaders headers;
    if (!developer.isEmpty())
        headers.set(u"Authorization"_s, u"Bearer "_s + developer);
    if (!user.isEmpty())
        headers.set(u"Music-User-Token"_s, user);
    return headers;
}

// Common start of the requests in this class. A null query is passed by calls without parameters,
// and by those whose path already carries its query, such as getByNextPath and libraryAdd.
RequestOptions AppleMusicContentDioService::request(QString method, QString path, Json query,
    const QString &developerToken, const std::optional<QString> &userToken) const
{
    RequestOptions options = RequestOptions::get(bases().api + path);
    options.method = std::move(method);
    options.queryParameters = std::move(query);
    // This replaces the whole header set, so a header such as "Content-Type" has to be set on the
    // returned options, not before this step.
    options.headers = tokenHeaders(developerToken, userToken);
    options.extra.set(u"skipOrviaAuth"_s, true);
    return options;
}

// Without notFound the status rule of the options stays as it came, and a 404 is treated like
// other refused statuses.
QCoro::Task<Json> AppleMusicContentDioService::fetchMap(
    RequestOptions options, std::optional<Json> notFound)
{
    if (notFound) {
        // A 404 has to be accepted here to come back as an answer; otherwise it would surface as a
        // failure and the fallback below would not be reached. A 500 is still refused.
        options.validateStatus
            = [](int status) { return ORVIA_UNIT::isSuccess(status) || status == 404; };
    }
    const HttpResponse answer = co_await send(std::move(options));
    // The body of the 404 is not read, as an error body would otherwise be taken for the requested
    // map.
    if (notFound && answer.statusCode == 404)
        co_return std::move(*notFound);
    co_return mapReply(answer);
}

// With storefront "kr", type "albums", id "12" and view "other-versions" the path is
// "/catalog/kr/albums/12/view/other-versions". The type is encoded like the id, so it stays one
// segment too.
QCoro::Task<Json> AppleMusicContentDioService::catalogView(QString type, QString id, QString view,
    QString developerToken, int limit, int offset, QString storefront, QString userToken)
{
    Json query = Json::object();
    query["offset"] = offset;
    // A limit of 250 is sent as 100, a limit of 40 stays 40. Nothing tells the caller that the
    // page was cut, so paging has to go by what the reply holds.
    query["limit"] = std::min(limit, ORVIA_UNIT::MaxViewLimit);
    co_return co_await fetchMap(
        request(u"GET"_s,
            catalog(storefront) + segment(type) + segment(id) + u"/view"_s + segment(view),
            std::move(query), developerToken, userToken),
        ORVIA_UNIT::emptyData());
}

// Same request as catalogView with the type fixed to "artists"; a change to the limit or the 404
// answer of one probably belongs in both.
QCoro::Task<Json> AppleMusicContentDioService::artistView(QString id, QString view,
    QString developerToken, int limit, int offset, QString storefront, QString userToken)
{
    Json query = Json::object();
    query["offset"] = offset;
    query["limit"] = std::min(limit, ORVIA_UNIT::MaxViewLimit);
    co_return co_await fetchMap(
        request(u"GET"_s,
            catalog(storefront) + u"/artists"_s + segment(id) + u"/view"_s + segment(view),
            std::move(query), developerToken, userToken),
        ORVIA_UNIT::emptyData());
}

QCoro::Task<Json> AppleMusicContentDioService::albumDetail(
    QString id, QString developerToken, QString storefront, QString include, QString views)
{
    Json query = Json::object();
    // "include" is sent even when empty, unlike "views" below. The nullopt further down leaves the
    // user token to the provider.
    query["include"] = toStd(include);
    if (!views.isEmpty())
        query["views"] = toStd(views);
    co_return co_await fetchMap(request(u"GET"_s, catalog(storefront) + u"/albums"_s + segment(id),
                                    std::move(query), developerToken, std::nullopt),
        Json::object());
}

QCoro::Task<Json> AppleMusicContentDioService::artistDetail(
    QString id, QString developerToken, QString storefront, QString views)
{
    Json query = Json::object();
    query["views"] = toStd(views);
    co_return co_await fetchMap(request(u"GET"_s, catalog(storefront) + u"/artists"_s + segment(id),
                                    std::move(query), developerToken, std::nullopt),
        Json::object());
}

// No fallback is given here, so a 404 reaches the caller as a failure, unlike in albumDetail and
// artistDetail.
QCoro::Task<Json> AppleMusicContentDioService::playlistDetail(
    QString id, QString developerToken, QString storefront, QString views)
{
    Json query = Json::object();
    query["views"] = toStd(views);
    co_return co_await fetchMap(
        request(u"GET"_s, catalog(storefront) + u"/playlists"_s + segment(id), std::move(query),
            developerToken, std::nullopt));
}

QCoro::Task<Json> AppleMusicContentDioService::albumTracks(
    QString id, QString developerToken, int limit, QString storefront)
{
    Json query = Json::object();
    // The offset is fixed at the start because later pages are reached by the "next" path of the
    // reply, not by counting.
    query["offset"] = 0;
    query["limit"] = limit;
    co_return co_await fetchMap(
        request(u"GET"_s, catalog(storefront) + u"/albums"_s + segment(id) + u"/tracks"_s,
            std::move(query), developerToken, std::nullopt));
}

QCoro::Task<Json> AppleMusicContentDioService::playlistTracks(
    QString id, QString developerToken, int limit, QString storefront, QString userToken)
{
    Json query = Json::object();
    query["offset"] = 0;
    query["limit"] = limit;
    co_return co_await fetchMap(
        request(u"GET"_s, catalog(storefront) + u"/playlists"_s + segment(id) + u"/tracks"_s,
            std::move(query), developerToken, userToken));
}

// Several result types share one request through the types text, and the capped limit is sent once
// for them: 50 becomes 25.
QCoro::Task<Json> AppleMusicContentDioService::search(
    QString term, QString developerToken, int limit, QString storefront, QString types, int offset)
{
    Json query = Json::object();
    query["term"] = toStd(term);
    query["types"] = toStd(types);
    query["offset"] = offset;
    query["limit"] = std::min(limit, ORVIA_UNIT::MaxSearchLimit);
    co_return co_await fetchMap(request(u"GET"_s, catalog(storefront) + u"/search"_s,
        std::move(query), developerToken, std::nullopt));
}

QCoro::Task<Json> AppleMusicContentDioService::charts(QString developerToken, QString genreId,
    int limit, QString storefront, QString types, int offset)
{
    Json query = Json::object();
    query["types"] = toStd(types);
    // An empty genre would still appear as a parameter, so it is left out to ask for charts
    // without a genre filter.
    if (!genreId.isEmpty())
        query["genre"] = toStd(genreId);
    query["limit"] = limit;
    query["offset"] = offset;
    co_return co_await fetchMap(request(u"GET"_s, catalog(storefront) + u"/charts"_s,
        std::move(query), developerToken, std::nullopt));
}

QCoro::Task<Json> AppleMusicContentDioService::curatorPlaylists(QString id, QString developerToken,
    int limit, int offset, QString storefront, QString userToken)
{
    Json query = Json::object();
    query["offset"] = offset;
    query["limit"] = std::min(limit, ORVIA_UNIT::MaxCuratorLimit);
    co_return co_await fetchMap(request(u"GET"_s,
        catalog(storefront) + u"/apple-curators"_s + segment(id) + u"/playlists"_s,
        std::move(query), developerToken, userToken));
}

// Asks for a single page of up to 100 genres; a caller that needs more has to follow the page's
// "next" itself.
QCoro::Task<Json> AppleMusicContentDioService::genreList(QString developerToken, QString storefront)
{
    Json query = Json::object();
    query["limit"] = 100;
    co_return co_await fetchMap(request(u"GET"_s, catalog(storefront) + u"/genres"_s,
        std::move(query), developerToken, std::nullopt));
}

// The kind enters the path unencoded, so it must be a fixed word such as "songs" and not outside
// text. The ids travel in one comma-joined parameter: "1" and "2" become "1,2".
QCoro::Task<Json> AppleMusicContentDioService::catalogIds(
    QString kind, QStringList ids, QString developerToken, QString storefront)
{
    Json query = Json::object();
    query["ids"] = toStd(ids.join(u','));
    co_return co_await fetchMap(request(u"GET"_s, catalog(storefront) + u'/' + kind,
        std::move(query), developerToken, std::nullopt));
}

QCoro::Task<Json> AppleMusicContentDioService::catalogSongs(
    QStringList ids, QString developerToken, QString storefront)
{
    // Without this the request would go out with an empty "ids" parameter.
    if (ids.isEmpty())
        co_return Json::object();
    co_return co_await catalogIds(u"songs"_s, std::move(ids), developerToken, storefront);
}

QCoro::Task<Json> AppleMusicContentDioService::artistsByIds(
    QStringList ids, QString developerToken, QString storefront)
{
    if (ids.isEmpty())
        co_return Json::object();
    co_return co_await catalogIds(u"artists"_s, std::move(ids), developerToken, storefront);
}

QCoro::Task<Json> AppleMusicContentDioService::playlistsByIds(
    QStringList ids, QString developerToken, QString storefront)
{
    Json playlists = Json::array();
    // For 60 ids the chunks start at 0, 25 and 50 and hold 25, 25 and 10, because mid() stops at
    // the end of the list. An empty list sends nothing and gives an empty array.
    for (qsizetype from = 0; from < ids.size(); from += ORVIA_UNIT::PlaylistChunk) {
        const QStringList chunk = ids.mid(from, ORVIA_UNIT::PlaylistChunk);
        std::optional<QString> failure;
        Json body;
        // An exception inside the coroutine is kept in its task and rethrown by co_await, so it is
        // the await that has to stand in the try block.
        auto reading = catalogIds(u"playlists"_s, chunk, developerToken, storefront);
        try {
            body = co_await std::move(reading);
        } catch (const std::exception &error) {
            failure = Logging::describe(error);
        }
        // The failure is handled outside the catch block, and the loop moves on, so playlists
        // gathered from earlier chunks are kept.
        if (failure) {
            Logging::w(u"apple music playlists by id: a chunk failed"_s, failure);
            continue;
        }
        const Json *data = member(body, "data");
        // A reply without "data" is read as null, so that chunk adds nothing and is not logged as
        // a failure.
        for (Json &playlist : mapElements(data ? *data : Json()))
            playlists.push_back(std::move(playlist));
    }
    co_return playlists;
}

QCoro::Task<Json> AppleMusicContentDioService::songsByIsrc(
    QString isrc, QString developerToken, QString storefront, QString userToken)
{
    Json query = Json::object();
    // The brackets are part of the parameter name; the key is one flat text, not a nested object.
    query["filter[isrc]"] = toStd(isrc);
    co_return co_await fetchMap(request(
        u"GET"_s, catalog(storefront) + u"/songs"_s, std::move(query), developerToken, userToken));
}

QCoro::Task<Json> AppleMusicContentDioService::recommendations(
    QString developerToken, QString userToken)
{
    co_return co_await fetchMap(
        request(u"GET"_s, u"/me/recommendations"_s, Json(), developerToken, userToken));
}

QCoro::Task<Json> AppleMusicContentDioService::libraryList(
    QString collection, QString developerToken, int limit, QString userToken, int offset)
{
    Json query = Json::object();
    query["offset"] = offset;
    query["limit"] = limit;
    // The collection is one segment, so "songs" gives "/me/library/songs", while a text with a
    // slash cannot reach a deeper path.
    co_return co_await fetchMap(request(u"GET"_s, u"/me/library"_s + segment(collection),
        std::move(query), developerToken, userToken));
}

QCoro::Task<Json> AppleMusicContentDioService::libraryRecentlyAdded(
    QString developerToken, QString userToken, int limit, int offset)
{
    Json query = Json::object();
    query["offset"] = offset;
    query["limit"] = limit;
    co_return co_await fetchMap(request(
        u"GET"_s, u"/me/library/recently-added"_s, std::move(query), developerToken, userToken));
}

QCoro::Task<Json> AppleMusicContentDioService::libraryArtistDetail(
    QString id, QString developerToken, QString userToken)
{
    Json query = Json::object();
    query["include"] = "catalog";
    co_return co_await fetchMap(request(u"GET"_s, u"/me/library/artists"_s + segment(id),
                                    std::move(query), developerToken, userToken),
        Json::object());
}

QCoro::Task<Json> AppleMusicContentDioService::libraryArtistAlbums(
    QString id, QString developerToken, int limit, QString userToken, QString include, int offset)
{
    Json query = Json::object();
    query["offset"] = offset;
    query["limit"] = limit;
    if (!include.isEmpty())
        query["include"] = toStd(include);
    co_return co_await fetchMap(
        request(u"GET"_s, u"/me/library/artists"_s + segment(id) + u"/albums"_s, std::move(query),
            developerToken, userToken),
        Json::object());
}

// The path is fixed to library artists, so the id has to be that of an artist in the library,
// whatever the method name suggests.
QCoro::Task<Json> AppleMusicContentDioService::libraryResourceCatalog(
    QString id, QString developerToken, QString userToken)
{
    co_return co_await fetchMap(
        request(u"GET"_s, u"/me/library/artists"_s + segment(id) + u"/catalog"_s, Json(),
            developerToken, userToken),
        Json::object());
}

QCoro::Task<Json> AppleMusicContentDioService::libraryAlbumDetail(
    QString id, QString developerToken, QString userToken)
{
    Json query = Json::object();
    query["include"] = "tracks,artists";
    co_return co_await fetchMap(request(u"GET"_s, u"/me/library/albums"_s + segment(id),
                                    std::move(query), developerToken, userToken),
        Json::object());
}

QCoro::Task<Json> AppleMusicContentDioService::libraryAlbumTracks(
    QString id, QString developerToken, int limit, QString userToken)
{
    Json query = Json::object();
    query["offset"] = 0;
    query["limit"] = limit;
    co_return co_await fetchMap(
        request(u"GET"_s, u"/me/library/albums"_s + segment(id) + u"/tracks"_s, std::move(query),
            developerToken, userToken));
}

QCoro::Task<Json> AppleMusicContentDioService::libraryPlaylistTracks(
    QString id, QString developerToken, int limit, QString userToken)
{
    Json query = Json::object();
    query["offset"] = 0;
    query["limit"] = limit;
    co_return co_await fetchMap(
        request(u"GET"_s, u"/me/library/playlists"_s + segment(id) + u"/tracks"_s, std::move(query),
            developerToken, userToken));
}

// Relative text and absolute URLs take separate branches, but both end without the version prefix,
// because the API base already ends in "/v1" and would otherwise repeat it.
QString AppleMusicContentDioService::normalisedNextPath(const QString &nextPath)
{
    const QString text = nextPath.trimmed();
    if (text.isEmpty())
        return text;
    if (!ORVIA_UNIT::startsWithWebScheme(text)) {
        QString path = text;
        // Three characters go from "/v1/charts" and two from "v1/charts", so both become "/charts"
        // with the slash kept. The slash in the test protects a path such as "/v10/x" from being
        // cut.
        if (path.startsWith(u"/v1/"_s))
            path.remove(0, 3);
        else if (path.startsWith(u"v1/"_s))
            path.remove(0, 2);
        if (!path.startsWith(u'/'))
            path.prepend(u'/');
        return path;
    }
    const QUrl url(text);
    // Only path and query are taken, which drops the host and any fragment. Encoded reading keeps
    // a space as "%20", which the later query check accepts.
    QString path = url.path(QUrl::FullyEncoded);
    // A path "/v1/charts" with the query "offset=20" becomes "/charts?offset=20". A bare "/v1"
    // becomes empty, since no slash follows it to keep.
    if (path.startsWith(u"/v1/"_s))
        path.remove(0, 3);
    else if (path == u"/v1"_s)
        path.clear();
    if (url.hasQuery())
        path += u'?' + url.query(QUrl::FullyEncoded);
    return path;
}

QCoro::Task<Json> AppleMusicContentDioService::getByNextPath(
    QString nextPath, QString developerToken, QString userToken)
{
    const QString normalised = normalisedNextPath(nextPath);
    // The path must stay where the reply put it; the query is passed on as the API wrote it.
    const qsizetype queryAt = normalised.indexOf(u'?');
    // The first question mark splits the text; later ones belong to the query. Without one the
    // query view is empty.
    const QString path = queryAt < 0 ? normalised : normalised.left(queryAt);
    const QStringView query
        = queryAt < 0 ? QStringView() : QStringView(normalised).mid(queryAt + 1);
    // Both checks come before the request is built, so a refused path is never sent. As this is a
    // coroutine, the exception reaches the caller when the task is awaited.
    if (!isSafeRelativePath(path) || !ORVIA_UNIT::isPlainQuery(query))
        throw UnsafeServicePathError(normalised);
    // The whole text, query included, goes in as the path with null parameters, so the query is
    // not taken apart and put together again.
    co_return co_await fetchMap(request(u"GET"_s, normalised, Json(), developerToken, userToken));
}

// Changes options that request has already filled: the content type joins the token headers, and
// the status test replaces the one in place.
QCoro::Task<HttpResponse> AppleMusicContentDioService::sendEdit(
    RequestOptions options, std::function<bool(int)> accepted)
{
    options.responseType = ResponseType::Plain;
    options.headers.set(u"Content-Type"_s, u"application/json"_s);
    options.validateStatus = std::move(accepted);
    co_return co_await send(std::move(options));
}

QCoro::Task<Json> AppleMusicContentDioService::createLibraryPlaylist(
    QString description, QString developerToken, QString name, QString userToken)
{
    Json attributes = Json::object();
    attributes["name"] = toStd(name);
    // A description of blanks alone leaves the key out, and other text is sent trimmed. The name
    // is sent exactly as given.
    if (const QString trimmed = description.trimmed(); !trimmed.isEmpty())
        attributes["description"] = toStd(trimmed);
    Json body = Json::object();
    body["attributes"] = std::move(attributes);
    body["favCnt"] = 0;
    RequestOptions options
        = request(u"POST"_s, u"/me/library/playlists"_s, Json(), developerToken, userToken);
    options.data = std::move(body);
    options.headers.set(u"Content-Type"_s, u"application/json"_s);
    // Goes through fetchMap and not sendEdit because the caller needs the created playlist as a
    // map; that is why the content type is set here.
    co_return co_await fetchMap(std::move(options));
}

QCoro::Task<> AppleMusicContentDioService::addLibraryPlaylistTracks(
    QString id, QString developerToken, Json tracks, QString userToken)
{
    // A value that is not an array ends here as well, quietly, so the caller cannot tell it from a
    // finished edit.
    if (!tracks.is_array() || tracks.empty())
        co_return;
    Json body = Json::object();
    body["data"] = std::move(tracks);
    RequestOptions options = request(u"POST"_s,
        u"/me/library/playlists"_s + segment(id) + u"/tracks"_s, Json(), developerToken, userToken);
    options.data = std::move(body);
    co_await sendEdit(std::move(options), &ORVIA_UNIT::isSuccess);
}

QCoro::Task<> AppleMusicContentDioService::libraryAdd(
    QString type, QString id, QString developerToken, QString userToken)
{
    const QString trimmed = id.trimmed();
    // The lower-case copy serves only the prefix tests; the id is sent in its own case. " L.abc "
    // is trimmed and lowered to "l.abc" and sends nothing.
    const QString lower = trimmed.toLower();
    // Ids of the member's own library cannot be added again.
    if (trimmed.isEmpty() || lower.startsWith(u"l."_s) || lower.startsWith(u"p."_s)
        || lower.startsWith(u"i."_s))
        co_return;
    // Type "songs" and id "12" give "/me/library?ids[songs]=12". Only the two values are encoded,
    // so the brackets stay literal.
    const QString path = u"/me/library?ids["_s + QString::fromLatin1(QUrl::toPercentEncoding(type))
        + u"]="_s + QString::fromLatin1(QUrl::toPercentEncoding(trimmed));
    RequestOptions options = request(u"POST"_s, path, Json(), developerToken, userToken);
    // Accepting 400 and 409 lets them return as answers, so the status can be looked at below;
    // other statuses outside 200-299 still fail.
    const auto accepted = [](int status) {
        return ORVIA_UNIT::isSuccess(status) || status == 400 || status == 409;
    };
    QCoro::Task<HttpResponse> sending = sendEdit(std::move(options), accepted);
    const HttpResponse answer = co_await std::move(sending);
    // The API answers 409 for an item already in the library; it has been seen to answer 400
    // for the same case, which therefore counts as done too, but a 400 can also mean a
    // request it refused, so it is left in the log.
    if (answer.statusCode == 400)
        Logging::w(u"apple music library add answered 400 for "_s + type
            + u"; counted as already in the library"_s);
}

} // namespace orvia
