/*
 * Reads friend lists and changes friendships on the cloud base that the caller passes in. The list
 * calls differ only in their URL and share friendsPage(), which sends and parses. The POST actions
 * share memberAction(), and the two removals send a DELETE directly. Several methods are plain
 * functions that return the task of another coroutine, which owns its arguments by value.
 */
#include "services/cloud/orvia_friend_dio_service.h"

#include "core/lenient_json.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Wraps the id one level deep: 42 gives {"member":{"id":42}}.
Json memberBody(qint64 memberId)
{
    Json member = Json::object();
    member["id"] = memberId;
    Json body = Json::object();
    body["member"] = std::move(member);
    return body;
}

// Starts with neither "?" nor "&", so that each caller can add the one its URL needs.
QString pageQuery(int page, int size)
{
    return u"page="_s + QString::number(page) + u"&size="_s + QString::number(size);
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<FriendsPageData> OrviaFriendDioService::friendsPage(RequestOptions options)
{
    const HttpResponse answer = co_await send(std::move(options));
    co_return FriendsPageData::fromJson(bodyOf(answer));
}

// "friendsList" stands for the bare "/member/friend"; another kind is appended as it is, so
// "receive" gives "/member/friend/receive".
QCoro::Task<FriendsPageData> OrviaFriendDioService::fetchFriends(
    QString base, QString kind, int page, int size, QString token)
{
    const QString path
        = kind == u"friendsList"_s ? u"/member/friend"_s : u"/member/friend/"_s + kind;
    auto task = friendsPage(
        memberRequest(u"GET"_s, base + path + u'?' + ORVIA_UNIT::pageQuery(page, size), token));
    co_return co_await std::move(task);
}

// The page size is fixed at 20; page 2 ends the URL with "/friend?page=2&size=20".
QCoro::Task<FriendsPageData> OrviaFriendDioService::fetchMemberFriends(
    QString base, qint64 memberId, int page, QString token)
{
    return friendsPage(memberRequest(u"GET"_s,
        base + u"/member/member/"_s + QString::number(memberId) + u"/friend?"_s
            + ORVIA_UNIT::pageQuery(page, 20),
        token, true));
}

// The URL is put together by hand, so the nickname has to be encoded: a raw "&" in it would begin
// a new parameter.
QCoro::Task<FriendsPageData> OrviaFriendDioService::searchFriends(
    QString base, QString nickname, int page, QString token)
{
    return friendsPage(memberRequest(u"GET"_s,
        base + u"/member/member/find/nickname?nickname="_s + queryComponent(nickname) + u'&'
            + ORVIA_UNIT::pageQuery(page, 20),
        token));
}

QCoro::Task<std::optional<QString>> OrviaFriendDioService::fetchFriendRelationship(
    QString base, qint64 targetId, QString token)
{
    RequestOptions options = memberRequest(u"GET"_s,
        base + u"/member/friend/relationship?targetId="_s + QString::number(targetId), token, true);
    const HttpResponse answer = co_await send(std::move(options));
    // Kept in a local because `status` points into it and is read below.
    const Json body = bodyOf(answer);
    if (const Json *status = presentMember(body, "friendStatus"))
        co_return lenientTextForm(*status);
    co_return std::nullopt;
}

// Success is reported as the flag from sendForFlag; the answer's content is not passed on.
QCoro::Task<bool> OrviaFriendDioService::memberAction(
    QString base, qint64 memberId, QString path, QString token)
{
    RequestOptions options = memberRequest(u"POST"_s, base + path, token);
    options.data = ORVIA_UNIT::memberBody(memberId);
    co_return co_await sendForFlag(std::move(options));
}

QCoro::Task<bool> OrviaFriendDioService::sendRequest(QString base, qint64 memberId, QString token)
{
    return memberAction(base, memberId, u"/member/friend/request"_s, token);
}

QCoro::Task<bool> OrviaFriendDioService::approve(QString base, qint64 memberId, QString token)
{
    return memberAction(base, memberId, u"/member/friend/approve"_s, token);
}

QCoro::Task<bool> OrviaFriendDioService::deny(QString base, qint64 memberId, QString token)
{
    return memberAction(base, memberId, u"/member/friend/deny"_s, token);
}

// Withdraws what sendRequest created: same path, but a DELETE with the id in the query instead of
// a body.
QCoro::Task<bool> OrviaFriendDioService::cancelRequest(QString base, qint64 memberId, QString token)
{
    return sendForFlag(memberRequest(u"DELETE"_s,
        base + u"/member/friend/request?memberId="_s + QString::number(memberId), token));
}

// The same "/member/friend" path lists friends when fetchFriends sends a GET, so the method
// matters here.
QCoro::Task<bool> OrviaFriendDioService::deleteFriend(QString base, qint64 memberId, QString token)
{
    return sendForFlag(memberRequest(
        u"DELETE"_s, base + u"/member/friend?memberId="_s + QString::number(memberId), token));
}

} // namespace orvia
