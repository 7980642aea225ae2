/*
 * Models friendships as four named lists and answers reads and actions over them. A member's
 * status is not looked up from the record but follows from the list it is in, through
 * statusOfKind(); an action is a move from one list to another, done by takeMember() and a push.
 * List reads, the nickname search and the user picks go through answerFriendRead(), which can hold
 * them until releaseFriendReads(), while actions and the relationship are answered at once.
 */
#include "fakes/fake_cloud.h"

#include "fakes/fake_cloud_replies.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace fake_cloud_replies;
using Exchange = std::shared_ptr<TestHttpExchange>;
using Match = QRegularExpressionMatch;

// These are the keys of m_friendLists, and their order is also the order of search results.
const char *const FriendKinds[] = {"friendsList", "receive", "request", "recommend"};

// The relation a member of each list has to the signed-in member.
const char *statusOfKind(const std::string &kind)
{
    if (kind == "friendsList")
        return "FRIEND";
    if (kind == "receive")
        return "FRIEND_RECEIVED";
    if (kind == "request")
        return "FRIEND_REQUESTED";
    return "NONE";
}

// Takes the member `id` out of `list`; an empty value when it is not there.
Json takeMember(Json &list, qint64 id)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (idOf(it->value("id", Json())) == id) {
            Json member = std::move(*it);
            list.erase(it);
            // Returned straight after the erase, which leaves the loop's iterator unusable.
            return member;
        }
    }
    return Json();
}

// Reads {"member": {"id": 7}} as 7, with the id as number or digits. A missing body, member or id
// gives -1.
qint64 bodyMemberId(const TestHttpRequest &request)
{
    const Json body = request.json().value_or(Json::object());
    const Json member = body.value("member", Json::object());
    return member.is_object() ? idOf(member.value("id", Json())) : -1;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Creates the list on first use and hands out the stored one, so the actions can move members
// through the reference.
Json &FakeCloud::friendList(const QString &kind)
{
    Json &list = m_friendLists[toStd(kind)];
    if (!list.is_array())
        list = Json::array();
    return list;
}

Json FakeCloud::listedMember(qint64 id) const
{
    for (const char *kind : FriendKinds) {
        // Reads with a default and not through friendList(), which may add a list and so cannot be
        // called from a const method. The first list holding the id wins.
        const Json list = m_friendLists.value(kind, Json::array());
        for (const Json &member : list) {
            if (member.is_object() && idOf(member.value("id", Json())) == id)
                return member;
        }
    }
    return Json();
}

// The answer is built when it runs, so a held read shows the lists as they are at release, with
// any action taken in between.
void FakeCloud::answerFriendRead(std::function<void()> answer)
{
    if (m_holdFriendReads)
        m_heldFriendReads.append(std::move(answer));
    else
        answer();
}

void FakeCloud::releaseFriendReads(bool newestFirst)
{
    m_holdFriendReads = false;
    // The waiting answers are moved out first, so the loop runs over a list that nothing else
    // changes.
    QList<std::function<void()>> held = std::exchange(m_heldFriendReads, {});
    if (newestFirst)
        std::reverse(held.begin(), held.end());
    for (const std::function<void()> &answer : held)
        answer();
}

// The friend lists, the member search, another member's friends, the relationship, the five
// friend actions and the user picks, over the state that friendList() and userPicks() hold.
void FakeCloud::addFriendRoutes()
{
    addRoute("GET", "/v1/member/friend/relationship", true,
        [this](const Exchange &e, const Match &, Account *) {
            const qint64 target = e->request().query.queryItemValue(u"targetId"_s).toLongLong();
            Json body = ok();
            body["friendStatus"] = "NONE";
            // The loop does not stop at a match, so for a member in several lists the last one in
            // FriendKinds decides.
            for (const char *kind : FriendKinds) {
                if (findById(friendList(QString::fromLatin1(kind)), target))
                    body["friendStatus"] = statusOfKind(kind);
            }
            e->respondJson(200, body);
        });
    addRoute("GET", "/v1/member/friend(?:/(receive|request|recommend))?", true,
        [this](const Exchange &e, const Match &m, Account *) {
            // The plain path leaves the optional group empty, and that stands for the friends
            // list.
            const QString kind = m.captured(1).isEmpty() ? u"friendsList"_s : m.captured(1);
            answerFriendRead([this, e, kind] {
                // A copy, so the status is written into the reply and not into the stored members.
                Json list = friendList(kind);
                for (Json &member : list)
                    member["friendStatus"] = statusOfKind(toStd(kind));
                e->respondJson(200, pageOf(list, e->request(), "members"));
            });
        });
    addRoute("GET", "/v1/member/member/(\\d+)/friend", true,
        [this](const Exchange &e, const Match &, Account *) {
            // The id in the path is not used: each member is shown with the signed-in member's own
            // friends.
            e->respondJson(200, pageOf(friendList(u"friendsList"_s), e->request(), "members"));
        });
    // Every member of the four lists whose name holds the nickname, case aside.
    addRoute("GET", "/v1/member/member/find/nickname", true,
        [this](const Exchange &e, const Match &, Account *) {
            answerFriendRead([this, e] { answerSearch(e); });
        });
}

void FakeCloud::answerSearch(const std::shared_ptr<TestHttpExchange> &e)
{
    // Decoded fully so that names with escaped characters can match. An empty nickname is
    // contained in each name and so finds everyone.
    const QString wanted
        = e->request().query.queryItemValue(u"nickname"_s, QUrl::FullyDecoded).trimmed();
    Json found = Json::array();
    for (const char *kind : FriendKinds) {
        // Taken by value, since the status is set on the found copy only. A member in two lists is
        // found twice, once with each status.
        for (Json member : friendList(QString::fromLatin1(kind))) {
            if (!fromStd(member.value("name", std::string())).contains(wanted, Qt::CaseInsensitive))
                continue;
            member["friendStatus"] = statusOfKind(kind);
            found.push_back(std::move(member));
        }
    }
    e->respondJson(200, pageOf(found, e->request(), "members"));
}

void FakeCloud::addFriendActionRoutes()
{
    // An action on a member that is not in its list changes nothing and is taken all the same,
    // as the cloud answers a repeated one; only the ones refuseFriendActions asked for fail.
    const auto act = [this](const Exchange &e, qint64 id, const char *from, const char *to) {
        // The refusal comes before the move, so the member stays in its list and a repeated action
        // can still succeed.
        if (m_refusedFriendActions > 0) {
            --m_refusedFriendActions;
            e->respondJson(409, failure("409", "Refused"));
            return;
        }
        Json member = takeMember(friendList(QString::fromLatin1(from)), id);
        // Without a `to` list the member is dropped, as on deny and unfriend. Otherwise it changes
        // lists: requesting member 7 takes it out of "recommend" and puts it in "request" as
        // FRIEND_REQUESTED.
        if (to && !member.is_null()) {
            member["friendStatus"] = statusOfKind(to);
            friendList(QString::fromLatin1(to)).push_back(std::move(member));
        }
        e->respondJson(200, ok());
    };
    addRoute("POST", "/v1/member/friend/request", true,
        [act](const Exchange &e, const Match &, Account *) {
            act(e, bodyMemberId(e->request()), "recommend", "request");
        });
    addRoute("POST", "/v1/member/friend/approve", true,
        [act](const Exchange &e, const Match &, Account *) {
            act(e, bodyMemberId(e->request()), "receive", "friendsList");
        });
    addRoute(
        "POST", "/v1/member/friend/deny", true, [act](const Exchange &e, const Match &, Account *) {
            act(e, bodyMemberId(e->request()), "receive", nullptr);
        });
    addRoute("DELETE", "/v1/member/friend/request", true,
        [act](const Exchange &e, const Match &, Account *) {
            // The DELETE routes read the id from the query, where the POST ones use the body.
            // Taking back a request returns the member to the recommended ones.
            act(e, e->request().query.queryItemValue(u"memberId"_s).toLongLong(), "request",
                "recommend");
        });
    addRoute(
        "DELETE", "/v1/member/friend", true, [act](const Exchange &e, const Match &, Account *) {
            act(e, e->request().query.queryItemValue(u"memberId"_s).toLongLong(), "friendsList",
                nullptr);
        });

    // The user picks: "friend" keeps the groups of the member's friends; the member-name sorts
    // order by the member's name, the recent one keeps the seeded order.
    addRoute("GET", "/v1/member/playlist/userpick/(all|friend)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            // The scope is copied out of the match because a held answer runs after the handler
            // has returned.
            answerFriendRead([this, e, scope = m.captured(1)] { answerUserPicks(e, scope); });
        });
}

