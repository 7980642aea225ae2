#include "services/tidal/tidal_content_dio_service.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "services/http/orvia_dio_request_header.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {
bool isNotFound(const HttpFailure &failure)
{
    return failure.response() && failure.response()->statusCode == 404;
}

// "locale" and "deviceType" = "BROWSER", after what `query` holds.
void addBrowserQuery(Json &query, const OrviaDioRequestHeader &header)
{
    query["locale"] = header.tidalLocale();
    query["deviceType"] = "BROWSER";
}

} // namespace ORVIA_UNIT
} // namespace

// Reply rules.

QList<Json> TidalContentDioService::extractItems(const Json &body)
{
    const Json *list = nullptr;
    if (body.is_array()) {
        list = &body;
    } else if (body.is_object()) {
        if (const Json *items = member(body, "items"); items && items->is_array())
            list = items;
        for (const char *parent : {"tracks", "albums", "playlists", "videos", "artists"}) {
            if (list)
                break;
            const Json *holder = member(body, parent);
            if (holder && holder->is_object()) {
                if (const Json *items = member(*holder, "items"); items && items->is_array())
                    list = items;
            }
        }
    }
    QList<Json> records;
    if (!list)
        return records;
    for (const Json &entry : *list) {
        if (entry.is_object())
            records.append(entry);
    }
    return records;
}

