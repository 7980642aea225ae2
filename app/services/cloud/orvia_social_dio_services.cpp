/*
 * Carries the social calls of three services: friends, the feed with its replies and images, and
 * events. In each, authOptions builds the request with the bearer header and, where asked, the
 * "authErrorBypass" mark; the method then adds a body or query and sends. Replies end in one of
 * three ways: a typed record through fromJson, raw JSON from sendForMap, or a flag from
 * sendForFlag. The friend and feed calls take their base from the caller, while the event calls
 * use the service's own. Only registerCoupon catches a failure; elsewhere it passes to the caller.
 */
#include "services/cloud/orvia_social_dio_services.h"

#include "core/lenient_json.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Member 7 gives {"member": {"id": 7}}, the body shared by the friend actions that go through
// memberAction.
Json memberBody(qint64 memberId)
{
    Json member = Json::object();
    member["id"] = memberId;
    Json body = Json::object();
    body["member"] = std::move(member);
    return body;
}

// Page 2 and size 20 give "page=2&size=20". No "?" or "&" is put in front, so the caller adds the
// one that fits its URL.
QString pageQuery(int page, int size)
{
    return u"page="_s + QString::number(page) + u"&size="_s + QString::number(size);
}

} // namespace ORVIA_UNIT
} // namespace

// Common start of the friend requests. The mark is set only on request, which fetchMemberFriends
// and fetchFriendRelationship make; otherwise the key is absent rather than false.
RequestOptions OrviaFriendDioService::authOptions(QString method, QString url, QString token,
                                                  bool authErrorBypass)
{
    RequestOptions options = request(std::move(method), std::move(url), bearerWhenGiven(token));
    if (authErrorBypass)
        options.extra.set(u"authErrorBypass"_s, true);
    return options;
}

// Common end of the three friend lists: they differ only in their URL and mark, and the reply is
// read into the same record.
QCoro::Task<FriendsPageData> OrviaFriendDioService::friendsPage(RequestOptions options)
{
    const HttpResponse answer = co_await send(std::move(options));
    co_return FriendsPageData::fromJson(bodyOf(answer));
}

QCoro::Task<FriendsPageData> OrviaFriendDioService::fetchFriends(QString base, QString kind,
                                                                 int page, int size,
                                                                 QString token)
{
    // "friendsList" is a word of the app and not a path: it maps to the bare "/member/friend".
    // Another kind becomes the last path segment, so "x" gives "/member/friend/x".
    const QString path = kind == u"friendsList"_s ? u"/member/friend"_s : u"/member/friend/"_s + kind;
    co_return co_await friendsPage(authOptions(
        u"GET"_s, base + path + u'?' + ORVIA_UNIT::pageQuery(page, size), token));
}

QCoro::Task<FriendsPageData> OrviaFriendDioService::fetchMemberFriends(QString base,
                                                                       qint64 memberId, int page,
                                                                       QString token)
{
    // The page size is fixed at 20, so `page` counts in steps of 20 friends; fetchFriends lets its
    // caller choose.
    co_return co_await friendsPage(authOptions(u"GET"_s,
                                               base + u"/member/member/"_s
                                                   + QString::number(memberId) + u"/friend?"_s
                                                   + ORVIA_UNIT::pageQuery(page, 20),
                                               token, true));
}

QCoro::Task<FriendsPageData> OrviaFriendDioService::searchFriends(QString base, QString nickname,
                                                                  int page, QString token)
{
    // The nickname is free text, so it goes through queryComponent before it joins the URL; a raw
    // "&" in it would end the value and start another parameter.
    co_return co_await friendsPage(
        authOptions(u"GET"_s,
                    base + u"/member/member/find/nickname?nickname="_s + queryComponent(nickname)
                        + u'&' + ORVIA_UNIT::pageQuery(page, 20),
                    token));
}

QCoro::Task<std::optional<QString>> OrviaFriendDioService::fetchFriendRelationship(
    QString base, qint64 targetId, QString token)
{
    RequestOptions options = authOptions(
        u"GET"_s, base + u"/member/friend/relationship?targetId="_s + QString::number(targetId),
        token, true);
    const HttpResponse answer = co_await send(std::move(options));
    // Kept in a local because `status` below points into it; the text must be made while `body` is
    // still alive.
    const Json body = bodyOf(answer);
    if (const Json *status = presentMember(body, "friendStatus"))
        co_return lenientTextForm(*status);
    // No status in the reply gives an absent value, so the caller can tell it from a status that
    // is an empty text.
    co_return std::nullopt;
}

