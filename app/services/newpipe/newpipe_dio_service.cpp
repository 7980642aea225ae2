/*
 * Sends requests to the video-search proxy and the playlist web service, and reduces their loosely
 * shaped replies to maps, lists and text. Most proxy calls build a query and pass through one
 * shared helper that returns the reply as a map; suggestions, playlist search and channel calls
 * send their own requests because they read the answer differently. The static readers work on
 * JSON or text alone and hold no state. What the calls share is the set of base addresses, fixed
 * at construction and replaceable afterwards, from which each request address is built.
 */
#include "services/newpipe/newpipe_dio_service.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "core/logging.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// A non-blank text as it is, else absent.
std::optional<QString> nonBlankText(const Json *value)
{
    // A null pointer is accepted, so the result of a member lookup can be passed in unchecked.
    if (!value || !value->is_string())
        return std::nullopt;
    QString text = fromStd(value->get<std::string>());
    if (isBlank(text))
        return std::nullopt;
    return text;
}

// The part after the last `marker`, up to the next "/", trimmed.
QString afterLast(const QString &text, const QString &marker)
{
    // The marker must occur in the text, which the callers check first; otherwise lastIndexOf()
    // gives -1 and the cut starts at a meaningless place. With "/channel/" as marker,
    // "site/channel/abc/videos" gives "abc".
    QString rest = text.mid(text.lastIndexOf(marker) + marker.size());
    const qsizetype slash = rest.indexOf(u'/');
    if (slash >= 0)
        rest.truncate(slash);
    return rest.trimmed();
}

// Lets answers from 400 to 499 come back as answers instead of failures, so the channel calls can
// look at their status and body themselves.
bool acceptsUpTo499(int status)
{
    return status >= 200 && status <= 499;
}

} // namespace ORVIA_UNIT
} // namespace

NewpipeBases NewpipeBases::of(const Env &env)
{
    const QUrl api(Env(BuildType::Production, env.cloudOrigin()).orviaApiBase());
    // Drops the path of the API base but keeps scheme, host and port, so the proxy path is
    // appended to the bare origin and not to the API's own path.
    const QString origin = api.adjusted(QUrl::RemovePath).toString();
    return {.proxy = origin + u"/newpipe/v1"_s,
        .web = env.ziruzIruzWebBase() + u"/pc"_s,
        .watch = u"https://www.youtube.com"_s};
}

// The message is chosen from the parameter because the base class is initialised before
// m_isTopicChannel has a value.
NewpipeChannelException::NewpipeChannelException(bool isTopicChannel)
    : std::runtime_error(isTopicChannel ? "unsupported topic channel" : "channel not found")
    , m_isTopicChannel(isTopicChannel)
{ }

// The bases are worked out once here; a later change takes setBases().
NewpipeDioService::NewpipeDioService(OrviaHttpDio &http, const Env &env)
    : WebDioService(http), m_bases(NewpipeBases::of(env))
{ }

// The id is encoded so that a character such as "&" in it cannot start another parameter of the
// link.
QString NewpipeDioService::watchLink(const QString &videoId) const
{
    return m_bases.watch + u"/watch?v="_s + formComponent(videoId);
}

// Accepts a bare string, a list or a wrapping object, and drops blank texts while leaving the
// spaces around kept ones. An object is unwrapped by calling itself on the inner value: {"data":
// ["a", {"text": "b"}, 5]} gives "a" and "b". Once a wrapper member is found, the object's own
// "text" and "title" are not consulted.
QStringList NewpipeDioService::normalizeSuggestion(const Json &reply)
{
    using ORVIA_UNIT::nonBlankText;
    if (reply.is_string()) {
        const QString text = fromStd(reply.get<std::string>());
        return ORVIA_UNIT::isBlank(text) ? QStringList() : QStringList{text};
    }
    if (reply.is_array()) {
        QStringList texts;
        for (const Json &element : reply) {
            const Json *value = nullptr;
            if (element.is_string())
                value = &element;
            else if (element.is_object())
                value
                    = firstPresentMember(element, {"text", "title", "name", "hint_info", "query"});
            if (std::optional<QString> text = nonBlankText(value))
                texts.append(std::move(*text));
        }
        return texts;
    }
    if (reply.is_object()) {
        if (const Json *inner = firstPresentMember(reply, {"data", "info", "result"}))
            return normalizeSuggestion(*inner);
        if (std::optional<QString> text
            = nonBlankText(firstPresentMember(reply, {"text", "title"})))
            return {std::move(*text)};
    }
    return {};
}

