/*
 * Turns each feed, reply and image operation into one member request, and its answer into a
 * record, a number, a flag or a Json map. Options are built first, a body is put in options.data
 * where there is one, and the options are then moved into send, sendForFlag or sendForMap. The two
 * feed lists share feedQuery and feedPage, while the count of new posts uses mediaTypesQuery
 * directly. Nothing is kept between calls here and nothing is caught, so an exception thrown while
 * sending reaches whoever awaits the task.
 */
#include "services/cloud/orvia_social_feed_dio_service.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"

#include <QStringList>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Cursor 42 with "MUSIC,YOUTUBE" gives "feedId=42&mediaTypes=MUSIC,YOUTUBE&size=20". There is no
// leading "?", so callers end their path with one.
QString OrviaSocialFeedDioService::feedQuery(
    std::optional<qint64> cursor, const QString &mediaTypes)
{
    QString query;
    // Tests the optional, not the number: a cursor of 0 is still sent.
    if (cursor)
        query = u"feedId="_s + QString::number(*cursor) + u'&';
    return query + u"mediaTypes="_s + mediaTypesQuery(mediaTypes) + u"&size=20"_s;
}

QString OrviaSocialFeedDioService::mediaTypesQuery(const QString &mediaTypes)
{
    // Splitting comes before encoding so that the separating commas never pass through
    // queryComponent. Empty words are kept: "A,,B" comes back with both commas, and an empty text
    // comes back empty.
    QStringList words = mediaTypes.split(u',');
    for (QString &word : words)
        word = queryComponent(word);
    return words.join(u',');
}

int OrviaSocialFeedDioService::readNewCount(const Json &body)
{
    const Json *value = &body;
    // A "count" that is present wins even when it is null, which then gives 0 without a look at
    // "data". A body that is not an object is itself taken as the value.
    if (body.is_object())
        value = body.contains("count") ? &body["count"] : member(body, "data");
    if (!value || value->is_null())
        return 0;
    // Must stand before the is_number test, which is true for integers too and would send them
    // through a double.
    if (value->is_number_integer())
        return clampedInt(clampedInteger(*value));
    // Halves round away from zero: 2.5 gives 3.
    if (value->is_number())
        return clampedInt(std::round(value->get<double>()));
    return clampedInt(parseIntegerText(lenientTextForm(*value)).value_or(0));
}

// Takes the options by value, so they live in this coroutine while the request is under way, after
// the calling function has returned.
QCoro::Task<SocialFeedPageData> OrviaSocialFeedDioService::feedPage(RequestOptions options)
{
    const HttpResponse answer = co_await send(std::move(options));
    co_return SocialFeedPageData::fromJson(bodyOf(answer));
}

// Not a coroutine itself: the URL and options are finished before feedPage is called, so the
// returned task does not refer to this function's arguments.
QCoro::Task<SocialFeedPageData> OrviaSocialFeedDioService::fetchFeed(
    QString base, std::optional<qint64> cursor, QString mediaTypes, QString token)
{
    return feedPage(memberRequest(u"GET"_s,
        base + u"/member/feed/filteredByLanguage/with-top-reply?"_s + feedQuery(cursor, mediaTypes),
        token, false, u"application/x-www-form-urlencoded"_s));
}

QCoro::Task<SocialFeedPageData> OrviaSocialFeedDioService::fetchMemberFeed(
    QString base, std::optional<qint64> cursor, QString mediaTypes, qint64 memberId, QString token)
{
    return feedPage(memberRequest(u"GET"_s,
        base + u"/member/feed/member/"_s + QString::number(memberId) + u'?'
            + feedQuery(cursor, mediaTypes),
        token, true));
}

QCoro::Task<SocialFeedPost> OrviaSocialFeedDioService::fetchFeedDetail(
    QString base, qint64 postId, QString token)
{
    RequestOptions options
        = memberRequest(u"GET"_s, base + u"/member/feed/"_s + QString::number(postId), token, true);
    const HttpResponse answer = co_await send(std::move(options));
    co_return SocialFeedPost::fromJson(bodyOf(answer));
}

// The path already holds "?mediaTypes=", and neither cursor nor size is sent, hence
// mediaTypesQuery instead of feedQuery.
QCoro::Task<int> OrviaSocialFeedDioService::fetchNewCount(
    QString base, QString mediaTypes, QString token)
{
    RequestOptions options = memberRequest(u"GET"_s,
        base + u"/member/feed/new/count?mediaTypes="_s + mediaTypesQuery(mediaTypes), token);
    const HttpResponse answer = co_await send(std::move(options));
    co_return readNewCount(bodyOf(answer));
}

