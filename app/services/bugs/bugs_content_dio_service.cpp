#include "services/bugs/bugs_content_dio_service.h"

#include "core/clamped_number.h"
#include "core/env.h"
#include "core/lenient_json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The fixed chart code of the daily charts.
constexpr auto DailyChartCode = "20151";

// A whole number: a JSON number's integer part; anything else read from its text.
std::optional<qint64> wholeNumber(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_number())
        return clampedInteger(*value);
    return parseIntegerText(lenientTextForm(*value));
}

// A JSON number's integer part, else absent.
std::optional<qint64> numberOnly(const Json *value)
{
    if (!value || !value->is_number())
        return std::nullopt;
    return clampedInteger(*value);
}

bool isLastFlag(const Json *value)
{
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    return value->is_string() && (*value == "Y" || *value == "y");
}

Json idList(const QList<qint64> &ids)
{
    Json list = Json::array();
    for (const qint64 id : ids)
        list.push_back(id);
    return list;
}

Json pageQuery(int page, int size)
{
    Json query = Json::object();
    query["page"] = page;
    query["size"] = size;
    return query;
}

} // namespace ORVIA_UNIT
} // namespace

using ORVIA_UNIT::pageQuery;

BugsContentDioService::BugsContentDioService(OrviaHttpDio &http, const Env &env)
    : WebDioService(http), m_config(BugsConfig::fromBuild(makerPageOrigin(env)))
{ }

QList<Json> BugsContentDioService::listOf(const Json &reply)
{
    const Json *list = presentMember(reply, "list");
    if (!list || !list->is_array()) {
        const Json *result = presentMember(reply, "result");
        list = result && result->is_object() ? presentMember(*result, "list") : nullptr;
    }
    QList<Json> items;
    if (!list || !list->is_array())
        return items;
    for (const Json &element : *list) {
        if (element.is_object())
            items.append(element);
    }
    return items;
}

std::optional<qint64> BugsContentDioService::pagerTotal(
    const Json &reply, qsizetype count, const Json &query)
{
    using ORVIA_UNIT::wholeNumber;
    const Json *pager = presentMember(reply, "pager");
    if (!pager || !pager->is_object())
        return std::nullopt;
    const std::optional<qint64> total = wholeNumber(presentMember(*pager, "total_count"));
    const qint64 page = wholeNumber(presentMember(query, "page")).value_or(1);
    const qint64 size = wholeNumber(presentMember(query, "size")).value_or(count);
    const qint64 consumed = page > 1 ? (page - 1) * size + count : count;
    const std::optional<qint64> remain = wholeNumber(presentMember(*pager, "remain_count"));
    const std::optional<qint64> next = wholeNumber(presentMember(*pager, "next_page"));
    if (remain == 0 || ORVIA_UNIT::isLastFlag(presentMember(*pager, "last_yn")))
        return consumed;
    if (pager->contains("next_page") && (!next || *next <= 0))
        return consumed;
    if (total && *total > consumed)
        return total;
    if (remain || next)
        return consumed + 1;
    return total;
}

BugsMyAlbumTracksPage BugsContentDioService::myAlbumTracksPageOf(const Json &reply)
{
    BugsMyAlbumTracksPage page;
    page.items = listOf(reply);
    const Json *pager = presentMember(reply, "pager");
    if (!pager || !pager->is_object())
        return page;
    page.isLast = ORVIA_UNIT::isLastFlag(presentMember(*pager, "last_yn"));
    page.nextPage = ORVIA_UNIT::numberOnly(presentMember(*pager, "next_page"));
    page.totalCount = ORVIA_UNIT::numberOnly(presentMember(*pager, "total_count"));
    return page;
}

RequestOptions BugsContentDioService::options(QString method, const QString &path,
    const BugsCaller &caller, const Json &query, RequestBody body) const
{
    RequestOptions options = request(
        std::move(method), m_config.apiBase() + path, bearer(caller.token), std::move(body));
    options.queryParameters = Json::object();
    options.queryParameters["device_id"] = toStd(caller.deviceId);
    // The device id is most of the streamer's device token (or this computer's own id), which
    // the network log must not keep.
    options.extra.set(u"networkLogExclude"_s, true);
    if (query.is_object()) {
        for (const auto &[key, value] : query.items())
            options.queryParameters[key] = value;
    }
    return options;
}

