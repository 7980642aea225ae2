/*
 * Answers image searches from an endless supply of numbered hits cut off at a set total, and draws
 * the matching PNG files on request. The constructor registers both routes, and the handlers read
 * the total and the picture switch at request time, so changing either affects the next search. No
 * hit or picture is stored: a hit's number gives its title and links, and the same number in a
 * picture's path gives its colour.
 */
#include "fakes/fake_image_search.h"

#include <QBuffer>
#include <QColor>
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
        // The registration is checked before the query, so a wrong one gets 401 even when the
        // parameters are bad too.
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
        // The flags tell a missing or non-numeric value from a number that was read; either
        // failure is a 400, as is an empty query or a value out of range.
        if (request.query.queryItemValue(u"query"_s).isEmpty() || !startRead || !displayRead
            || start < 1 || start > 1000 || display < 1 || display > 100) {
            exchange->respondJson(
                400, Json::object({{"errorMessage", "Invalid request"}, {"errorCode", "SE01"}}));
            return;
        }
        Json items = Json::array();
        const std::string served = toStd(origin()) + "/pictures/";
        // Stops at the page size or the total, whichever comes first: with a total of 5, start 4
        // and display 10 give hits 4 and 5. A start past the total gives an empty page, not an
        // error.
        for (int n = start; n < start + display && n <= m_total; ++n) {
            const std::string number = std::to_string(n);
            items.push_back(Json::object({{"title", "Picture " + number},
                {"link",
                    m_servePictures ? served + number + ".png"
                                    : "https://img.invalid/" + number + ".jpg"},
                {"thumbnail",
                    m_servePictures ? served + number + "-thumb.png"
                                    : "https://thumb.invalid/" + number + ".jpg"},
                {"sizeheight", "600"}, {"sizewidth", "800"}}));
        }
        Json body = Json::object();
        body["lastBuildDate"] = "Fri, 18 Dec 2026 07:00:00 +0900";
        body["total"] = m_total;
        body["start"] = start;
        // The number of hits really listed, which is below the requested "display" on a short last
        // page.
        body["display"] = int(items.size());
        body["items"] = items;
        exchange->respondJson(200, body);
    });
    // The pictures of this host, named by number ("-thumb": the small one); any other name
    // answers 404.
    route(
        "GET", u"/pictures/(\\d+)(-thumb)?\\.png"_s, [](const Exchange &exchange, const Match &m) {
            const int n = m.captured(1).toInt();
            const bool thumb = !m.captured(2).isEmpty();
            QImage image(thumb ? 200 : 800, thumb ? 200 : 600, QImage::Format_RGB32);
            // The hue follows from the number, so a picture and its thumbnail match and neighbours
            // differ: 1 gives 37, 2 gives 74, and 10 gives 370 % 360 = 10.
            image.fill(QColor::fromHsv((n * 37) % 360, 120, 210));
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            exchange->respond(200, bytes, {{"Content-Type", "image/png"}});
        });
}

QString FakeImageSearch::pictureUrl(int n) const
{
    return origin() + u"/pictures/"_s + QString::number(n) + u".png"_s;
}

} // namespace orvia::test