// Reduces a link, a handle or a plain id to the part the proxy's channel address takes:
// "site/@name/videos" becomes "@name" without its sign, so "name", and "site/channel/abc" becomes
// "abc". A lone "@" leaves an empty text, which the pattern refuses.
std::optional<QString> NewpipeDioService::normalizeChannelId(const QString &reference)
{
    static const QRegularExpression plain(u"^[A-Za-z0-9._-]+$"_s);
    QString text = reference.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (text.contains(u"/channel/"_s))
        text = ORVIA_UNIT::afterLast(text, u"/channel/"_s);
    if (text.contains(u"/@"_s))
        text = ORVIA_UNIT::afterLast(text, u"/@"_s);
    if (text.startsWith(u'@'))
        text.remove(0, 1);
    // A slash still left means a link of another shape, such as "site/user/name", from which no id
    // can be taken.
    if (text.contains(u'/'))
        return std::nullopt;
    if (text.startsWith(u"UC"_s) && text.size() >= 22)
        return text;
    if (plain.match(text).hasMatch())
        return text;
    return std::nullopt;
}

// Tells the two kinds of channel refusal apart. The code is compared by prefix, so "400.2201"
// counts too, and the message is searched regardless of case. A body that is not an object counts
// as an ordinary refusal.
bool NewpipeDioService::isTopicChannelError(const Json &body)
{
    if (!body.is_object())
        return false;
    if (memberText(body, "code").trimmed().startsWith(u"400.22"_s))
        return true;
    return memberText(body, "message").toLower().contains(u"topic"_s);
}

// Pages count from 1. A reply that is not an object leaves the total absent; for an object there
// is a total in every case, reported or estimated.
NewpipePlaylistPage NewpipeDioService::playlistPageOf(const Json &reply, int page, int size)
{
    NewpipePlaylistPage result;
    if (!reply.is_object())
        return result;
    if (const Json *data = presentMember(reply, "data"); data && data->is_array()) {
        for (const Json &element : *data) {
            if (element.is_object())
                result.items.append(element);
        }
    }
    // "total" is consulted only when the reply has no "totalCount" key at all.
    const Json *count = reply.contains("totalCount") ? presentMember(reply, "totalCount")
                                                     : presentMember(reply, "total");
    std::optional<qint64> total;
    if (count && count->is_number())
        total = clampedInteger(*count);
    else
        total = parseIntegerText(count ? lenientTextForm(*count) : QString());
    // A total of zero or below is treated like a missing one and replaced by the estimate.
    if (total && *total > 0) {
        result.total = total;
        return result;
    }
    const bool isLast = isTrueMember(reply, "last") || isTrueMember(reply, "isLast");
    const qint64 n = result.items.size();
    // Assumes the earlier pages were full and adds one when more may follow. With size 20, a full
    // page 3 gives 40 + 20 + 1 = 61, so a next page still appears to exist; the same page marked
    // last gives 60, and 7 items give 47. Widening size first keeps the product out of int range
    // limits.
    result.total = qint64(size) * (page - 1) + n + (!isLast && n >= size ? 1 : 0);
    return result;
}

// The arguments are taken by value so that the coroutine owns them for as long as it is suspended.
QCoro::Task<Json> NewpipeDioService::proxyMap(QString path, Json query, CancelTokenPtr cancelToken)
{
    RequestOptions options = request(u"GET"_s, m_bases.proxy + path);
    options.queryParameters = std::move(query);
    options.cancelToken = std::move(cancelToken);
    co_return co_await sendForMap(std::move(options));
}

// The proxy is given the whole watch link, not the bare id.
QCoro::Task<Json> NewpipeDioService::youtubeTrackById(QString videoId)
{
    Json query = Json::object();
    query["playurl"] = toStd(watchLink(videoId));
    co_return co_await proxyMap(u"/get"_s, std::move(query));
}

QCoro::Task<Json> NewpipeDioService::streamInfo(QString videoId)
{
    Json query = Json::object();
    query["playurl"] = toStd(watchLink(videoId));
    co_return co_await proxyMap(u"/streamInfo"_s, std::move(query));
}

QCoro::Task<Json> NewpipeDioService::youtubeTracks(QString url)
{
    Json query = Json::object();
    query["url"] = toStd(url);
    co_return co_await proxyMap(u"/tracks"_s, std::move(query));
}

QCoro::Task<Json> NewpipeDioService::youtubePlaylist(QString playlistUrl)
{
    Json query = Json::object();
    query["playlistUrl"] = toStd(playlistUrl);
    co_return co_await proxyMap(u"/playlist"_s, std::move(query));
}

QCoro::Task<QStringList> NewpipeDioService::suggestion(QString text, CancelTokenPtr cancelToken)
{
    // Uses send() instead of proxyMap() because normalizeSuggestion() also reads replies that are
    // a plain string or a list.
    RequestOptions options = request(u"GET"_s, m_bases.proxy + u"/suggestion"_s);
    options.queryParameters = Json::object();
    options.queryParameters["search"] = toStd(text.trimmed());
    options.cancelToken = std::move(cancelToken);
    const HttpResponse answer = co_await send(std::move(options));
    co_return normalizeSuggestion(answerBody(answer));
}

