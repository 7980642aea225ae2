#include "fakes/fake_image_search.h"

#include <QBuffer>
#include <QImage>
#include <QUrlQuery>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

FakeImageSearch::FakeImageSearch(const TestCa *ca, QObject *parent)
    : FakeServiceHost(u"Fake Image Search"_s, ca, parent)
{
    using Match = QRegularExpressionMatch;
    route("GET", u"/v1/search/image"_s, [this](const Exchange &exchange, const Match &) {
        const TestHttpRequest &request = exchange->request();
        if (request.header("X-Naver-Client-Id") != ClientId
            || request.header("X-Naver-Client-Secret") != ClientSecret) {
            exchange->respondJson(401,
                Json::object({{"errorMessage", "Authentication failed"}, {"errorCode", "024"}}));
            return;
        }
        bool startRead = false;
        bool displayRead = false;
        const int start = request.query.queryItemValue(u"start"_s).toInt(&startRead);
        const int display = request.query.queryItemValue(u"display"_s).toInt(&displayRead);
        if (request.query.queryItemValue(u"query"_s).isEmpty() || !startRead || !displayRead
            || start < 1 || start > 1000 || display < 1 || display > 100) {
            exchange->respondJson(
                400, Json::object({{"errorMessage", "Invalid request"}, {"errorCode", "SE01"}}));
            return;
        }
        Json items = Json::array();
        for (int n = start; n < start + display && n <= m_total; ++n) {
            items.push_back(Json::object({{"title", "Picture " + std::to_string(n)},
                {"link", "https://img.invalid/" + std::to_string(n) + ".jpg"},
                {"thumbnail", "https://thumb.invalid/" + std::to_string(n) + ".jpg"},
                {"sizeheight", "600"}, {"sizewidth", "800"}}));
        }
        Json body = Json::object();
        body["lastBuildDate"] = "Fri, 18 Dec 2026 07:00:00 +0900";
        body["total"] = m_total;
        body["start"] = start;
        body["display"] = int(items.size());
        body["items"] = items;
        exchange->respondJson(200, body);
    });
    route("GET", u"/picture/(.*)"_s, [](const Exchange &exchange, const Match &match) {
        const QString name = match.captured(1);
        bool numbered = false;
        const int n = name.endsWith(u".png"_s) ? name.chopped(4).toInt(&numbered) : 0;
        if (!numbered || n < 1) {
            exchange->respond(404, "no such picture", {{"Content-Type", "text/plain"}});
            return;
        }
        QImage image(QSize(16 + n, 16), QImage::Format_RGB32);
        image.fill(QColor::fromHsv((n * 47) % 360, 160, 200));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        exchange->respond(200, bytes, {{"Content-Type", "image/png"}});
    });
}

QString FakeImageSearch::pictureUrl(int n) const
{
    return origin() + u"/picture/"_s + QString::number(n) + u".png"_s;
}

} // namespace orvia::test
