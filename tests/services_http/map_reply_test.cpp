#include "test_registry.h"

#include "services/http/http_response.h"
#include "services/web_service_paths.h"
#include "test_metatypes.h"

#include <QTest>

Q_DECLARE_METATYPE(orvia::ResponseBody)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A 200 answer of the cloud with `body`.
HttpResponse answerWith(ResponseBody body)
{
    HttpResponse answer;
    answer.requestOptions = RequestOptions::get(u"http://127.0.0.1:9/member/playlist"_s);
    answer.statusCode = 200;
    answer.data = std::move(body);
    return answer;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The map reply of an answer: a JSON answer reads by the map rule, an answer without a body is
// an empty map (a write that went through), and a 2xx answer that is not JSON at all fails
// with its status instead of reading as an empty list.
class MapReplyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aJsonAnswerOrNoneReadsByTheMapRule_data()
    {
        QTest::addColumn<ResponseBody>("body");
        QTest::addColumn<Json>("map");
        const Json page{{"content", Json::array({Json{{"id", 1}}})}, {"totalCount", 1}};
        QTest::addRow("a JSON object") << ResponseBody::fromJson(page) << page;
        QTest::addRow("an empty JSON object")
            << ResponseBody::fromJson(Json::object()) << Json::object();
        QTest::addRow("an empty JSON array")
            << ResponseBody::fromJson(Json::array()) << Json::object();
        QTest::addRow("a JSON array of objects")
            << ResponseBody::fromJson(Json::array({page})) << Json::object();
        QTest::addRow("no body") << ResponseBody() << Json::object();
        QTest::addRow("an empty text (a 204)")
            << ResponseBody::fromText(QString()) << Json::object();
        QTest::addRow("blanks only") << ResponseBody::fromText(u" \r\n"_s) << Json::object();
    }
    void aJsonAnswerOrNoneReadsByTheMapRule()
    {
        QFETCH(ResponseBody, body);
        QFETCH(Json, map);
        const Json read = mapReply(answerWith(body));
        QVERIFY2(read == map, read.dump().c_str());
    }

    void anAnswerThatIsNotJsonFails_data()
    {
        QTest::addColumn<ResponseBody>("body");
        QTest::addRow("a page of HTML") << ResponseBody::fromText(u"<html>maintenance</html>"_s);
        QTest::addRow("a JSON answer cut short")
            << ResponseBody::fromText(u"{\"content\":[{\"id\":1},"_s);
        QTest::addRow("a text") << ResponseBody::fromText(u"OK"_s);
        QTest::addRow("bytes") << ResponseBody::fromBytes("\x89PNG");
    }
    void anAnswerThatIsNotJsonFails()
    {
        QFETCH(ResponseBody, body);
        for (const bool asMap : {true, false}) {
            try {
                if (asMap)
                    (void)mapReply(answerWith(body));
                else
                    (void)jsonBody(answerWith(body));
                QFAIL("an answer that is not JSON was read");
            } catch (const HttpFailure &failure) {
                QCOMPARE(failure.message(), UnreadableAnswerMessage);
                QVERIFY(failure.response().has_value());
                QCOMPARE(failure.response()->statusCode, std::optional<int>(200));
                QVERIFY2(failure.errorText().contains(u"/member/playlist"_s),
                    qPrintable(failure.errorText()));
            }
        }
    }
};

} // namespace orvia::test

using orvia::test::MapReplyTest;
ORVIA_TEST(MapReplyTest)
#include "map_reply_test.moc"
