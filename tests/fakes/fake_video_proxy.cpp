#include "fakes/fake_video_proxy.h"

#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

Json video(const std::string &id)
{
    Json item = Json::object();
    item["id"] = id;
    item["title"] = "Video " + id;
    item["url"] = "https://video.invalid/watch?v=" + id;
    return item;
}

QString videoIdOf(const QString &watchLink)
{
    return QUrlQuery(QUrl(watchLink)).queryItemValue(u"v"_s, QUrl::FullyDecoded);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

FakeVideoProxy::FakeVideoProxy(const TestCa *ca, QObject *parent)
    : QObject(parent), m_host(u"Fake video proxy"_s, ca)
{
    addRoutes();
}

FakeVideoProxy::~FakeVideoProxy() = default;

void FakeVideoProxy::addRoutes()
{
    using Exchange = FakeServiceHost::Exchange;
    using Match = QRegularExpressionMatch;
    const QString proxy = u"/newpipe/v1"_s;
    const auto byWatchLink = [](const Exchange &exchange, const Match &) {
        const QString id
            = videoIdOf(exchange->request().query.queryItemValue(u"playurl"_s, QUrl::FullyDecoded));
        if (id.isEmpty()) {
            exchange->respondJson(400, Json::object({{"message", "playurl missing"}}));
            return;
        }
        exchange->respondJson(200, video(id.toStdString()));
    };
    m_host.route("GET", proxy + u"/get"_s, byWatchLink);
    m_host.route("GET", proxy + u"/streamInfo"_s, byWatchLink);
    m_host.route(
        "GET", proxy + u"/(tracks|playlist)"_s, [](const Exchange &exchange, const Match &) {
            Json body = Json::object();
            body["tracks"] = Json::array({video("t1"), video("t2")});
            exchange->respondJson(200, body);
        });
    m_host.route("GET", proxy + u"/suggestion"_s, [](const Exchange &exchange, const Match &) {
        const std::string text = exchange->request()
                                     .query.queryItemValue(u"search"_s, QUrl::FullyDecoded)
                                     .toStdString();
        Json body = Json::object();
        body["data"] = Json::array({text + " live", Json::object({{"title", text + " remix"}})});
        exchange->respondJson(200, body);
    });
    // Two pages of three results: "/search" the first, "/more" with nextPageId "p2" the last.
    m_host.route(
        "GET", proxy + u"/(search|more)"_s, [](const Exchange &exchange, const Match &match) {
            const bool more = match.captured(1) == u"more"_s;
            if (more && exchange->request().query.queryItemValue(u"nextPageId"_s) != u"p2"_s) {
                exchange->respondJson(400, Json::object({{"message", "unknown page"}}));
                return;
            }
            Json info = Json::array();
            for (int i = 1; i <= 3; ++i)
                info.push_back(video((more ? "b" : "a") + std::to_string(i)));
            Json body = Json::object();
            body["info"] = std::move(info);
            body["nextPageId"] = more ? "" : "p2";
            body["nextPageUrl"] = more ? "" : "https://video.invalid/next";
            exchange->respondJson(200, body);
        });
    m_host.route(
        "GET", proxy + u"/channel/([^/]+)"_s, [](const Exchange &exchange, const Match &match) {
            const QString id = match.captured(1);
            if (id == QLatin1StringView(TopicChannelId)) {
                exchange->respondJson(404,
                    Json::object(
                        {{"code", "400.22"}, {"message", "Topic channels are not supported"}}));
                return;
            }
            if (id != QLatin1StringView(ChannelId)) {
                exchange->respondJson(
                    404, Json::object({{"code", "404"}, {"message", "not found"}}));
                return;
            }
            Json body = Json::object();
            body["name"] = "Channel";
            body["videos"] = Json::array({video("c1")});
            body["nextPage"]
                = Json::object({{"body", "cursor-1"}, {"ids", Json::array()}, {"url", "u"}});
            exchange->respondJson(200, body);
        });
    m_host.route("POST", proxy + u"/channel/([^/]+)/more"_s,
        [](const Exchange &exchange, const Match &match) {
            const Json sent = exchange->request().json().value_or(Json());
            if (match.captured(1) != QLatin1StringView(ChannelId) || !sent.is_object()
                || sent.value("body", "") != "cursor-1") {
                exchange->respondJson(400, Json::object({{"message", "bad continuation"}}));
                return;
            }
            exchange->respondJson(200, Json::object({{"videos", Json::array({video("c2")})}}));
        });
    m_host.route("GET", u"/pc/plstapi/platSearch"_s, [](const Exchange &exchange, const Match &) {
        const QUrlQuery &query = exchange->request().query;
        const int page = qMax(1, query.queryItemValue(u"page"_s).toInt());
        const int size = qMax(1, query.queryItemValue(u"size"_s).toInt());
        Json data = Json::array();
        for (int i = (page - 1) * size; i < qMin(PlaylistCount, page * size); ++i)
            data.push_back(Json::object({{"plstId", i + 1}}));
        Json body = Json::object();
        body["data"] = std::move(data);
        body["totalCount"] = PlaylistCount;
        exchange->respondJson(200, body);
    });
}

} // namespace orvia::test
