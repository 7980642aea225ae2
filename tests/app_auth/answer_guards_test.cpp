#include "fake_clock.h"
#include "services/http/http_response.h"
#include "services/interceptors/orvia_dio_answer_guards.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// An answer of the streamer to `path` with `body`: JSON text, or "text:" and a text body.
HttpResponse answerOf(const QString &path, const QString &body)
{
    HttpResponse response;
    response.requestOptions = RequestOptions::get(u"https://192.168.0.20:9283/"_s + path);
    response.statusCode = 200;
    response.data = body.startsWith(u"text:"_s) ? ResponseBody::fromText(body.mid(5))
                                                : ResponseBody::fromJson(parseJson(body).value());
    return response;
}

InterceptorStep run(Interceptor &interceptor, HttpResponse response)
{
    return QCoro::waitFor(interceptor.onResponse(std::move(response)));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The CD-play and sleep guards on the streamer's answers.
class AnswerGuardsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cdPlayBlockFailsTheRequest_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("blocked");
        QTest::addRow("code") << u"play"_s << u"{\"code\": \"CDPLAY\"}"_s << true;
        QTest::addRow("Code, spaced, lower") << u"play"_s << u"{\"Code\": \" cdplay \"}"_s << true;
        QTest::addRow("under data") << u"play"_s << u"{\"data\": {\"code\": \"CDPLAY\"}}"_s << true;
        QTest::addRow("text body") << u"play"_s << u"text:  {\"code\":\"CDPLAY\"} "_s << true;
        QTest::addRow("stopping the CD")
            << u"cd.play.stop"_s << u"{\"code\": \"CDPLAY\"}"_s << false;
        QTest::addRow("other code") << u"play"_s << u"{\"code\": \"G0000\"}"_s << false;
        QTest::addRow("deeper") << u"play"_s << u"{\"data\": {\"data\": {\"code\": \"CDPLAY\"}}}"_s
                                << false;
        QTest::addRow("list") << u"play"_s << u"[{\"code\": \"CDPLAY\"}]"_s << false;
        QTest::addRow("not JSON") << u"play"_s << u"text:CDPLAY"_s << false;
        QTest::addRow("empty text") << u"play"_s << u"text:  "_s << false;
    }

    void cdPlayBlockFailsTheRequest()
    {
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(bool, blocked);
        int cleared = 0;
        OrviaDioCdPlayInterceptor guard([&cleared] { ++cleared; });
        const InterceptorStep step = run(guard, answerOf(path, body));
        QCOMPARE(cleared, blocked ? 1 : 0);
        QCOMPARE(step.action, blocked ? StepAction::Fail : StepAction::Next);
        if (blocked) {
            QCOMPARE(step.failure->kind(), HttpFailureKind::BadResponse);
            QCOMPARE(step.failure->message(), u"CDPLAY"_s);
            QVERIFY(step.failure->response());
        }
    }

    void sleepAnswerAsksForACheckAtMostEvery3s_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("sleep");
        QTest::addRow("code") << u"get_play_state"_s << u"{\"code\": \"SLEEP\"}"_s << true;
        QTest::addRow("Code text") << u"x"_s << u"text: {\"Code\": \"sleep\"}"_s << true;
        QTest::addRow("health probe") << u"check_server"_s << u"{\"code\": \"SLEEP\"}"_s << false;
        QTest::addRow("nested") << u"x"_s << u"{\"data\": {\"code\": \"SLEEP\"}}"_s << false;
        QTest::addRow("text without brace") << u"x"_s << u"text:SLEEP"_s << false;
        QTest::addRow("awake") << u"x"_s << u"{\"code\": \"G0000\"}"_s << false;
    }

    void sleepAnswerAsksForACheckAtMostEvery3s()
    {
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(bool, sleep);
        FakeClock clock;
        int checks = 0;
        OrviaDioSleepInterceptor guard(clock, [&checks] { ++checks; });
        QCOMPARE(run(guard, answerOf(path, body)).action, StepAction::Next);
        clock.advance(2999);
        QCOMPARE(run(guard, answerOf(path, body)).action, StepAction::Next);
        QCOMPARE(checks, sleep ? 1 : 0);
        clock.advance(1);
        const InterceptorStep step = run(guard, answerOf(path, body));
        QCOMPARE(checks, sleep ? 2 : 0);
        // The answer passes unchanged.
        QVERIFY(step.response->data.toJson() == answerOf(path, body).data.toJson());
    }
};

ORVIA_TEST(AnswerGuardsTest)

} // namespace orvia::test

#include "answer_guards_test.moc"