QCoro::Task<Json> BugsContentDioService::result(
    QString path, BugsCaller caller, Json query, bool notFoundAllowed)
{
    RequestOptions request = options(u"GET"_s, path, caller, query);
    if (notFoundAllowed)
        request.validateStatus
            = [](int status) { return (status >= 200 && status <= 299) || status == 404; };
    const HttpResponse answer = co_await send(std::move(request));
    if (notFoundAllowed && answer.statusCode == 404)
        co_return Json::object();
    Json reply = mapReply(answer);
    if (const Json *found = presentMember(reply, "result"); found && found->is_object())
        co_return *found;
    co_return reply;
}

QCoro::Task<BugsPage> BugsContentDioService::listPage(
    QString path, BugsCaller caller, Json query, bool notFoundAllowed)
{
    RequestOptions request = options(u"GET"_s, path, caller, query);
    if (notFoundAllowed)
        request.validateStatus
            = [](int status) { return (status >= 200 && status <= 299) || status == 404; };
    const HttpResponse answer = co_await send(std::move(request));
    if (notFoundAllowed && answer.statusCode == 404)
        co_return BugsPage{};
    const Json reply = mapReply(answer);
    BugsPage page;
    page.items = listOf(reply);
    page.total = pagerTotal(reply, page.items.size(), query);
    co_return page;
}

QCoro::Task<QList<Json>> BugsContentDioService::list(
    QString path, BugsCaller caller, Json query, bool notFoundAllowed)
{
    BugsPage page
        = co_await listPage(std::move(path), std::move(caller), std::move(query), notFoundAllowed);
    co_return std::move(page.items);
}

// Single records

QCoro::Task<Json> BugsContentDioService::streamInfo(
    BugsCaller caller, QString trackId, QString bitrate)
{
    Json query = Json::object();
    query["bitrate"] = toStd(bitrate);
    query["overwrite_session"] = "Y";
    co_return co_await result(
        u"/track/"_s + encodedPathSegment(trackId) + u"/streaming"_s, std::move(caller), query);
}

QCoro::Task<Json> BugsContentDioService::trackDetail(BugsCaller caller, QString trackId)
{
    co_return co_await result(u"/track/"_s + encodedPathSegment(trackId), std::move(caller));
}

QCoro::Task<Json> BugsContentDioService::albumDetail(BugsCaller caller, QString albumId)
{
    co_return co_await result(u"/album/"_s + encodedPathSegment(albumId), std::move(caller));
}

QCoro::Task<Json> BugsContentDioService::mvDetail(BugsCaller caller, QString mvId)
{
    co_return co_await result(u"/mv/"_s + encodedPathSegment(mvId), std::move(caller));
}

QCoro::Task<Json> BugsContentDioService::musicpdAlbumDetail(BugsCaller caller, QString playlistId)
{
    co_return co_await result(
        u"/musicpd/album/"_s + encodedPathSegment(playlistId), std::move(caller));
}

QCoro::Task<Json> BugsContentDioService::artistDetail(BugsCaller caller, QString artistId)
{
    co_return co_await result(
        u"/artist/"_s + encodedPathSegment(artistId), std::move(caller), Json::object(), true);
}

QCoro::Task<Json> BugsContentDioService::lyrics(BugsCaller caller, QString trackId)
{
    co_return co_await result(u"/track/"_s + encodedPathSegment(trackId) + u"/lyrics"_s,
        std::move(caller), Json::object(), true);
}

// Lists

QCoro::Task<QList<Json>> BugsContentDioService::albumTracks(BugsCaller caller, QString albumId)
{
    co_return co_await list(
        u"/album/"_s + encodedPathSegment(albumId) + u"/track"_s, std::move(caller));
}

QCoro::Task<QList<Json>> BugsContentDioService::musicpdTracks(BugsCaller caller, QString playlistId)
{
    co_return co_await list(
        u"/musicpd/album/"_s + encodedPathSegment(playlistId) + u"/track"_s, std::move(caller));
}

