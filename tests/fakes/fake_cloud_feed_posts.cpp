/*
 * Serves the feed's write side in memory: picture uploads, new posts and edits. Both upload routes
 * take an id from nextId() and file the picture's address under it in m_uploadedImages; a post or
 * edit body then names pictures by those ids, and takeContent() turns them back into addresses. So
 * an upload has to come before the post that uses it. Refusals are driven by two counters, one
 * shared by the upload routes and one shared by posting and editing, and are checked before
 * anything is stored.
 */
#include "fakes/fake_cloud.h"

#include "fakes/fake_cloud_replies.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace fake_cloud_replies;
using Exchange = std::shared_ptr<TestHttpExchange>;
using Match = QRegularExpressionMatch;

// The fields a post takes from a new post's or an edit's body.
void takeContent(Json &post, const Json &body, const QHash<qint64, QString> &uploaded)
{
    // A field the body leaves out is set to empty text, not kept, so an edit replaces the old
    // content and does not merge with it.
    for (const char *field : {"title", "contents", "shareType"})
        post[field] = body.value(field, Json(""));
    Json tags = Json::array();
    // Tags come as objects or as bare values, and both are stored flat: {"tag": "jazz"} and "jazz"
    // each become "jazz".
    for (const Json &tag : body.value("tags", Json::array()))
        tags.push_back(tag.is_object() ? tag.value("tag", Json("")) : tag);
    post["tags"] = std::move(tags);
    Json images = Json::array();
    for (const Json &id : body.value("images", Json::array())) {
        // An id that is no integer, or that no upload gave, still adds an image entry, with an
        // empty address, so the post keeps as many images as the body listed.
        const qint64 imageId = id.is_number_integer() ? id.get<qint64>() : -1;
        images.push_back(Json{{"url", toStd(uploaded.value(imageId))}});
    }
    post["images"] = std::move(images);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

void FakeCloud::addFeedPostRoutes()
{
    // Counts the upload; answers the refusal of the failing one and tells whether it did.
    const auto refusedUpload = [this](const Exchange &e) {
        // The count goes up on each upload of either route, refused or not. With m_failingUpload
        // at 2 the first passes, the second is refused and the third passes again.
        if (++m_uploadsCounted != m_failingUpload)
            return false;
        e->respondJson(500, failure("500.3", "The picture was not stored"));
        return true;
    };
    // A feed picture from this computer: its id also in the "file" map, where posts read it.
    addRoute("POST", "/v1/member/file/upload/id/IMAGE", true,
        [this, refusedUpload](const Exchange &e, const Match &, Account *) {
            if (refusedUpload(e))
                return;
            const qint64 id = nextId();
            m_uploadedImages.insert(id, feedImageUrl(int(id), 400, 400));
            Json body = ok();
            body["id"] = id;
            body["file"] = Json{{"id", id}, {"url", toStd(m_uploadedImages.value(id))}};
            e->respondJson(200, body);
        });
    addRoute("POST", "/v1/member/file/image/url", true,
        [this, refusedUpload](const Exchange &e, const Match &, Account *) {
            if (refusedUpload(e))
                return;
            const qint64 id = nextId();
            // The address is stored fully decoded, so the post's image shows it as it was before
            // being escaped for the query.
            m_uploadedImages.insert(
                id, e->request().query.queryItemValue(u"fileUrl"_s, QUrl::FullyDecoded));
            Json body = ok();
            body["id"] = id;
            e->respondJson(200, body);
        });
    const auto refusedPost = [this](const Exchange &e) {
        // Counts down over new posts and edits together: at 2, the next two of either kind are
        // refused and the third is taken.
        if (m_refusedFeedPosts <= 0)
            return false;
        --m_refusedFeedPosts;
        e->respondJson(400, failure("403.9", "This member may not post"));
        return true;
    };
    addRoute("POST", "/v1/member/feed", true,
        [this, refusedPost](const Exchange &e, const Match &, Account *member) {
            if (refusedPost(e))
                return;
            const Json body = e->request().json().value_or(Json::object());
            const qint64 id = nextId();
            Json post = Json{{"id", id},
                {"member",
                    Json{{"id", member->id}, {"name", toStd(member->name)},
                        {"profileImage", toStd(member->profileImage)}}},
                {"mediaType", body.value("mediaType", Json(""))},
                {"registDatetime",
                    toStd(QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s))},
                {"thumbup", false}, {"thumbupCount", 0}, {"replyCount", 0},
                {"dataType", body.value("dataType", Json(""))}};
            // These keys are copied only when the body has them, so an ordinary post has no target
            // key at all, not an empty one.
            for (const char *target : {"targetId", "targetClientKey"}) {
                if (body.contains(target))
                    post[target] = body[target];
            }
            takeContent(post, body, m_uploadedImages);
            // New posts go in front, which keeps m_feedPosts newest first.
            m_feedPosts.insert(m_feedPosts.begin(), std::move(post));
            Json answer = ok();
            answer["id"] = id;
            e->respondJson(200, answer);
        });
    // An edit goes through takeContent() alone, so the id, author, date, media type, targets and
    // counts stay as they were first stored.
    addRoute("PUT", "/v1/member/feed/(\\d+)", true,
        [this, refusedPost](const Exchange &e, const Match &m, Account *) {
            if (refusedPost(e))
                return;
            // A post this cloud does not hold is taken as edited all the same.
            if (Json *post = findById(m_feedPosts, m.captured(1).toLongLong()))
                takeContent(*post, e->request().json().value_or(Json::object()), m_uploadedImages);
            e->respondJson(200, ok());
        });
}

} // namespace orvia::test