void FakeCloud::answerUserPicks(const std::shared_ptr<TestHttpExchange> &e, const QString &scope)
{
    Json groups = Json::array();
    for (const Json &group : m_userPicks) {
        const qint64 owner = idOf(group.value("member", Json::object()).value("id", Json()));
        // Friendship is checked when the answer runs, so a group disappears from the "friend"
        // scope once its owner is unfriended.
        if (scope == u"friend"_s && !findById(friendList(u"friendsList"_s), owner))
            continue;
        groups.push_back(group);
    }
    const QString sort = e->request().query.queryItemValue(u"sortType"_s);
    if (sort == u"MEMBER_NAME_ASC"_s || sort == u"MEMBER_NAME_DESC"_s) {
        const bool ascending = sort == u"MEMBER_NAME_ASC"_s;
        // Stable, so groups with equal names keep their seeded order in both directions.
        // Descending swaps the operands and does not negate the result, since a comparison must be
        // false for equal names. Names compare byte by byte, which puts "Zoe" before "adam".
        std::stable_sort(groups.begin(), groups.end(), [ascending](const Json &a, const Json &b) {
            const std::string left = a.value("member", Json::object()).value("name", "");
            const std::string right = b.value("member", Json::object()).value("name", "");
            return ascending ? left < right : right < left;
        });
    }
    // Paging comes after filtering and sorting, so the total counts the kept groups only. With
    // page 1 and size 2, five groups give the third and fourth.
    Json body = pageOf(groups, e->request(), "userPicks");
    // Echoes the page with the same lower bound pageOf() uses, so a negative one is reported as 0.
    body["page"] = qMax(0, queryInt(e->request(), u"page"_s, 0));
    e->respondJson(200, body);
}

} // namespace orvia::test
