/*
 * Answers a video proxy's search, suggestion, channel and playlist-search requests with made-up
 * JSON worked out from the request. addRoutes() registers the handlers, on the object's own host
 * in the constructor and on a second host through serveOn(), and both sets share this object's
 * hold flag, queue and picture base. A channel is read as a chain: the GET answer carries a
 * "nextPage" record, and a POST that sends back its "body" value gets the following page from
 * answerChannelPage(). Those POSTs can be queued and answered later, while every other route
 * answers at once.
 */
#include "fakes/fake_video_proxy.h"

#include "fakes/fake_cloud_replies.h"

#include <QUrlQuery>

#include <cstdio>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A video of the proxy's own channel, which it names as the site does: by its uploader.
Json video(const std::string &id)
{
    // The same id goes into the title and the link, so video("t1") is "Video t1" at watch?v=t1.
    // Callers overwrite single fields afterwards, as the search route does with "url" and the big
    // channel with the uploader.
    Json item = Json::object();
    item["id"] = id;
    item["title"] = "Video " + id;
    item["url"] = "https://video.invalid/watch?v=" + id;
    item["uploaderName"] = "Channel";
    item["uploaderUrl"] = std::string("https://video.invalid/channel/") + FakeVideoProxy::ChannelId;
    return item;
}

// A 2 × 2 grey PNG.
const QByteArray &tinyPng()
{
    // Decoded on first use and kept for the life of the program, so the returned reference stays
    // valid.
    static const QByteArray png
        = QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAADklEQVR4nGNoAAMGC"
                                 "AUAKg4GARWeQtcAAAAASUVORK5CYII=");
    return png;
}