// Sends the POST for sendRequest, approve and deny, which share the body and differ only in
// `path`. `path` is joined straight to `base`, so it must begin with a slash.
QCoro::Task<bool> OrviaFriendDioService::memberAction(QString base, qint64 memberId, QString path,
                                                      QString token)
{
    RequestOptions options = authOptions(u"POST"_s, base + path, token);
    options.data = ORVIA_UNIT::memberBody(memberId);
    co_return co_await sendForFlag(std::move(options));
}

QCoro::Task<bool> OrviaFriendDioService::sendRequest(QString base, qint64 memberId, QString token)
{
    co_return co_await memberAction(base, memberId, u"/member/friend/request"_s, token);
}

QCoro::Task<bool> OrviaFriendDioService::approve(QString base, qint64 memberId, QString token)
{
    co_return co_await memberAction(base, memberId, u"/member/friend/approve"_s, token);
}

QCoro::Task<bool> OrviaFriendDioService::deny(QString base, qint64 memberId, QString token)
{
    co_return co_await memberAction(base, memberId, u"/member/friend/deny"_s, token);
}

QCoro::Task<bool> OrviaFriendDioService::cancelRequest(QString base, qint64 memberId,
                                                       QString token)
{
    // Withdraws what sendRequest posted: same path, but as a DELETE with the member id in the
    // query and not in a body.
    co_return co_await sendForFlag(authOptions(
        u"DELETE"_s, base + u"/member/friend/request?memberId="_s + QString::number(memberId),
        token));
}

QCoro::Task<bool> OrviaFriendDioService::deleteFriend(QString base, qint64 memberId, QString token)
{
    // Ends an existing friendship; the path lacks the "/request" part that cancelRequest uses, so
    // the two must not be mixed up.
    co_return co_await sendForFlag(authOptions(
        u"DELETE"_s, base + u"/member/friend?memberId="_s + QString::number(memberId), token));
}

RequestOptions OrviaSocialFeedDioService::authOptions(QString method, QString url, QString token,
                                                      bool authErrorBypass,
                                                      std::optional<QString> contentType)
{
    HttpHeaders headers = bearerWhenGiven(token);
    // Must come before the headers are moved into the request. Among the feed calls only fetchFeed
    // passes a type; for the rest no Content-Type is set here.
    if (contentType)
        headers.set(u"Content-Type"_s, *contentType);
    RequestOptions options = request(std::move(method), std::move(url), std::move(headers));
    if (authErrorBypass)
        options.extra.set(u"authErrorBypass"_s, true);
    return options;
}

// Builds the query shared by both feed lists. Cursor 42 with media types "A" gives
// "feedId=42&mediaTypes=A&size=20"; without a cursor the first part is left out, as for a first
// page. The cursor brings its own "&", so the text joins correctly in both cases.
QString OrviaSocialFeedDioService::feedQuery(std::optional<qint64> cursor,
                                             const QString &mediaTypes)
{
    QString query;
    if (cursor)
        query = u"feedId="_s + QString::number(*cursor) + u'&';
    return query + u"mediaTypes="_s + mediaTypes + u"&size=20"_s;
}

// Reads the count from several reply shapes: a bare value, {"count": 3} or {"data": 3}. Whatever
// cannot be read as a number gives 0, so the caller has no error case to handle.
int OrviaSocialFeedDioService::readNewCount(const Json &body)
{
    const Json *value = &body;
    // "count" wins as soon as the key exists, even with null: {"count": null, "data": 4} gives 0,
    // not 4. A body that is not an object is itself taken as the value.
    if (body.is_object())
        value = body.contains("count") ? &body["count"] : member(body, "data");
    // The pointer is null when the object has neither key, so this test has to come before the
    // reads below.
    if (!value || value->is_null())
        return 0;
    // Whole numbers are taken before the general number test, so they do not pass through a
    // double.
    if (value->is_number_integer())
        return int(value->get<qint64>());
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and 2.4 gives 2.
    if (value->is_number())
        return int(std::llround(value->get<double>()));
    // The last resort is text: "12" gives 12, and text that does not parse gives 0.
    return int(parseIntegerText(lenientTextForm(*value)).value_or(0));
}

// Common end of fetchFeed and fetchMemberFeed, so both lists are read by the same record.
QCoro::Task<SocialFeedPageData> OrviaSocialFeedDioService::feedPage(RequestOptions options)
{
    const HttpResponse answer = co_await send(std::move(options));
    co_return SocialFeedPageData::fromJson(bodyOf(answer));
}