QCoro::Task<QList<Json>> BugsContentDioService::themes(BugsCaller caller)
{
    co_return co_await list(u"/theme"_s, std::move(caller));
}

QCoro::Task<QList<Json>> BugsContentDioService::themeTags(BugsCaller caller, QString themeId)
{
    co_return co_await list(
        u"/theme/"_s + encodedPathSegment(themeId) + u"/tag"_s, std::move(caller));
}

QCoro::Task<QList<Json>> BugsContentDioService::artistTopTracks(BugsCaller caller, QString artistId)
{
    Json query = Json::object();
    query["sort"] = "POPULAR";
    query["filter"] = "ALL";
    query.update(pageQuery(1, 100));
    co_return co_await list(
        u"/artist/"_s + encodedPathSegment(artistId) + u"/track"_s, std::move(caller), query);
}

QCoro::Task<QList<Json>> BugsContentDioService::artistAlbums(
    BugsCaller caller, QString artistId, QString filter, int size)
{
    Json query = Json::object();
    query["filter"] = toStd(filter);
    query.update(pageQuery(1, size));
    co_return co_await list(
        u"/artist/"_s + encodedPathSegment(artistId) + u"/album"_s, std::move(caller), query);
}

QCoro::Task<QList<Json>> BugsContentDioService::relatedTracks(BugsCaller caller, QString trackId)
{
    co_return co_await list(u"/track/"_s + encodedPathSegment(trackId) + u"/relation"_s,
        std::move(caller), Json::object(), true);
}

QCoro::Task<QList<Json>> BugsContentDioService::relatedGenreTracks(BugsCaller caller, QString genre)
{
    co_return co_await list(
        u"/genre/track/"_s + encodedPathSegment(genre), std::move(caller), Json::object(), true);
}

QCoro::Task<QList<Json>> BugsContentDioService::listened(BugsCaller caller, QString kind)
{
    co_return co_await list(
        u"/mymusic/track/listened/"_s + relativePath(kind), std::move(caller), pageQuery(1, 50));
}

QCoro::Task<QList<Json>> BugsContentDioService::liked(BugsCaller caller, QString kind)
{
    Json query = Json::object();
    query["sort"] = "recent";
    query.update(pageQuery(1, 50));
    co_return co_await list(u"/mymusic/like/"_s + relativePath(kind), std::move(caller), query);
}

QCoro::Task<QList<Json>> BugsContentDioService::myAlbums(BugsCaller caller)
{
    co_return co_await list(u"/myalbum"_s, std::move(caller), pageQuery(1, 50));
}

QCoro::Task<QList<Json>> BugsContentDioService::musicpdAlbums(BugsCaller caller, QString sort)
{
    Json query = Json::object();
    query["sort"] = toStd(sort);
    query.update(pageQuery(1, 10));
    co_return co_await list(u"/musicpd/album"_s, std::move(caller), query);
}

QCoro::Task<QList<Json>> BugsContentDioService::realtimeChart(BugsCaller caller)
{
    co_return co_await list(u"/chart/track/realtime"_s, std::move(caller), pageQuery(1, 50));
}

QCoro::Task<QList<Json>> BugsContentDioService::dailyChart(BugsCaller caller, QString kind)
{
    const QString path = u"/chart/"_s + relativePath(kind) + u"/day/"_s
        + QLatin1StringView(ORVIA_UNIT::DailyChartCode);
    co_return co_await list(path, std::move(caller), pageQuery(1, 50));
}

QCoro::Task<QList<Json>> BugsContentDioService::latest(BugsCaller caller, QString kind)
{
    co_return co_await list(
        u"/genre/"_s + relativePath(kind) + u"/total/all"_s, std::move(caller), pageQuery(1, 50));
}

QCoro::Task<QList<Json>> BugsContentDioService::search(BugsCaller caller, QString query)
{
    Json parameters = Json::object();
    parameters["query"] = toStd(query);
    parameters["sort"] = "exact";
    parameters.update(pageQuery(1, 10));
    co_return co_await list(u"/search/album"_s, std::move(caller), parameters);
}