QString videoIdOf(const QString &watchLink)
{
    return QUrlQuery(QUrl(watchLink)).queryItemValue(u"v"_s, QUrl::FullyDecoded);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The routes go in before the host has started. That works because no origin is read here:
// bigChannelPage() asks for it while answering.
FakeVideoProxy::FakeVideoProxy(const TestCa *ca, QObject *parent)
    : QObject(parent), m_host(u"Fake video proxy"_s, ca)
{
    addRoutes(m_host);
}

// The handlers added here capture this object, so it must outlive the requests `host` takes. The
// picture base is one field for both hosts: after this call the big channel names its pictures
// under `host` on the object's own host too, until setPictureBase() changes it.
void FakeVideoProxy::serveOn(FakeServiceHost &host)
{
    m_pictureBase = host.origin();
    addRoutes(host);
}

FakeVideoProxy::~FakeVideoProxy() = default;

void FakeVideoProxy::servePictures(TestHttpServer &server)
{
    // A fallback rather than a route, so it also has to answer paths that are not pictures, with
    // 404. The pattern is anchored at both ends: "/img/12.png" matches, "/img/12.png.bak" and
    // "/img/a.png" do not.
    server.setFallback([](const std::shared_ptr<TestHttpExchange> &exchange) {
        static const QRegularExpression picture(u"^/img/[0-9]+\\.png$"_s);
        if (picture.match(exchange->request().path).hasMatch())
            exchange->respond(200, tinyPng(), {{"Content-Type", "image/png"}});
        else
            exchange->respond(404);
    });
}

// Builds page `page`, counted from 0, of the big channel. Page 0 holds videos 0 to 19 and page 24,
// the last, 480 to 499. answerChannelPage() checks the range before it calls this; a page past the
// end would give an empty list.
Json FakeVideoProxy::bigChannelPage(int page) const
{
    const QString pictures = m_pictureBase.isEmpty() ? origin() : m_pictureBase;
    Json videos = Json::array();
    for (int i = page * BigChannelPage; i < qMin(BigChannelVideos, (page + 1) * BigChannelPage);
         ++i) {
        // "bigvid" and five padded digits make 11 characters, the length of the site's own ids;
        // video 7 is "bigvid00007".
        char id[20];
        std::snprintf(id, sizeof id, "bigvid%05d", i);
        Json entry = video(id);
        entry["thumbnailUrl"]
            = (pictures + u"/img/"_s + QString::number(i) + u".png"_s).toStdString();
        // Duration and view count grow with the index, so each video can be told apart by them:
        // video 7 has 67 and 1007.
        entry["duration"] = 60 + i;
        entry["viewCount"] = 1000 + i;
        entry["uploaderName"] = "Big channel";
        entry["uploaderUrl"] = std::string("https://video.invalid/channel/") + BigChannelId;
        videos.push_back(std::move(entry));
    }
    Json body = Json::object();
    // Only the first page describes the channel; further pages carry videos and the continuation
    // alone.
    if (page == 0) {
        body["name"] = "Big channel";
        body["avatarUrl"] = (pictures + u"/img/0.png"_s).toStdString();
        body["bannerUrl"] = (pictures + u"/img/1.png"_s).toStdString();
    }
    body["relatedItems"] = std::move(videos);
    // Page 23 still names "page-24", as 24 * 20 = 480 is below 500. Page 24 reaches 500 and leaves
    // "nextPage" out, which ends the chain.
    if ((page + 1) * BigChannelPage < BigChannelVideos) {
        body["nextPage"] = Json::object({{"body", "page-" + std::to_string(page + 1)},
            {"ids", Json::array()}, {"url", "https://video.invalid/channel/more"}});
    }
    return body;
}

void FakeVideoProxy::releaseChannelPages()
{
    // The queued calls go straight to answerChannelPage() and not through the route, so running
    // them cannot queue them again.
    fake_cloud_replies::releaseHeld(m_holdPages, m_heldPages);
}

void FakeVideoProxy::answerChannelPage(
    const std::shared_ptr<TestHttpExchange> &exchange, const QString &id)
{
    // A body that is not JSON becomes a null value, fails the is_object() checks below and ends in
    // the 400.
    const Json sent = exchange->request().json().value_or(Json());
    if (id == QLatin1StringView(BigChannelId) && sent.is_object()) {
        const QString cursor = QString::fromStdString(sent.value("body", ""));
        bool read = false;
        const int page = cursor.startsWith(u"page-"_s) ? cursor.mid(5).toInt(&read) : 0;
        // "page-3" gives page 3. "page-0", "page-25" (25 * 20 is not below 500) and "page-x" are
        // turned down here and fall through to the 400 below, because the big channel's id is not
        // ChannelId.
        if (read && page > 0 && page * BigChannelPage < BigChannelVideos) {
            exchange->respondJson(200, bigChannelPage(page));
            return;
        }
    }
    // The small channel has one further page, reached with "cursor-1". The object check stands
    // before value() so that a field is looked up only in an object.
    if (id != QLatin1StringView(ChannelId) || !sent.is_object()
        || sent.value("body", "") != "cursor-1") {
        exchange->respondJson(400, Json::object({{"message", "bad continuation"}}));
        return;
    }
    Json body = Json::object({{"videos", Json::array({video("c2")})}});
    // The list appears under both names, as on the channel's first page. There is no "nextPage",
    // so the chain stops after "c2".
    body["relatedItems"] = body["videos"];
    exchange->respondJson(200, body);
}

void FakeVideoProxy::addRoutes(FakeServiceHost &host)
{
    using Exchange = FakeServiceHost::Exchange;
    using Match = QRegularExpressionMatch;
    const QString proxy = u"/newpipe/v1"_s;
    const auto byWatchLink = [](const Exchange &exchange, const Match &) {
        // The link is itself a query value, so it is decoded first and only then searched for its
        // own "v".
        const QString id
            = videoIdOf(exchange->request().query.queryItemValue(u"playurl"_s, QUrl::FullyDecoded));
        if (id.isEmpty()) {
            exchange->respondJson(400, Json::object({{"message", "playurl missing"}}));
            return;
        }
        exchange->respondJson(200, video(id.toStdString()));
    };
    host.route("GET", proxy + u"/get"_s, byWatchLink);
    host.route("GET", proxy + u"/streamInfo"_s, byWatchLink);
    host.route("GET", proxy + u"/(tracks|playlist)"_s, [](const Exchange &exchange, const Match &) {
        Json body = Json::object();
        body["tracks"] = Json::array({video("t1"), video("t2")});
        exchange->respondJson(200, body);
    });
    host.route("GET", proxy + u"/suggestion"_s, [](const Exchange &exchange, const Match &) {
        const std::string text = exchange->request()
                                     .query.queryItemValue(u"search"_s, QUrl::FullyDecoded)
                                     .toStdString();
        Json body = Json::object();
        // One entry is a plain string and the other an object with a title: "jazz" gives "jazz
        // live" and {"title": "jazz remix"}.
        body["data"] = Json::array({text + " live", Json::object({{"title", text + " remix"}})});
        exchange->respondJson(200, body);
    });
    // Two pages of three results: "/search" the first, "/more" with nextPageId "p2" the last.
    host.route(
        "GET", proxy + u"/(search|more)"_s, [](const Exchange &exchange, const Match &match) {
            const bool more = match.captured(1) == u"more"_s;
            if (more && exchange->request().query.queryItemValue(u"nextPageId"_s) != u"p2"_s) {
                exchange->respondJson(400, Json::object({{"message", "unknown page"}}));
                return;
            }
            // Their links name video ids of the site's form (11 characters), as the app
            // takes only those for videos.
            Json info = Json::array();
            for (int i = 1; i <= 3; ++i) {
                const std::string id = (more ? "b" : "a") + std::to_string(i);
                Json item = video(id);
                // "searchVid" and "a1" make the 11 characters. "id" keeps the short form, so an
                // entry's "id" and the id in its link differ.
                item["url"] = "https://video.invalid/watch?v=searchVid" + id;
                info.push_back(std::move(item));
            }
            Json body = Json::object();
            body["info"] = std::move(info);
            // An empty next-page id marks the last page.
            body["nextPageId"] = more ? "" : "p2";
            body["nextPageUrl"] = more ? "" : "https://video.invalid/next";
            exchange->respondJson(200, body);
        });
    host.route(
        "GET", proxy + u"/channel/([^/]+)"_s, [this](const Exchange &exchange, const Match &match) {
            const QString id = match.captured(1);
            if (id == QLatin1StringView(TopicChannelId)) {
                // The HTTP status is 404 while the "code" in the body is the text "400.22", so the
                // two have to be read separately.
                exchange->respondJson(404,
                    Json::object(
                        {{"code", "400.22"}, {"message", "Topic channels are not supported"}}));
                return;
            }
            if (id == QLatin1StringView(ForbiddenChannelId)) {
                exchange->respondJson(
                    403, Json::object({{"code", "403"}, {"message", "forbidden"}}));
                return;
            }
            Json body = Json::object();
            if (id == QLatin1StringView(ChannelId)) {
                body["name"] = "Channel";
                body["videos"] = Json::array({video("c1")});
                body["relatedItems"] = body["videos"];
                body["nextPage"]
                    = Json::object({{"body", "cursor-1"}, {"ids", Json::array()}, {"url", "u"}});
            } else if (id == QLatin1StringView(BigChannelId)) {
                body = bigChannelPage(0);
            } else if (id == QLatin1StringView(EmptyChannelId)) {
                body["name"] = "Quiet channel";
            } else if (id == QLatin1StringView(BlankChannelId)) {
                body = Json::object();
            } else if (id == QLatin1StringView(OddChannelId)) {
                body["name"] = "Odd channel";
                // The one readable entry, "o1", sits between a number, a string and an empty
                // array, so a reader has to skip bad entries on both sides of it.
                body["relatedItems"] = Json::array({1, "text", video("o1"), Json::array()});
            } else {
                exchange->respondJson(
                    404, Json::object({{"code", "404"}, {"message", "not found"}}));
                return;
            }
            exchange->respondJson(200, body);
        });
    host.route("POST", proxy + u"/channel/([^/]+)/more"_s,
        [this](const Exchange &exchange, const Match &match) {
            if (m_holdPages) {
                // The queued call holds its own copy of the exchange pointer and of the id, since
                // `match` is gone once the handler returns.
                m_heldPages.append(
                    [this, exchange, id = match.captured(1)] { answerChannelPage(exchange, id); });
                return;
            }
            answerChannelPage(exchange, match.captured(1));
        });
    // The big channel's pictures: one small PNG for every video.
    host.route("GET", u"/img/([0-9]+)\\.png"_s, [](const Exchange &exchange, const Match &) {
        exchange->respond(200, tinyPng(), {{"Content-Type", "image/png"}});
    });
    host.route("GET", u"/pc/plstapi/platSearch"_s, [](const Exchange &exchange, const Match &) {
        const QUrlQuery &query = exchange->request().query;
        // Pages count from 1. A missing or unreadable number reads as 0 and is raised to 1, for
        // the page and the size alike.
        const int page = qMax(1, query.queryItemValue(u"page"_s).toInt());
        const int size = qMax(1, query.queryItemValue(u"size"_s).toInt());
        Json data = Json::array();
        // Page 3 of size 10 covers indexes 20 to 24 and so ids 21 to 25. Page 4 gives an empty
        // list, still with a "totalCount" of 25.
        for (int i = (page - 1) * size; i < qMin(PlaylistCount, page * size); ++i)
            data.push_back(Json::object({{"plstId", i + 1}}));
        Json body = Json::object();
        body["data"] = std::move(data);
        body["totalCount"] = PlaylistCount;
        exchange->respondJson(200, body);
    });
}

} // namespace orvia::test