QCoro::Task<SocialFeedPageData> OrviaSocialFeedDioService::fetchFeed(QString base,
                                                                     std::optional<qint64> cursor,
                                                                     QString mediaTypes,
                                                                     QString token)
{
    // The URL already ends in "?", since feedQuery returns the parameters without it.
    co_return co_await feedPage(
        authOptions(u"GET"_s,
                    base + u"/member/feed/filteredByLanguage/with-top-reply?"_s
                        + feedQuery(cursor, mediaTypes),
                    token, false, u"application/x-www-form-urlencoded"_s));
}

QCoro::Task<SocialFeedPageData> OrviaSocialFeedDioService::fetchMemberFeed(
    QString base, std::optional<qint64> cursor, QString mediaTypes, qint64 memberId, QString token)
{
    // Member 7 with no cursor gives "/member/feed/member/7?mediaTypes=A&size=20". Unlike
    // fetchFeed, this sets the bypass mark and no content type.
    co_return co_await feedPage(authOptions(u"GET"_s,
                                            base + u"/member/feed/member/"_s
                                                + QString::number(memberId) + u'?'
                                                + feedQuery(cursor, mediaTypes),
                                            token, true));
}

QCoro::Task<SocialFeedPost> OrviaSocialFeedDioService::fetchFeedDetail(QString base,
                                                                       qint64 postId,
                                                                       QString token)
{
    RequestOptions options = authOptions(
        u"GET"_s, base + u"/member/feed/"_s + QString::number(postId), token, true);
    const HttpResponse answer = co_await send(std::move(options));
    co_return SocialFeedPost::fromJson(bodyOf(answer));
}

QCoro::Task<int> OrviaSocialFeedDioService::fetchNewCount(QString base, QString mediaTypes,
                                                          QString token)
{
    RequestOptions options = authOptions(
        u"GET"_s, base + u"/member/feed/new/count?mediaTypes="_s + mediaTypes, token);
    const HttpResponse answer = co_await send(std::move(options));
    // The raw body goes to readNewCount, which accepts a bare number as well as an object.
    co_return readNewCount(bodyOf(answer));
}

QCoro::Task<bool> OrviaSocialFeedDioService::markLast(QString base, qint64 postId, QString token)
{
    // The post id in the path is the whole message; this PUT has no body.
    co_return co_await sendForFlag(authOptions(
        u"PUT"_s, base + u"/member/feed/"_s + QString::number(postId) + u"/markLast"_s, token));
}

QCoro::Task<Json> OrviaSocialFeedDioService::createFeed(QString base, Json post, QString token)
{
    RequestOptions options = authOptions(u"POST"_s, base + u"/member/feed"_s, token);
    // The post is sent as the caller built it, with no check or added field.
    options.data = std::move(post);
    co_return co_await sendForMap(std::move(options));
}

// The path decides which post is changed: `postId` is not written into the `post` JSON.
QCoro::Task<Json> OrviaSocialFeedDioService::updateFeed(QString base, Json post, qint64 postId,
                                                        QString token)
{
    RequestOptions options
        = authOptions(u"PUT"_s, base + u"/member/feed/"_s + QString::number(postId), token);
    options.data = std::move(post);
    co_return co_await sendForMap(std::move(options));
}

QCoro::Task<bool> OrviaSocialFeedDioService::deleteFeed(QString base, qint64 postId, QString token)
{
    co_return co_await sendForFlag(
        authOptions(u"DELETE"_s, base + u"/member/feed/"_s + QString::number(postId), token));
}

// Sends the state that is wanted and does not flip the present one: a repeated call with true asks
// for true again. The caller works out the new state first.
QCoro::Task<bool> OrviaSocialFeedDioService::toggleThumbup(QString base, qint64 postId,
                                                           bool thumbup, QString token)
{
    Json body = Json::object();
    body["feedId"] = postId;
    body["thumbup"] = thumbup;
    RequestOptions options = authOptions(u"POST"_s, base + u"/member/feed/thumbup"_s, token);
    options.data = std::move(body);
    co_return co_await sendForFlag(std::move(options));
}

QCoro::Task<SocialFeedReplyListData> OrviaSocialFeedDioService::fetchReplies(QString base,
                                                                             qint64 postId,
                                                                             QString token)
{
    RequestOptions options = authOptions(
        u"GET"_s, base + u"/member/reply?feedId="_s + QString::number(postId), token, true);
    const HttpResponse answer = co_await send(std::move(options));
    co_return SocialFeedReplyListData::fromJson(bodyOf(answer));
}