QCoro::Task<bool> OrviaSocialFeedDioService::markLast(QString base, qint64 postId, QString token)
{
    return sendForFlag(memberRequest(
        u"PUT"_s, base + u"/member/feed/"_s + QString::number(postId) + u"/markLast"_s, token));
}

QCoro::Task<Json> OrviaSocialFeedDioService::createFeed(QString base, Json post, QString token)
{
    RequestOptions options = memberRequest(u"POST"_s, base + u"/member/feed"_s, token);
    options.data = std::move(post);
    co_return co_await sendForMap(std::move(options));
}

// postId goes only into the path; it is not written into the post, which is sent as given.
QCoro::Task<Json> OrviaSocialFeedDioService::updateFeed(
    QString base, Json post, qint64 postId, QString token)
{
    RequestOptions options
        = memberRequest(u"PUT"_s, base + u"/member/feed/"_s + QString::number(postId), token);
    options.data = std::move(post);
    co_return co_await sendForMap(std::move(options));
}

QCoro::Task<bool> OrviaSocialFeedDioService::deleteFeed(QString base, qint64 postId, QString token)
{
    return sendForFlag(
        memberRequest(u"DELETE"_s, base + u"/member/feed/"_s + QString::number(postId), token));
}

// Sends the wanted state instead of asking for a flip, so repeating a call with the same thumbup
// repeats the same request.
QCoro::Task<bool> OrviaSocialFeedDioService::toggleThumbup(
    QString base, qint64 postId, bool thumbup, QString token)
{
    Json body = Json::object();
    body["feedId"] = postId;
    body["thumbup"] = thumbup;
    RequestOptions options = memberRequest(u"POST"_s, base + u"/member/feed/thumbup"_s, token);
    options.data = std::move(body);
    co_return co_await sendForFlag(std::move(options));
}

QCoro::Task<SocialFeedReplyListData> OrviaSocialFeedDioService::fetchReplies(
    QString base, qint64 postId, QString token)
{
    RequestOptions options = memberRequest(
        u"GET"_s, base + u"/member/reply?feedId="_s + QString::number(postId), token, true);
    const HttpResponse answer = co_await send(std::move(options));
    co_return SocialFeedReplyListData::fromJson(bodyOf(answer));
}

QCoro::Task<bool> OrviaSocialFeedDioService::addReply(QString base, QString contents, qint64 postId,
    std::optional<qint64> parentReplyId, QString token)
{
    Json body = Json::object();
    body["feedId"] = postId;
    body["contents"] = toStd(contents);
    // For a reply to the post itself the key is left out, not sent as null.
    if (parentReplyId)
        body["parentReplyId"] = *parentReplyId;
    RequestOptions options = memberRequest(u"POST"_s, base + u"/member/reply"_s, token);
    options.data = std::move(body);
    co_return co_await sendForFlag(std::move(options));
}

QCoro::Task<bool> OrviaSocialFeedDioService::editReply(
    QString base, QString contents, qint64 replyId, QString token)
{
    Json body = Json::object();
    body["contents"] = toStd(contents);
    RequestOptions options
        = memberRequest(u"PUT"_s, base + u"/member/reply/"_s + QString::number(replyId), token);
    options.data = std::move(body);
    co_return co_await sendForFlag(std::move(options));
}

QCoro::Task<bool> OrviaSocialFeedDioService::deleteReply(
    QString base, qint64 replyId, QString token)
{
    return sendForFlag(
        memberRequest(u"DELETE"_s, base + u"/member/reply/"_s + QString::number(replyId), token));
}

QCoro::Task<Json> OrviaSocialFeedDioService::uploadImageFile(
    QString base, QByteArray image, QString fileName, QString token)
{
    MultipartForm form;
    // The image bytes are moved into the form, which avoids a second holder of them during the
    // upload.
    form.files.append({.field = u"file"_s, .fileName = fileName, .content = std::move(image)});
    RequestOptions options
        = memberRequest(u"POST"_s, base + u"/member/file/upload/id/IMAGE"_s, token);
    options.data = std::move(form);
    co_return co_await sendForMap(std::move(options));
}

QCoro::Task<Json> OrviaSocialFeedDioService::uploadImageFromUrl(
    QString base, QString fileName, QString imageUrl, QString token)
{
    RequestOptions options = memberRequest(u"POST"_s, base + u"/member/file/image/url"_s, token);
    // Name and address travel as query parameters; no body is set for this POST.
    options.queryParameters["fileName"] = toStd(fileName);
    options.queryParameters["fileUrl"] = toStd(imageUrl);
    co_return co_await sendForMap(std::move(options));
}

} // namespace orvia