QCoro::Task<Json> NewpipeDioService::searchPage(QString query, QString type,
    std::optional<QString> nextPageId, std::optional<QString> nextPageUrl)
{
    // An empty next-page id counts as none; the first page is then requested and nextPageUrl is
    // left out even if given.
    const bool more = nextPageId && !nextPageId->isEmpty();
    Json parameters = Json::object();
    parameters["query"] = toStd(query);
    parameters["type"] = toStd(type);
    if (more) {
        parameters["nextPageId"] = toStd(*nextPageId);
        if (nextPageUrl && !nextPageUrl->isEmpty())
            parameters["nextPageUrl"] = toStd(*nextPageUrl);
    }
    const QString path = more ? u"/more"_s : u"/search"_s;
    co_return co_await proxyMap(path, std::move(parameters));
}

// Elements of "info" that are not objects are skipped, and failures of searchPage() pass through
// to the caller.
QCoro::Task<QList<Json>> NewpipeDioService::search(QString query)
{
    const Json page = co_await searchPage(std::move(query), u"music"_s);
    QList<Json> items;
    if (const Json *info = presentMember(page, "info"); info && info->is_array()) {
        for (const Json &element : *info) {
            if (element.is_object())
                items.append(element);
        }
    }
    co_return items;
}

QCoro::Task<NewpipePlaylistPage> NewpipeDioService::searchPlaylistsPage(
    QString query, int page, int size, QString memberToken)
{
    RequestOptions options = request(u"GET"_s, m_bases.web + u"/plstapi/platSearch"_s,
        memberToken.isEmpty() ? HttpHeaders() : bearer(memberToken));
    options.queryParameters = Json::object();
    options.queryParameters["plstNm"] = toStd(query);
    options.queryParameters["page"] = page;
    options.queryParameters["size"] = size;
    const HttpResponse answer = co_await send(std::move(options));
    // The same page and size as in the request go to the reader, since its estimated total depends
    // on them.
    co_return playlistPageOf(jsonBody(answer), page, size);
}

// A refusal from 400 to 499 ends in the same exception whether it arrives as an answer or as a
// failure, and its body decides whether it is reported as a topic channel.
QCoro::Task<Json> NewpipeDioService::channelDetail(QString reference)
{
    const std::optional<QString> id = normalizeChannelId(reference);
    if (!id) {
        Logging::d(u"[newpipe] skip channelDetail id=\""_s + reference + u'"');
        throw NewpipeChannelException(false);
    }
    RequestOptions options
        = request(u"GET"_s, m_bases.proxy + u"/channel/"_s + encodedPathSegment(*id));
    options.validateStatus = ORVIA_UNIT::acceptsUpTo499;
    // Stays empty when a failure was only logged, which is how the code after the try block knows
    // to return the empty map.
    std::optional<HttpResponse> answer;
    try {
        answer.emplace(co_await send(std::move(options)));
    } catch (const HttpFailure &failure) {
        const std::optional<int> status = failedStatus(failure);
        // The exception thrown here leaves the method, as a handler does not catch what it throws
        // itself.
        if (status && *status >= 400 && *status <= 499)
            throw NewpipeChannelException(isTopicChannelError(answerBody(*failure.response())));
        Logging::d(u"[newpipe] channelDetail fail "_s + *id + u" :: "_s + failure.message());
    }
    if (!answer)
        co_return Json::object();
    // An answer without a status reads as 0 and so goes on as a success.
    if (answer->statusCode.value_or(0) >= 400)
        throw NewpipeChannelException(isTopicChannelError(answerBody(*answer)));
    co_return mapReply(*answer);
}

// Unlike channelDetail(), this reports a refused or failed request as an empty map, so a caller
// cannot tell it from a page without content.
QCoro::Task<Json> NewpipeDioService::channelDetailMore(QString reference, Json nextPage)
{
    const std::optional<QString> id = normalizeChannelId(reference);
    if (!id)
        co_return Json::object();
    // Fills in a default for a missing member, so the body sent has all three keys whatever the
    // previous page held. The reference to nextPage stays valid because the coroutine owns that
    // parameter.
    const auto taken = [&nextPage](const char *key, Json fallback) {
        const Json *value = presentMember(nextPage, key);
        return value ? *value : fallback;
    };
    Json body = Json::object();
    body["body"] = taken("body", "");
    body["ids"] = taken("ids", Json::array());
    body["url"] = taken("url", "");
    RequestOptions options = request(u"POST"_s,
        m_bases.proxy + u"/channel/"_s + encodedPathSegment(*id) + u"/more"_s, {}, std::move(body));
    options.validateStatus = ORVIA_UNIT::acceptsUpTo499;
    std::optional<HttpResponse> answer;
    try {
        // A failure is dropped without a log line and leaves the answer empty for the check below.
        answer.emplace(co_await send(std::move(options)));
    } catch (const HttpFailure &) { }
    if (!answer || answer->statusCode.value_or(0) >= 400)
        co_return Json::object();
    co_return mapReply(*answer);
}

} // namespace orvia