// Pages

QCoro::Task<BugsPage> BugsContentDioService::artistAlbumsPage(
    BugsCaller caller, QString artistId, QString filter, int page, int size)
{
    Json query = Json::object();
    query["filter"] = toStd(filter);
    query.update(pageQuery(page, size));
    co_return co_await listPage(
        u"/artist/"_s + encodedPathSegment(artistId) + u"/album"_s, std::move(caller), query);
}

QCoro::Task<BugsPage> BugsContentDioService::artistTopTracksPage(
    BugsCaller caller, QString artistId, int page, int size)
{
    Json query = Json::object();
    query["sort"] = "POPULAR";
    query["filter"] = "ALL";
    query.update(pageQuery(page, size));
    co_return co_await listPage(
        u"/artist/"_s + encodedPathSegment(artistId) + u"/track"_s, std::move(caller), query);
}

QCoro::Task<BugsPage> BugsContentDioService::listenedPage(
    BugsCaller caller, QString kind, int page, int size)
{
    co_return co_await listPage(u"/mymusic/track/listened/"_s + relativePath(kind),
        std::move(caller), pageQuery(page, size));
}

QCoro::Task<BugsPage> BugsContentDioService::likedPage(
    BugsCaller caller, QString kind, int page, int size)
{
    Json query = Json::object();
    query["sort"] = "recent";
    query.update(pageQuery(page, size));
    co_return co_await listPage(u"/mymusic/like/"_s + relativePath(kind), std::move(caller), query);
}

QCoro::Task<BugsPage> BugsContentDioService::myAlbumsPage(BugsCaller caller, int page, int size)
{
    co_return co_await listPage(u"/myalbum"_s, std::move(caller), pageQuery(page, size));
}

QCoro::Task<BugsPage> BugsContentDioService::musicpdAlbumsPage(
    BugsCaller caller, int page, int size, QString sort, std::optional<QString> tagId)
{
    Json query = Json::object();
    query["sort"] = toStd(sort);
    query.update(pageQuery(page, size));
    if (tagId && !tagId->isEmpty())
        query["tag_ids"] = toStd(*tagId);
    co_return co_await listPage(u"/musicpd/album"_s, std::move(caller), query);
}

QCoro::Task<BugsPage> BugsContentDioService::dailyChartPage(
    BugsCaller caller, QString kind, int page, int size)
{
    const QString path = u"/chart/"_s + relativePath(kind) + u"/day/"_s
        + QLatin1StringView(ORVIA_UNIT::DailyChartCode);
    co_return co_await listPage(path, std::move(caller), pageQuery(page, size));
}

QCoro::Task<BugsPage> BugsContentDioService::realtimeChartPage(
    BugsCaller caller, int page, int size)
{
    co_return co_await listPage(
        u"/chart/track/realtime"_s, std::move(caller), pageQuery(page, size));
}

QCoro::Task<BugsPage> BugsContentDioService::latestPage(
    BugsCaller caller, QString kind, int page, int size)
{
    co_return co_await listPage(u"/genre/"_s + relativePath(kind) + u"/total/all"_s,
        std::move(caller), pageQuery(page, size));
}

QCoro::Task<BugsPage> BugsContentDioService::searchWithTotal(
    BugsCaller caller, QString kind, QString query, int page, int size)
{
    Json parameters = Json::object();
    parameters["query"] = toStd(query);
    parameters["sort"] = "exact";
    parameters.update(pageQuery(page, size));
    co_return co_await listPage(u"/search/"_s + relativePath(kind), std::move(caller), parameters);
}

QCoro::Task<BugsMyAlbumTracksPage> BugsContentDioService::myAlbumTracksPage(
    BugsCaller caller, QString playlistId, int page, std::optional<int> size)
{
    Json query = Json::object();
    query["page"] = page;
    if (size)
        query["size"] = *size;
    const HttpResponse answer = co_await send(options(
        u"GET"_s, u"/myalbum/"_s + encodedPathSegment(playlistId) + u"/track"_s, caller, query));
    co_return myAlbumTracksPageOf(mapReply(answer));
}

// The member's playlists and likes