QCoro::Task<bool> OrviaSocialFeedDioService::addReply(QString base, QString contents,
                                                      qint64 postId,
                                                      std::optional<qint64> parentReplyId,
                                                      QString token)
{
    Json body = Json::object();
    body["feedId"] = postId;
    body["contents"] = toStd(contents);
    // The key is left out when there is no parent; an absent parent is never written as null.
    if (parentReplyId)
        body["parentReplyId"] = *parentReplyId;
    RequestOptions options = authOptions(u"POST"_s, base + u"/member/reply"_s, token);
    options.data = std::move(body);
    co_return co_await sendForFlag(std::move(options));
}

QCoro::Task<bool> OrviaSocialFeedDioService::editReply(QString base, QString contents,
                                                       qint64 replyId, QString token)
{
    // Only the text is sent; the reply is named by the id in the path, and its post is not
    // mentioned.
    Json body = Json::object();
    body["contents"] = toStd(contents);
    RequestOptions options
        = authOptions(u"PUT"_s, base + u"/member/reply/"_s + QString::number(replyId), token);
    options.data = std::move(body);
    co_return co_await sendForFlag(std::move(options));
}

QCoro::Task<bool> OrviaSocialFeedDioService::deleteReply(QString base, qint64 replyId,
                                                         QString token)
{
    co_return co_await sendForFlag(
        authOptions(u"DELETE"_s, base + u"/member/reply/"_s + QString::number(replyId), token));
}

QCoro::Task<Json> OrviaSocialFeedDioService::uploadImageFile(QString base, QByteArray image,
                                                             QString fileName, QString token)
{
    MultipartForm form;
    // Hands the image bytes over to the form without a copy, so `image` is spent after this line.
    form.files.append({.field = u"file"_s, .fileName = fileName, .content = std::move(image)});
    RequestOptions options
        = authOptions(u"POST"_s, base + u"/member/file/upload/id/IMAGE"_s, token);
    options.data = std::move(form);
    co_return co_await sendForMap(std::move(options));
}

// Passes on an image address instead of bytes: name and address travel as query parameters and the
// POST has no body. uploadImageFile is the call for an image held in memory.
QCoro::Task<Json> OrviaSocialFeedDioService::uploadImageFromUrl(QString base, QString fileName,
                                                                QString imageUrl, QString token)
{
    RequestOptions options = authOptions(u"POST"_s, base + u"/member/file/image/url"_s, token);
    options.queryParameters["fileName"] = toStd(fileName);
    options.queryParameters["fileUrl"] = toStd(imageUrl);
    co_return co_await sendForMap(std::move(options));
}

// Takes no method, unlike the other two services: event calls are always GET, coupon registration
// included, and always carry the mark.
RequestOptions OrviaEventDioService::authOptions(QString url, QString token)
{
    RequestOptions options = request(u"GET"_s, std::move(url), bearerWhenGiven(token));
    options.extra.set(u"authErrorBypass"_s, true);
    return options;
}

// Asks for one fixed page, the first, with 10 entries; there is no way to ask for the next.
QCoro::Task<Json> OrviaEventDioService::events(QString token)
{
    RequestOptions options = authOptions(bases().cloud + u"/event"_s, token);
    options.queryParameters["page"] = 0;
    options.queryParameters["pageSize"] = 10;
    options.queryParameters["resolutionType"] = "MOBILE";
    co_return co_await sendForMap(std::move(options));
}

// Registers a coupon and treats a refusal with a JSON object as an answer, so the caller reads the
// server's reply in the same way for success and refusal. Other failures are still thrown.
QCoro::Task<Json> OrviaEventDioService::registerCoupon(QString deviceKey, QString eventKey,
                                                       QString token)
{
    RequestOptions options
        = authOptions(bases().cloud + u"/event/registCoupon/"_s + pathSegment(eventKey), token);
    options.queryParameters["deviceKey"] = toStd(deviceKey);
    // Carries the refusal's body out of the handler, beyond the life of `failure`.
    Json refused;
    try {
        co_return co_await sendForMap(std::move(options));
    } catch (const HttpFailure &failure) {
        // A failure may come without a response; a null Json then stands for the body and fails
        // the object test below.
        const Json body = failure.response() ? bodyOf(*failure.response()) : Json();
        // With no object there is nothing for the caller to read, so the same exception goes on
        // unchanged.
        if (!body.is_object())
            throw;
        refused = body;
    }
    co_return refused;
}

} // namespace orvia
