#include "fakes/fake_cloud.h"

#include "fakes/fake_cloud_replies.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace fake_cloud_replies;
using Exchange = std::shared_ptr<TestHttpExchange>;
using Match = QRegularExpressionMatch;

constexpr int MaxImageSide = 2000;

// The chosen media types of a request ("TIDAL,QOBUZ"); empty: all.
QStringList mediaTypesOf(const TestHttpRequest &request)
{
    return request.query.queryItemValue(u"mediaTypes"_s, QUrl::FullyDecoded)
        .split(u',', Qt::SkipEmptyParts);
}

bool chosen(const Json &post, const QStringList &types)
{
    return types.isEmpty() || types.contains(fromStd(post.value("mediaType", std::string())));
}

QByteArray picture(int seed, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 47) % 360, 140, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

void FakeCloud::releaseFeedReads(bool newestFirst)
{
    m_holdFeedReads = false;
    QList<std::function<void()>> held = std::exchange(m_heldFeedReads, {});
    if (newestFirst)
        std::reverse(held.begin(), held.end());
    for (const std::function<void()> &answer : held)
        answer();
}

QString FakeCloud::feedImageUrl(int seed, int width, int height) const
{
    return origin() + u"/feed-images/"_s + QString::number(seed) + u'-' + QString::number(width)
        + u'x' + QString::number(height) + u".png"_s;
}

void FakeCloud::answerFeedPage(
    const std::shared_ptr<TestHttpExchange> &exchange, std::optional<qint64> memberId)
{
    const auto answer = [this, e = exchange, memberId] {
        const TestHttpRequest &request = e->request();
        const QStringList types = mediaTypesOf(request);
        const int size = qMax(1, queryInt(request, u"size"_s, 20));
        const QString cursorText = request.query.queryItemValue(u"feedId"_s);
        bool afterCursor = cursorText.isEmpty();
        const qint64 cursor = cursorText.toLongLong();
        Json feeds = Json::array();
        bool more = false;
        qint64 total = 0;
        for (const Json &post : m_feedPosts) {
            if (memberId
                && idOf(post.value("member", Json::object()).value("id", Json())) != *memberId)
                continue;
            ++total;
            if (!afterCursor) {
                afterCursor = idOf(post.value("id", Json())) == cursor;
                continue;
            }
            if (!chosen(post, types))
                continue;
            if (int(feeds.size()) == size) {
                more = true;
                continue;
            }
            feeds.push_back(listedPost(post));
        }
        Json body = ok();
        body["feeds"] = std::move(feeds);
        body["last"] = !more;
        body["totalCount"] = total;
        e->respondJson(200, body);
    };
    if (m_holdFeedReads)
        m_heldFeedReads.append(answer);
    else
        answer();
}

void FakeCloud::addFeedRoutes()
{
    addRoute("GET", "/v1/member/feed/filteredByLanguage/with-top-reply", true,
        [this](const Exchange &e, const Match &, Account *) { answerFeedPage(e, std::nullopt); });
    // One member's posts: those whose "member" has that id.
    addRoute("GET", "/v1/member/feed/member/(\\d+)", true,
        [this](const Exchange &e, const Match &m, Account *) {
            answerFeedPage(e, m.captured(1).toLongLong());
        });
    addRoute("GET", "/v1/member/feed/new/count", true,
        [this](const Exchange &e, const Match &, Account *) {
            const QStringList types = mediaTypesOf(e->request());
            int count = 0;
            // The posts listed ahead of the one marked last (all of them before any mark).
            for (const Json &post : m_feedPosts) {
                if (idOf(post.value("id", Json())) == m_markedLastFeed)
                    break;
                if (chosen(post, types))
                    ++count;
            }
            Json body = ok();
            body["count"] = count;
            e->respondJson(200, body);
        });
    addRoute("PUT", "/v1/member/feed/(\\d+)/markLast", true,
        [this](const Exchange &e, const Match &m, Account *) {
            m_markedLastFeed = m.captured(1).toLongLong();
            e->respondJson(200, ok());
        });
    addRoute("POST", "/v1/member/feed/thumbup", true,
        [this](const Exchange &e, const Match &, Account *) {
            if (m_refusedThumbups > 0) {
                --m_refusedThumbups;
                e->respondJson(500, failure("500.1", "The like was not saved"));
                return;
            }
            const Json body = e->request().json().value_or(Json::object());
            Json *post = findById(m_feedPosts, idOf(body.value("feedId", Json())));
            if (!post) {
                e->respondJson(200, failure("404.1", "No such post"));
                return;
            }
            const bool like = body.value("thumbup", false);
            const bool was = post->value("thumbup", false);
            const qint64 count = post->value("thumbupCount", qint64(0));
            if (like != was)
                (*post)["thumbupCount"] = std::max<qint64>(0, count + (like ? 1 : -1));
            (*post)["thumbup"] = like;
            e->respondJson(200, ok());
        });
    addRoute("GET", "/feed-images/(\\d+)-(\\d+)x(\\d+)\\.png", false,
        [](const Exchange &e, const Match &m, Account *) {
            const int width = std::clamp(m.captured(2).toInt(), 1, MaxImageSide);
            const int height = std::clamp(m.captured(3).toInt(), 1, MaxImageSide);
            e->respond(200, picture(m.captured(1).toInt(), width, height),
                {{"Content-Type", "image/png"}});
        });
}

} // namespace orvia::test