QCoro::Task<std::optional<Json>> BugsContentDioService::myAlbumDetail(
    BugsCaller caller, QString playlistId)
{
    RequestOptions request
        = options(u"GET"_s, u"/myalbum/"_s + encodedPathSegment(playlistId), caller);
    std::optional<HttpResponse> answer;
    try {
        RequestOptions sent = request;
        answer.emplace(co_await send(std::move(sent)));
    } catch (const HttpFailure &failure) {
        const std::optional<int> status = failedStatus(failure);
        if (status != 404 && status != 400)
            throw;
    }
    // Only the service's not-found and bad-request statuses say the playlist is gone. An
    // accepted answer with no record in it (empty, not JSON, not a map) is a failed read: taken
    // as "gone", the playlist sync would offer to recreate or delete a playlist that exists.
    if (!answer)
        co_return std::nullopt;
    Json reply = answerBody(*answer);
    if (!reply.is_object() || reply.empty())
        throw HttpFailure(std::move(request), HttpFailureKind::BadResponse,
            u"the playlist answer holds no record"_s, std::move(*answer));
    if (const Json *found = presentMember(reply, "result"); found && found->is_object())
        co_return *found;
    co_return reply;
}

QCoro::Task<Json> BugsContentDioService::createMyAlbum(
    BugsCaller caller, QString title, QList<qint64> trackIds)
{
    Json body = Json::object();
    body["title"] = toStd(title);
    body["track_ids"] = ORVIA_UNIT::idList(trackIds);
    co_return co_await sendForMap(
        options(u"POST"_s, u"/myalbum"_s, caller, Json::object(), std::move(body)));
}

QCoro::Task<Json> BugsContentDioService::editMyAlbum(
    BugsCaller caller, qint64 playlistId, QString title)
{
    Json body = Json::object();
    body["title"] = toStd(title);
    co_return co_await sendForMap(options(u"PUT"_s, u"/myalbum/"_s + QString::number(playlistId),
        caller, Json::object(), std::move(body)));
}

QCoro::Task<Json> BugsContentDioService::addMyAlbumTracks(
    BugsCaller caller, qint64 playlistId, QList<qint64> trackIds)
{
    Json body = Json::object();
    body["track_ids"] = ORVIA_UNIT::idList(trackIds);
    co_return co_await sendForMap(
        options(u"POST"_s, u"/myalbum/"_s + QString::number(playlistId) + u"/track"_s, caller,
            Json::object(), std::move(body)));
}

QCoro::Task<Json> BugsContentDioService::deleteMyAlbumTracks(
    BugsCaller caller, qint64 playlistId, QList<qint64> playlistTrackIds)
{
    Json body = Json::object();
    body["playlist_track_ids"] = ORVIA_UNIT::idList(playlistTrackIds);
    co_return co_await sendForMap(
        options(u"DELETE"_s, u"/myalbum/"_s + QString::number(playlistId) + u"/track"_s, caller,
            Json::object(), std::move(body)));
}

QCoro::Task<Json> BugsContentDioService::deleteMyAlbums(
    BugsCaller caller, QList<qint64> playlistIds)
{
    Json body = Json::object();
    body["playlist_ids"] = ORVIA_UNIT::idList(playlistIds);
    co_return co_await sendForMap(
        options(u"DELETE"_s, u"/myalbum"_s, caller, Json::object(), std::move(body)));
}

QCoro::Task<> BugsContentDioService::like(BugsCaller caller, QString kind, QString id)
{
    co_await send(options(u"POST"_s,
        u"/"_s + relativePath(kind) + u'/' + encodedPathSegment(id) + u"/like"_s, caller));
}

QCoro::Task<> BugsContentDioService::unlike(BugsCaller caller, QString kind, QString id)
{
    if (kind == u"track"_s) {
        Json query = Json::object();
        query["track_ids"] = toStd(id);
        co_await send(options(u"DELETE"_s, u"/track/like"_s, caller, query));
        co_return;
    }
    co_await send(options(u"DELETE"_s,
        u"/"_s + relativePath(kind) + u'/' + encodedPathSegment(id) + u"/like"_s, caller));
}

} // namespace orvia