std::optional<qint64> TidalContentDioService::totalCount(const Json &body)
{
    const Json *total = member(body, "totalNumberOfItems");
    if (!total)
        return std::nullopt;
    if (total->is_number_integer())
        return clampedInteger(*total);
    if (!total->is_string())
        return std::nullopt;
    static const QRegularExpression decimal(u"^[+-]?\\d+$"_s);
    const QString text = fromStd(total->get<std::string>()).trimmed();
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<QString> TidalContentDioService::itemKey(const Json &item)
{
    const Json *holder = &item;
    if (const Json *wrapped = member(item, "item"); wrapped && wrapped->is_object())
        holder = wrapped;
    else if (const Json *data = member(item, "data"); data && data->is_object())
        holder = data;
    const Json *key = firstPresentMember(*holder, {"id", "uuid"});
    if (!key)
        return std::nullopt;
    return lenientTextForm(*key);
}

QString TidalContentDioService::tidalPlaylistId(const Json &reply)
{
    QList<const Json *> candidates{member(reply, "uuid"), member(reply, "id")};
    if (const Json *data = member(reply, "data"); data && data->is_object()) {
        candidates.append(member(*data, "uuid"));
        candidates.append(member(*data, "id"));
    }
    for (const Json *candidate : candidates) {
        const QString text = candidate ? lenientTextForm(*candidate).trimmed() : QString();
        if (!text.isEmpty() && text != u"null"_s)
            return text;
    }
    return {};
}

QString TidalContentDioService::resolveTidalV2Url(
    const std::optional<QString> &link, const QString &fallback) const
{
    if (!link || link->isEmpty())
        return fallback;
    if (link->startsWith(u"http://"_s) || link->startsWith(u"https://"_s))
        return *link;
    const QString base = bases().openApiBase();
    if (!link->startsWith(u'/'))
        return base + u'/' + *link;
    const QUrl parsed(base);
    QString origin = parsed.scheme() + u"://"_s + parsed.host();
    if (parsed.port() != -1)
        origin += u':' + QString::number(parsed.port());
    return origin + *link;
}

// Sending.

HttpHeaders TidalContentDioService::standardHeaders(const QString &token)
{
    return HttpHeaders{
        {u"Authorization"_s, u"Bearer "_s + token}, {u"Accept"_s, u"application/json"_s}};
}

Json TidalContentDioService::countryQuery(const QString &cc)
{
    Json query = Json::object();
    query["countryCode"] = cc;
    return query;
}

RequestOptions TidalContentDioService::apiGet(
    const QString &path, const QString &token, Json query) const
{
    RequestOptions options = RequestOptions::get(bases().api + path);
    options.headers = standardHeaders(token);
    options.queryParameters = std::move(query);
    return options;
}

QCoro::Task<Json> TidalContentDioService::sendForBody(RequestOptions options)
{
    const HttpResponse answer = co_await send(std::move(options));
    co_return jsonBody(answer);
}

QCoro::Task<Json> TidalContentDioService::sendForMap(RequestOptions options)
{
    const Json body = co_await sendForBody(std::move(options));
    co_return mapReply(body);
}

QCoro::Task<Json> TidalContentDioService::sendAllowingNotFound(RequestOptions options)
{
    options.validateStatus
        = [](int status) { return (status >= 200 && status <= 299) || status == 404; };
    const HttpResponse answer = co_await send(std::move(options));
    if (answer.statusCode == 404)
        co_return Json();
    co_return jsonBody(answer);
}

Json TidalContentDioService::itemsQuery(
    const QString &kind, const QString &cc, int limit, int offset, const QString &orderDirection)
{
    Json query = countryQuery(cc);
    query["order"] = "INDEX";
    query["offset"] = offset;
    query["limit"] = qMin(limit, PageLimit);
    if (!orderDirection.isEmpty())
        query["orderDirection"] = orderDirection;
    if (kind == u"mixes"_s)
        query["sort"] = "sort";
    return query;
}

// Catalogue.

QCoro::Task<Json> TidalContentDioService::track(QString id, QString cc, QString token)
{
    co_return co_await sendForMap(
        apiGet(u"/v1/tracks/"_s + encodedPathSegment(id), token, countryQuery(cc)));
}

QCoro::Task<Json> TidalContentDioService::video(QString id, QString cc, QString token)
{
    co_return co_await sendForMap(
        apiGet(u"/v1/videos/"_s + encodedPathSegment(id), token, countryQuery(cc)));
}

QCoro::Task<Json> TidalContentDioService::album(QString id, QString cc, QString token)
{
    co_return co_await sendForMap(
        apiGet(u"/v1/albums/"_s + encodedPathSegment(id), token, countryQuery(cc)));
}

QCoro::Task<QList<Json>> TidalContentDioService::albumTracks(QString id, QString cc, QString token)
{
    const Json body = co_await sendForBody(
        apiGet(u"/v1/albums/"_s + encodedPathSegment(id) + u"/tracks"_s, token, countryQuery(cc)));
    co_return extractItems(body);
}

QCoro::Task<QList<Json>> TidalContentDioService::albumCredits(QString id, QString cc, QString token)
{
    Json query = countryQuery(cc);
    query["includeImageLinks"] = true;
    const Json body = co_await sendAllowingNotFound(
        apiGet(u"/v1/albums/"_s + encodedPathSegment(id) + u"/credits"_s, token, std::move(query)));
    co_return extractItems(body);
}

QCoro::Task<Json> TidalContentDioService::albumReview(QString id, QString cc, QString token)
{
    Json query = countryQuery(cc);
    query["includeImageLinks"] = true;
    const Json body = co_await sendAllowingNotFound(
        apiGet(u"/v1/albums/"_s + encodedPathSegment(id) + u"/review"_s, token, std::move(query)));
    co_return mapReply(body);
}

QCoro::Task<Json> TidalContentDioService::artistInfo(QString id, QString cc, QString token)
{
    const Json body = co_await sendAllowingNotFound(
        apiGet(u"/v1/artists/"_s + encodedPathSegment(id), token, countryQuery(cc)));
    co_return mapReply(body);
}

QCoro::Task<Json> TidalContentDioService::artistBio(QString id, QString cc, QString token)
{
    Json query = countryQuery(cc);
    query["includeImageLinks"] = true;
    const Json body = co_await sendAllowingNotFound(
        apiGet(u"/v1/artists/"_s + encodedPathSegment(id) + u"/bio"_s, token, std::move(query)));
    co_return mapReply(body);
}

QCoro::Task<QList<Json>> TidalContentDioService::artistTopTracks(
    QString id, QString cc, QString token, int offset)
{
    Json query = countryQuery(cc);
    query["offset"] = offset;
    query["limit"] = 50;
    const Json body = co_await sendForBody(apiGet(
        u"/v1/artists/"_s + encodedPathSegment(id) + u"/toptracks"_s, token, std::move(query)));
    co_return extractItems(body);
}

QCoro::Task<QList<Json>> TidalContentDioService::artistAlbums(
    QString id, QString cc, int limit, QString token, QString filter)
{
    Json query = countryQuery(cc);
    query["filter"] = filter;
    query["offset"] = 0;
    query["limit"] = limit;
    const Json body = co_await sendForBody(
        apiGet(u"/v1/artists/"_s + encodedPathSegment(id) + u"/albums"_s, token, std::move(query)));
    co_return extractItems(body);
}

QCoro::Task<QList<Json>> TidalContentDioService::artistVideos(QString id, QString cc, QString token)
{
    Json query = countryQuery(cc);
    query["offset"] = 0;
    query["limit"] = 20;
    const Json body = co_await sendAllowingNotFound(
        apiGet(u"/v1/artists/"_s + encodedPathSegment(id) + u"/videos"_s, token, std::move(query)));
    co_return extractItems(body);
}

QCoro::Task<QList<Json>> TidalContentDioService::artistSimilar(
    QString id, QString cc, QString token)
{
    Json query = countryQuery(cc);
    query["offset"] = 0;
    query["limit"] = 20;
    query["filter"] = "similar";
    const Json body = co_await sendAllowingNotFound(apiGet(
        u"/v1/artists/"_s + encodedPathSegment(id) + u"/similar"_s, token, std::move(query)));
    co_return extractItems(body);
}

QCoro::Task<QList<Json>> TidalContentDioService::artistRadio(QString id, QString cc, QString token)
{
    Json query = countryQuery(cc);
    query["limit"] = 100;
    const Json body = co_await sendForBody(
        apiGet(u"/v1/artists/"_s + encodedPathSegment(id) + u"/radio"_s, token, std::move(query)));
    co_return extractItems(body);
}

QCoro::Task<QList<Json>> TidalContentDioService::trackRadio(QString id, QString cc, QString token)
{
    Json query = countryQuery(cc);
    query["limit"] = 50;
    const Json body = co_await sendForBody(
        apiGet(u"/v1/tracks/"_s + encodedPathSegment(id) + u"/radio"_s, token, std::move(query)));
    co_return extractItems(body);
}

QCoro::Task<QList<Json>> TidalContentDioService::trackRecommendations(
    QString id, QString cc, QString token)
{
    const Json body = co_await sendAllowingNotFound(
        apiGet(u"/v1/tracks/"_s + encodedPathSegment(id) + u"/recommendations"_s, token,
            countryQuery(cc)));
    co_return extractItems(body);
}

QCoro::Task<QList<Json>> TidalContentDioService::trackContributors(
    QString id, QString cc, QString token)
{
    Json query = countryQuery(cc);
    query["limit"] = 50;
    const Json body = co_await sendAllowingNotFound(apiGet(
        u"/v1/tracks/"_s + encodedPathSegment(id) + u"/contributors"_s, token, std::move(query)));
    co_return extractItems(body);
}

QCoro::Task<Json> TidalContentDioService::tracksByIsrc(QString cc, QString isrc, QString token)
{
    Json query = countryQuery(cc);
    query["isrc"] = isrc;
    query["limit"] = 10;
    co_return co_await sendForMap(apiGet(u"/v1/tracks/"_s, token, std::move(query)));
}

QCoro::Task<Json> TidalContentDioService::mix(QString id, QString cc, QString token)
{
    Json query = countryQuery(cc);
    ORVIA_UNIT::addBrowserQuery(query, requestHeader());
    const Json body = co_await sendAllowingNotFound(
        apiGet(u"/v1/mixes/"_s + encodedPathSegment(id), token, std::move(query)));
    co_return mapReply(body);
}

QCoro::Task<std::optional<Json>> TidalContentDioService::playlistDetail(
    QString uuid, QString cc, QString token)
{
    std::optional<Json> body;
    try {
        body = co_await sendForMap(
            apiGet(u"/v1/playlists/"_s + encodedPathSegment(uuid), token, countryQuery(cc)));
    } catch (const HttpFailure &failure) {
        if (!ORVIA_UNIT::isNotFound(failure))
            throw;
    }
    co_return body;
}

QCoro::Task<TidalPage> TidalContentDioService::playlistItemsPage(QString id, QString kind,
    QString cc, int limit, int offset, QString token, QString orderDirection)
{
    const QString path
        = u"/v1/"_s + encodedPathSegment(kind) + u'/' + encodedPathSegment(id) + u"/items"_s;
    const Json body = co_await sendForBody(
        apiGet(path, token, itemsQuery(kind, cc, limit, offset, orderDirection)));
    co_return TidalPage{extractItems(body), totalCount(body)};
}

QCoro::Task<TidalItemList> TidalContentDioService::playlistItems(
    QString id, QString kind, QString cc, QString token, QString orderDirection)
{
    TidalItemList result;
    QSet<QString> seen;
    for (int page = 0; page < MaxPages; ++page) {
        const TidalPage read = co_await playlistItemsPage(
            id, kind, cc, PageLimit, page * PageLimit, token, orderDirection);
        if (read.items.isEmpty())
            co_return result;
        bool anyNew = false;
        for (const Json &item : read.items) {
            const std::optional<QString> key = itemKey(item);
            if (key && seen.contains(*key))
                continue;
            if (key)
                seen.insert(*key);
            result.items.append(item);
            anyNew = true;
        }
        if (read.total && result.items.size() >= *read.total)
            co_return result;
        if (read.items.size() < PageLimit || !anyNew)
            co_return result;
    }
    // The last page allowed was full and brought new items: the list goes on.
    result.truncated = true;
    co_return result;
}

QCoro::Task<Json> TidalContentDioService::search(
    QString cc, QString query, QString token, QString types, int limit, int offset)
{
    Json parameters = Json::object();
    parameters["query"] = query;
    parameters["types"] = types;
    parameters["countryCode"] = cc;
    parameters["offset"] = offset;
    parameters["limit"] = limit;
    co_return co_await sendForMap(apiGet(u"/v1/search"_s, token, std::move(parameters)));
}

QCoro::Task<Json> TidalContentDioService::page(
    QString name, QString cc, QString token, std::optional<Json> extraQuery)
{
    Json query = countryQuery(cc);
    ORVIA_UNIT::addBrowserQuery(query, requestHeader());
    if (extraQuery && extraQuery->is_object()) {
        for (const auto &[key, value] : extraQuery->items())
            query[key] = value;
    }
    co_return co_await sendForMap(
        apiGet(u"/v1/pages/"_s + encodedPathSegment(name), token, std::move(query)));
}

QCoro::Task<TidalPage> TidalContentDioService::categoryPage(
    QString path, QString cc, QString token, int limit, int offset, bool paged)
{
    Json query = countryQuery(cc);
    if (paged) {
        query["limit"] = limit;
        query["offset"] = offset;
    }
    const Json body
        = co_await sendForBody(apiGet(u"/v1/"_s + encodedPath(path), token, std::move(query)));
    co_return TidalPage{extractItems(body), totalCount(body)};
}

QCoro::Task<QList<Json>> TidalContentDioService::category(QString path, QString cc, QString token)
{
    const TidalPage read = co_await categoryPage(path, cc, token, 50, 0, false);
    co_return read.items;
}

QCoro::Task<TidalPage> TidalContentDioService::listPathPage(QString path, QString cc, int limit,
    int offset, QString order, QString orderDirection, QString token)
{
    Json query = countryQuery(cc);
    query["limit"] = limit;
    query["offset"] = offset;
    if (!order.isEmpty())
        query["order"] = order;
    if (!orderDirection.isEmpty())
        query["orderDirection"] = orderDirection;
    const Json body
        = co_await sendForBody(apiGet(u"/v1/"_s + encodedPath(path), token, std::move(query)));
    co_return TidalPage{extractItems(body), totalCount(body)};
}

QCoro::Task<QList<Json>> TidalContentDioService::listPath(
    QString path, QString cc, QString token, QString order, QString orderDirection)
{
    const TidalPage read = co_await listPathPage(path, cc, 10, 0, order, orderDirection, token);
    co_return read.items;
}

QCoro::Task<Json> TidalContentDioService::rawPath(
    QString path, QString cc, int limit, int offset, QString token, QString filter)
{
    Json query = countryQuery(cc);
    query["limit"] = limit;
    query["offset"] = offset;
    ORVIA_UNIT::addBrowserQuery(query, requestHeader());
    if (!filter.isEmpty())
        query["filter"] = filter;
    co_return co_await sendForBody(apiGet(u"/v1/"_s + encodedPath(path), token, std::move(query)));
}

// Second generation.

QCoro::Task<Json> TidalContentDioService::homeFeed(QString cc, QString token, QString cursor)
{
    Json query = countryQuery(cc);
    ORVIA_UNIT::addBrowserQuery(query, requestHeader());
    query["timeOffset"] = "+09:00";
    query["platform"] = "WEB";
    if (!cursor.isEmpty())
        query["cursor"] = cursor;
    RequestOptions options = apiGet(u"/v2/home/feed/static"_s, token, std::move(query));
    options.headers.set(u"x-tidal-client-version"_s, ClientVersion);
    co_return co_await sendForMap(std::move(options));
}

QCoro::Task<Json> TidalContentDioService::rawPathV2(
    QString path, QString cc, QString itemId, int limit, int offset, QString token)
{
    QString url;
    if (path.startsWith(u"http"_s)) {
        requireTidalUrl(path);
        url = path;
    } else {
        url = bases().webBase() + u'/' + encodedPath(path);
    }
    Json query = countryQuery(cc);
    ORVIA_UNIT::addBrowserQuery(query, requestHeader());
    query["platform"] = "WEB";
    query["offset"] = offset;
    query["limit"] = limit;
    if (!itemId.isEmpty())
        query["itemId"] = itemId;
    RequestOptions options = RequestOptions::get(url);
    options.headers = standardHeaders(token);
    options.headers.set(u"x-tidal-client-version"_s, ClientVersion);
    options.queryParameters = std::move(query);
    co_return co_await sendForBody(std::move(options));
}

QCoro::Task<Json> TidalContentDioService::myCollectionFolders(
    QString cc, int limit, int offset, QString order, QString orderDirection, QString token)
{
    Json query = countryQuery(cc);
    query["limit"] = limit;
    query["offset"] = offset;
    query["order"] = order;
    query["orderDirection"] = orderDirection;
    query["deviceType"] = "BROWSER";
    query["folderId"] = "root";
    co_return co_await sendForMap(
        apiGet(u"/v2/my-collection/playlists/folders"_s, token, std::move(query)));
}

QCoro::Task<Json> TidalContentDioService::subscription(qint64 userId, QString cc, QString token)
{
    co_return co_await sendForMap(apiGet(
        u"/v1/users/"_s + QString::number(userId) + u"/subscription"_s, token, countryQuery(cc)));
}

} // namespace orvia
