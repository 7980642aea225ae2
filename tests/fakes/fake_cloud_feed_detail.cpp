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

// The reply `replyId` anywhere in `thread`, answers included; nullptr when there is none.
Json *findReply(Json &thread, qint64 replyId)
{
    for (Json &reply : thread) {
        if (reply.value("replyId", qint64(-1)) == replyId)
            return &reply;
        if (Json *answers
            = reply.contains("childFeedReplies") ? &reply["childFeedReplies"] : nullptr;
            answers && answers->is_array()) {
            if (Json *found = findReply(*answers, replyId))
                return found;
        }
    }
    return nullptr;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

Json &FakeCloud::feedReplies(qint64 postId)
{
    Json &thread = m_feedReplies[std::to_string(postId)];
    if (thread.is_array())
        return thread;
    // A post written with its first replies starts its thread with them.
    thread = Json::array();
    if (const Json *post = findById(m_feedPosts, postId)) {
        for (Json reply : post->value("replies", Json::array())) {
            if (!reply.is_object())
                continue;
            for (const auto &[key, fallback] :
                {std::pair<const char *, Json>{"deleted", false}, {"contents", ""},
                    {"createdAt", "2026-12-28 10:00:00"}, {"childFeedReplies", Json::array()}}) {
                if (!reply.contains(key))
                    reply[key] = fallback;
            }
            thread.push_back(std::move(reply));
        }
    }
    return thread;
}

Json FakeCloud::listedPost(const Json &post)
{
    Json listed = post;
    Json replies = Json::array();
    for (const Json &reply : feedReplies(idOf(post.value("id", Json())))) {
        Json top = reply;
        top.erase("childFeedReplies");
        replies.push_back(std::move(top));
    }
    listed["replies"] = std::move(replies);
    return listed;
}

void FakeCloud::releaseReplyReads(bool newestFirst)
{
    m_holdReplyReads = false;
    QList<std::function<void()>> held = std::exchange(m_heldReplyReads, {});
    if (newestFirst)
        std::reverse(held.begin(), held.end());
    for (const std::function<void()> &answer : held)
        answer();
}

void FakeCloud::addFeedDetailRoutes()
{
    const auto refused = [this](const Exchange &e) {
        if (m_refusedFeedWrites <= 0)
            return false;
        --m_refusedFeedWrites;
        e->respondJson(500, failure("500.2", "The change was not saved"));
        return true;
    };
    addRoute("GET", "/v1/member/feed/(\\d+)", false,
        [this](const Exchange &e, const Match &m, Account *) {
            if (m_failFeedDetail) {
                e->respondJson(500, failure("500.1", "The post could not be read"));
                return;
            }
            const Json *post = findById(m_feedPosts, m.captured(1).toLongLong());
            if (!post) {
                e->respondJson(404, failure("404.1", "No such post"));
                return;
            }
            Json body = listedPost(*post);
            body["code"] = "200";
            e->respondJson(200, body);
        });
    addRoute("GET", "/v1/member/reply", false, [this](const Exchange &e, const Match &, Account *) {
        const qint64 postId = e->request().query.queryItemValue(u"feedId"_s).toLongLong();
        Json body = ok();
        body["feedReplies"] = feedReplies(postId);
        body["replyCount"] = feedReplies(postId).size();
        const auto answer = [e, body] { e->respondJson(200, body); };
        if (m_holdReplyReads)
            m_heldReplyReads.append(answer);
        else
            answer();
    });
    addRoute("POST", "/v1/member/reply", true,
        [this, refused](const Exchange &e, const Match &, Account *member) {
            if (refused(e))
                return;
            const Json body = e->request().json().value_or(Json::object());
            const qint64 postId = idOf(body.value("feedId", Json()));
            Json *post = findById(m_feedPosts, postId);
            if (!post) {
                e->respondJson(200, failure("404.1", "No such post"));
                return;
            }
            Json reply = Json::object();
            reply["replyId"] = m_nextReplyId++;
            reply["memberId"] = member->id;
            reply["memberName"] = toStd(member->name);
            reply["memberProfileImage"] = toStd(member->profileImage);
            reply["contents"] = body.value("contents", std::string());
            reply["createdAt"] = "2026-12-29 10:00:00";
            reply["deleted"] = false;
            reply["childFeedReplies"] = Json::array();
            Json &thread = feedReplies(postId);
            Json *parent = body.contains("parentReplyId")
                ? findReply(thread, idOf(body["parentReplyId"]))
                : nullptr;
            if (parent) {
                reply["parentReplyId"] = (*parent)["replyId"];
                (*parent)["childFeedReplies"].push_back(std::move(reply));
            } else {
                thread.push_back(std::move(reply));
            }
            (*post)["replyCount"] = post->value("replyCount", 0) + 1;
            e->respondJson(200, ok());
        });
    addRoute("PUT", "/v1/member/reply/(\\d+)", true,
        [this, refused](const Exchange &e, const Match &m, Account *) {
            if (refused(e))
                return;
            const Json body = e->request().json().value_or(Json::object());
            for (auto &entry : m_feedReplies.items()) {
                if (Json *reply = findReply(entry.value(), m.captured(1).toLongLong())) {
                    (*reply)["contents"] = body.value("contents", std::string());
                    e->respondJson(200, ok());
                    return;
                }
            }
            e->respondJson(200, failure("404.2", "No such reply"));
        });
    addRoute("DELETE", "/v1/member/reply/(\\d+)", true,
        [this, refused](const Exchange &e, const Match &m, Account *) {
            if (refused(e))
                return;
            for (auto &entry : m_feedReplies.items()) {
                if (Json *reply = findReply(entry.value(), m.captured(1).toLongLong())) {
                    (*reply)["deleted"] = true;
                    e->respondJson(200, ok());
                    return;
                }
            }
            e->respondJson(200, failure("404.2", "No such reply"));
        });
    addRoute("DELETE", "/v1/member/feed/(\\d+)", true,
        [this, refused](const Exchange &e, const Match &m, Account *) {
            if (refused(e))
                return;
            const qint64 postId = m.captured(1).toLongLong();
            if (!findById(m_feedPosts, postId)) {
                e->respondJson(200, failure("404.1", "No such post"));
                return;
            }
            eraseIds(m_feedPosts, {postId});
            e->respondJson(200, ok());
        });
}

} // namespace orvia::test
