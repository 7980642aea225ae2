#include "captured_log.h"
#include "core/logging.h"
#include "core/redaction.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class RedactionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recognisesSecretNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("secret");
        QTest::addColumn<bool>("secretInQuery");

        for (const QString &name : {u"Authorization"_s, u"orviaToken"_s, u"accesskey"_s,
                 u"access_token"_s, u"refresh_token"_s, u"user_auth_token"_s, u"X-Auth-Token"_s,
                 u"password"_s, u"newPassword"_s, u"pw"_s, u"user_pw"_s, u"credentials"_s,
                 u"client_secret"_s, u"code_verifier"_s, u"Cookie"_s, u"Set-Cookie"_s, u"api_key"_s,
                 u"apikey"_s, u"signature"_s, u"sig"_s, u"sessionId"_s})
            QTest::addRow("%s", qPrintable(name)) << name << true << true;
        QTest::addRow("code") << u"code"_s << false << true;
        QTest::addRow("key") << u"key"_s << false << true;
        for (const QString &name : {u"titleName"_s, u"countryCode"_s, u"playType"_s, u"keyword"_s,
                 u"position"_s, u"Content-Type"_s})
            QTest::addRow("%s", qPrintable(name)) << name << false << false;
    }
    void recognisesSecretNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, secret);
        QFETCH(bool, secretInQuery);
        QCOMPARE(redaction::isSecretName(name), secret);
        QCOMPARE(redaction::isSecretQueryName(name), secretInQuery);
    }

    void redactsJsonAtEveryDepth_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        QTest::addRow("top level and nested")
            << R"({"orviaToken":"t1","tracks":[{"id":1,"meta":{"accessToken":"t2","title":"A"}}],"pw":5})"_ba
            << R"({"orviaToken":"***","tracks":[{"id":1,"meta":{"accessToken":"***","title":"A"}}],"pw":"***"})"_ba;
        QTest::addRow("secret object as a whole")
            << R"({"credentials":{"user":"kim","pass":"p"},"n":null,"password":null})"_ba
            << R"({"credentials":"***","n":null,"password":null})"_ba;
        QTest::addRow("oauth exchange hides the code")
            << R"({"grant_type":"authorization_code","code":"c1","code_verifier":"v1","redirect_uri":"x"})"_ba
            << R"({"grant_type":"authorization_code","code":"***","code_verifier":"***","redirect_uri":"x"})"_ba;
        QTest::addRow("status codes stay") << R"({"code":"SLEEP","data":{"code":200}})"_ba
                                           << R"({"code":"SLEEP","data":{"code":200}})"_ba;
        QTest::addRow("json and queries held in strings")
            << "{\"subAppCurrentData\":\"{\\\"accesskey\\\":\\\"k1\\\",\\\"id\\\":3}\",\"url\":\"https://h/p?token=abc&page=2\"}"_ba
            << "{\"subAppCurrentData\":\"{\\\"accesskey\\\":\\\"***\\\",\\\"id\\\":3}\",\"url\":\"https://h/p?token=***&page=2\"}"_ba;
        QTest::addRow("a share's login hides its id beside pw")
            << R"({"mediaFileInfo":{"info":{"id":"kim","pw":"p1","path":"music"}},"tracks":[{"id":7}]})"_ba
            << R"({"mediaFileInfo":{"info":{"id":"***","pw":"***","path":"music"}},"tracks":[{"id":7}]})"_ba;
        QTest::addRow("lists of lists") << R"([[{"refresh_token":"r"}],"plain"])"_ba
                                        << R"([[{"refresh_token":"***"}],"plain"])"_ba;
    }
    void redactsJsonAtEveryDepth()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QCOMPARE(toJsonBytes(redaction::redactJson(Json::parse(input))), expected);
    }

    void redactsFreeText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        QTest::addRow("json member")
            << QString::fromUtf8(R"(body: {"orviaToken":"abc123","name":"x"})")
            << QString::fromUtf8(R"(body: {"orviaToken":"***","name":"x"})");
        QTest::addRow("indented json, number value")
            << u"{\n  \"access_token\": \"abc\",\n  \"password\": 12345\n}"_s
            << u"{\n  \"access_token\": \"***\",\n  \"password\": \"***\"\n}"_s;
        QTest::addRow("escaped json inside json")
            << u"{\"d\":\"{\\\"user_auth_token\\\":\\\"q1\\\",\\\"id\\\":3}\"}"_s
            << u"{\"d\":\"{\\\"user_auth_token\\\":\\\"***\\\",\\\"id\\\":3}\"}"_s;
        QTest::addRow("member cut off by a shortened body")
            << u"{\"a\":1,\"password\":\"hunter"_s << u"{\"a\":1,\"password\":\"***\""_s;
        QTest::addRow("share login in a body")
            << u"body: {\"info\":{\"id\":\"kim\",\"ip\":\"10.0.0.5\",\"pw\":\"p1\"}}"_s
            << u"body: {\"info\":{\"id\":\"***\",\"ip\":\"10.0.0.5\",\"pw\":\"***\"}}"_s;
        QTest::addRow("query") << u"GET https://api.x/v1/a?user_auth_token=t1&page=2"_s
                               << u"GET https://api.x/v1/a?user_auth_token=***&page=2"_s;
        QTest::addRow("oauth redirect") << u"redirect to orviaone://cb?code=abc&state=s"_s
                                        << u"redirect to orviaone://cb?code=***&state=s"_s;
        QTest::addRow("form body") << u"username=kim&pw=1234&client_secret=zz"_s
                                   << u"username=kim&pw=***&client_secret=***"_s;
        QTest::addRow("header line") << u"headers:\nAuthorization: Bearer abc.def\nAccept: */*"_s
                                     << u"headers:\nAuthorization: ***\nAccept: */*"_s;
        QTest::addRow("bearer in prose")
            << u"sent bearer abcDEF123 to host"_s << u"sent bearer *** to host"_s;
        QTest::addRow("basic credentials") << u"with Basic dXNlcjpwYXNz"_s << u"with Basic ***"_s;
        QTest::addRow("web token")
            << u"token eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.sig-nature_x here"_s
            << u"token *** here"_s;
        QTest::addRow("coloured log line")
            << u"\x1b[33m[orvia.W] login failed | {\"password\":\"p\"}\x1b[0m"_s
            << u"\x1b[33m[orvia.W] login failed | {\"password\":\"***\"}\x1b[0m"_s;
        QTest::addRow("nothing secret")
            << QString::fromUtf8(
                   R"([noti] {"code":"SLEEP","titleName":"Token Ring"} basic mode, error: timeout)")
            << QString::fromUtf8(
                   R"([noti] {"code":"SLEEP","titleName":"Token Ring"} basic mode, error: timeout)");
        QTest::addRow("already redacted")
            << QString::fromUtf8(R"({"token":"***"} token=*** Bearer ***)")
            << QString::fromUtf8(R"({"token":"***"} token=*** Bearer ***)");
    }
    void redactsFreeText()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(redaction::redactText(input), expected);
    }

    void redactsHeaderAndFormPairs()
    {
        const QList<std::pair<QString, QString>> headers{{u"Authorization"_s, u"Bearer x"_s},
            {u"cookie"_s, u"sid=1"_s}, {u"X-Auth-Token"_s, u"t"_s},
            {u"Content-Type"_s, u"application/json"_s}, {u"code"_s, u"SLEEP"_s}};
        const QList<std::pair<QString, QString>> expected{{u"Authorization"_s, u"***"_s},
            {u"cookie"_s, u"***"_s}, {u"X-Auth-Token"_s, u"***"_s},
            {u"Content-Type"_s, u"application/json"_s}, {u"code"_s, u"SLEEP"_s}};
        QCOMPARE(redaction::redactPairs(headers), expected);
        QCOMPARE(redaction::redactPairs({{u"code"_s, u"c1"_s}}, true),
            (QList<std::pair<QString, QString>>{{u"code"_s, u"***"_s}}));
    }

    void logUrlsDropTheQuery()
    {
        QCOMPARE(redaction::urlForLog(QUrl(u"https://kim:pw@api.x:8443/v1/a?token=x#frag"_s)),
            u"https://api.x:8443/v1/a"_s);
    }

    void installedFilterRedactsEveryLine()
    {
        CapturedLog log;
        installLogRedaction();
        Logging::w(u"[auth] refresh failed for {\"refresh_token\":\"r1\"}"_s,
            u"Authorization: Bearer r2"_s);
        Logging::e(u"[auth] url https://x/y?access_token=r3"_s);
        Logging::setFilter({});

        QCOMPARE(log.lines().size(), 2);
        for (const QString &line : log.lines()) {
            QVERIFY2(!line.contains(u"r1"_s) && !line.contains(u"r2"_s) && !line.contains(u"r3"_s),
                qPrintable(line));
            QVERIFY(line.contains(u"***"_s));
        }
    }
};

} // namespace orvia::test

using orvia::test::RedactionTest;
ORVIA_TEST(RedactionTest)
#include "redaction_test.moc"
