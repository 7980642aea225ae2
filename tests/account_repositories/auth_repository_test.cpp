/*
 * Drives the account calls of the auth repository against a fake cloud and a fake streamer, and
 * checks both what the caller gets back and what was sent. The table tests share one path: a
 * `_data` slot lists rows, the slot of the same name fetches one row, builds its own rig, and has
 * baseFor() or a streamer route prepare the answer before the call is made. What the call gave is
 * compared first and the recorded request after it, since a row whose call is never sent has no
 * request to look at. A fresh rig per run keeps a renewed password or a new account out of the
 * next row.
 */
#include "account_test_support.h"
#include "captured_log.h"
#include "services/http/http_exceptions.h"
#include "services/records/wire_record.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace cloud_test_support;
using namespace account_test_support;

namespace auth_repository_test_detail {

// Where a row's request goes: status 0 leaves the answer to the fake's state, a status puts a
// canned answer ahead of it, and NoAnswer points the call at a base that is never reached.
constexpr int NoAnswer = -1;

// Has to run before the call under test, because a canned answer must be in place when the request
// arrives. Status 400 registers a 400 for this method and path, 0 registers nothing, and -1 hands
// back the ftp base.
QString baseFor(AccountRig &rig, int status, const QByteArray &method, const QString &path,
    const QByteArray &body, const QByteArray &contentType)
{
    // Tested first: -1 is not above 0 either, so without this branch the row would get the real
    // base and an ordinary answer from the cloud.
    if (status == NoAnswer)
        return rig.unsendableBase();
    // With status 0 the body and content type of the row are ignored, which is why such rows carry
    // an empty body.
    if (status > 0)
        rig.cloud.answer(method, path, status, body, contentType);
    return rig.base();
}

// An exception_ptr does not show its type, so the exception is thrown again and sorted by the
// catch clauses.
bool isUnauthorised(const std::exception_ptr &error)
{
    // Rethrowing a null pointer is undefined behaviour, and null is what a call that did not throw
    // leaves behind.
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const UnauthorisedException &) {
        return true;
    } catch (...) {
        // Any other exception counts as "not unauthorised", so the caller's QVERIFY fails instead
        // of the exception escaping from the test.
        return false;
    }
}

// The content type is part of a case: the same JSON text is served under both types in some
// tables, to show that the body is read either way.
const QByteArray JsonType = "application/json";
const QByteArray TextType = "text/plain";

} // namespace auth_repository_test_detail

using namespace auth_repository_test_detail;

// Qt Test calls a `_data` slot once and then runs its partner once for each row. Q_OBJECT in a
// .cpp file needs the .moc include at the end, after the class is complete.
class AuthRepositoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row expects either a code in the data or an error, not both. The sign-in with a wrong
    // password belongs to the first kind: the call succeeded and its data holds the refusal.
    void loginResults_data()
    {
        // The values of a row are streamed in the order of these columns, and their types must
        // match exactly, so a new column needs a value at the same place in each row.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("password");
        QTest::addColumn<std::optional<QString>>("dataCode");
        QTest::addColumn<std::optional<ExpectedError>>("error");

        // Returns the optional, not the bare ExpectedError, because the column is declared with
        // the optional type and Qt Test does not convert.
        const auto fails
            = [](QString message, int status, std::optional<QString> code, bool prefix = false) {
                  return std::optional(ExpectedError{message, status, std::move(code), prefix});
              };
        const std::optional<ExpectedError> none;
        QTest::addRow("signed in")
            << 0 << QByteArray() << JsonType << u"pw-Mina-1"_s << std::optional(u"200"_s) << none;
        QTest::addRow("a wrong password is the cloud's verdict in a 2xx answer")
            << 0 << QByteArray() << JsonType << u"pw-wrong"_s << std::optional(u"400.2"_s) << none;
        // A refusal that reads as a login answer gives status 0 in the error, not the 400 of the
        // response; its code tells the cases apart. Two blanks trim to nothing, so the fixed text
        // takes the message's place.
        QTest::addRow("refused with a blank message")
            << 400 << sq("{'code':'400.3','message':'  '}") << JsonType << u"pw"_s
            << std::optional<QString>() << fails(u"login_failed"_s, 0, u"400.3"_s);
        QTest::addRow("refused without a message")
            << 400 << sq("{'code':'400.9'}") << JsonType << u"pw"_s << std::optional<QString>()
            << fails(u"login_failed"_s, 0, u"400.9"_s);
        QTest::addRow("refused with its reason, trimmed")
            << 403 << sq("{'code':'403.1','message':' Locked out '}") << JsonType << u"pw"_s
            << std::optional<QString>() << fails(u"Locked out"_s, 0, u"403.1"_s);
        // Compare unauthorisedAnswerPassesThrough(), where the same status with a plain text body
        // throws. The body decides, not the 401 alone.
        QTest::addRow("a 401 whose body is a login answer is a refusal")
            << 401 << sq("{'code':'401','message':'Expired'}") << JsonType << u"pw"_s
            << std::optional<QString>() << fails(u"Expired"_s, 0, u"401"_s);
        // QString() is a code that is present but empty, which matches() keeps apart from the
        // absent code (nullopt) of the next row. Here the response's status does reach the error.
        QTest::addRow("a failing body that is no login answer")
            << 500 << QByteArray("oops") << TextType << u"pw"_s << std::optional<QString>()
            << fails(u"[ConvertError]"_s, 500, QString(), true);
        // A success status does not make this a success: the error carries 200, so a caller can't
        // take a 2xx status as proof that there is data.
        QTest::addRow("a 2xx body that does not read")
            << 200 << QByteArray("oops") << TextType << u"pw"_s << std::optional<QString>()
            << fails(u"load_failed"_s, 200, std::nullopt);
        // Only the start of the message is compared. Status 0 stands for the missing response.
        QTest::addRow("no answer at all")
            << NoAnswer << QByteArray() << JsonType << u"pw"_s << std::optional<QString>()
            << fails(u"Not an http(s) URL"_s, 0, std::nullopt, true);
    }

    void loginResults()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, password);
        QFETCH(std::optional<QString>, dataCode);
        QFETCH(std::optional<ExpectedError>, error);
        AccountRig rig;
        QVERIFY(rig.started);
        const QString base
            = baseFor(rig, status, "POST", u"/v1/member/member/login"_s, body, contentType);

        // run() gives an empty optional when the call throws, so the check on the next line has to
        // come before `result` is dereferenced.
        const auto result = run(rig.auth.login(base, rig.member->email, password));
        QVERIFY(result);
        // Absent data and data without a code both become nullopt here; the error check that
        // follows separates success from failure.
        QCOMPARE(result->data ? result->data->code : std::nullopt, dataCode);
        // Works in both directions: an expected error must be there and match, and where none is
        // expected an error fails the row with its text shown.
        QVERIFY2(error ? result->error && error->matches(*result->error) : !result->error,
            qPrintable(describe(result->error)));
        // Only the row answered from the fake's state gets a real token. The wrong password also
        // has status 0, but its code is 400.2 and keeps it out of this branch.
        if (status == 0 && dataCode == u"200"_s) {
            QCOMPARE(result->data->accessToken, std::optional(rig.token()));
            // The cloud sees the digest only.
            QVERIFY(rig.lastBody().contains(OrviaAuthDioService::passwordHash(password)));
            // The digest being there is not enough; the plain password must also be absent from
            // the whole body.
            QVERIFY(!rig.lastBody().contains(password));
        }
    }

    // Only the typed answers' converter turns a 401 into a sign-out; it reaches the caller.
    void unauthorisedAnswerPassesThrough()
    {
        // A 401 with an unreadable body leaves login() and getOrviaUserInfo() as an exception, so
        // run() returns nothing and fills `error`.
        AccountRig rig;
        QVERIFY(rig.started);
        rig.cloud.answer("POST", u"/v1/member/member/login"_s, 401, "expired", TextType);
        std::exception_ptr error;
        QVERIFY(!run(rig.auth.login(rig.base(), rig.member->email, u"pw"_s), &error));
        QVERIFY(isUnauthorised(error));

        rig.streamer.route(
            "POST", u"/get_orvia_user_info"_s, TestHttpServer::reply(401, "expired"));
        // Cleared so that the next isUnauthorised() can't pass on the exception left by the login
        // above.
        error = nullptr;
        QVERIFY(!run(rig.auth.getOrviaUserInfo(rig.streamerAddress()), &error));
        QVERIFY(isUnauthorised(error));

        // The calls that answer a code never throw it.
        rig.cloud.answer("GET", u"/v1/member/member/check/name"_s, 401, "expired", TextType);
        // The same 401 becomes an ordinary value here: the code "error" with an empty message,
        // because "expired" is no object to take a code or text from.
        const auto checked = run(rig.auth.checkNickname(rig.base(), u"Joon"_s, rig.token()));
        QCOMPARE(checked, std::optional(CloudCodeMessage{u"error"_s, {}, std::nullopt}));
    }

    // `data` and `error` exclude each other in these rows, and `data` is compared as a whole, so a
    // field that should be absent is checked as well.
    void streamerLogin_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<OrviaUserInfoResponse>>("data");
        QTest::addColumn<std::optional<ExpectedError>>("error");

        const std::optional<ExpectedError> none;
        const std::optional<OrviaUserInfoResponse> nothing;
        // Over plain http the access key is not taken: anyone on the LAN could have answered.
        QTest::addRow("the streamer's member over plain http")
            << 200
            << sq("{'accesskey':'key-1','email':'mina@example.invalid','userName':'Mina',"
                  "'code':'200'}")
            << std::optional(OrviaUserInfoResponse{.accessKey = std::nullopt,
                   .email = u"mina@example.invalid"_s,
                   .userName = u"Mina"_s,
                   .code = u"200"_s})
            << none;
        // Fields not named in the initialiser stay absent, so this row also requires that an
        // answer with only a code gets no made-up e-mail or name.
        QTest::addRow("a streamer in standby")
            << 200 << sq("{'code':'SLEEP'}")
            << std::optional(OrviaUserInfoResponse{.code = u"SLEEP"_s}) << none;
        // Unlike a refused login, this error keeps the HTTP status and puts the parsed answer's
        // debug text in the message. The code E1 appears in that text only; the error's own code
        // is absent.
        QTest::addRow("refused with a body that reads: its text, the answer's status")
            << 500 << sq("{'code':'E1'}") << nothing
            << std::optional(
                   ExpectedError{toDebugText(OrviaUserInfoResponse{.code = u"E1"_s}), 500});
        // A body that can't be converted gives the same form of error as in the login table: a
        // present but empty code and a message known by its prefix.
        QTest::addRow("refused with a body that does not read")
            << 503 << QByteArray("busy") << nothing
            << std::optional(ExpectedError{u"[ConvertError]"_s, 503, QString(), true});
    }

    void streamerLogin()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(std::optional<OrviaUserInfoResponse>, data);
        QFETCH(std::optional<ExpectedError>, error);
        AccountRig rig;
        QVERIFY(rig.started);
        // The content type follows from the first byte: "{" makes it JSON, while "busy" goes out
        // as plain text.
        rig.streamer.route("POST", u"/get_orvia_user_info"_s,
            TestHttpServer::reply(status, body, body.startsWith('{') ? JsonType : TextType));

        const auto result = run(rig.auth.getOrviaUserInfo(rig.streamerAddress()));
        QVERIFY(result);
        QCOMPARE(result->data, data);
        QVERIFY2(error ? result->error && error->matches(*result->error) : !result->error,
            qPrintable(describe(result->error)));
        // One request also for the 500 and 503 rows, so a refusing streamer is not asked a second
        // time. It also makes first() below valid.
        QCOMPARE(rig.streamer.requestCount(), 1);
        QCOMPARE(rig.streamer.requests().first().method, QByteArray("POST"));
    }

    // The caller of setOrviaUserInfo() gets no report of a failure. Three cases show it: a
    // streamer that accepts, one that answers 500, and an address without a streamer.
    void handingALoginToTheStreamerNeverFails()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        rig.streamer.route(
            "POST", u"/set_orvia_user_info"_s, TestHttpServer::json(200, Json::object()));
        QVERIFY(run(done(rig.auth.setOrviaUserInfo(
            rig.streamerAddress(), u"key-1"_s, rig.member->email, u"Mina"_s))));
        // Both sides are rendered as JSON text, and Json keeps the order of its keys, so this
        // fixes the order of the fields as well as their values.
        QCOMPARE(bodyText(rig.streamer.requests().last()),
            toJsonText(
                js("{'accesskey':'key-1','email':'mina@example.invalid','userName':'Mina'}")));

        rig.streamer.route("POST", u"/set_orvia_user_info"_s, TestHttpServer::reply(500, "no"));
        std::exception_ptr error;
        QVERIFY(run(done(rig.auth.setOrviaUserInfo(
                        rig.streamerAddress(), u"key-1"_s, rig.member->email, u"Mina"_s)),
            &error));
        // run() returning a value and `error` staying null together show that the 500 was
        // swallowed inside the call.
        QVERIFY(!error);
        // A streamer that is not there.
        const QString gone = nextLoopbackAddress().toString();
        QVERIFY(
            run(done(rig.auth.setOrviaUserInfo(gone, u"key-1"_s, rig.member->email, {})), &error));
        QVERIFY(!error);
    }

    // Sign-up reports a code and a message instead of an error value. "error" is the code used
    // when the answer has none or there is no answer.
    void signUpCodes_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("orviaId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");

        const QString fresh = u"joon@example.invalid"_s;
        QTest::addRow("a new member without a streamer")
            << fresh << QString() << 0 << QByteArray() << JsonType << u"200"_s << u"OK"_s;
        // The answer equals that of the row before; the difference is in the request, where the id
        // must appear.
        QTest::addRow("a new member with the streamer's id")
            << fresh << u"ORVIA123"_s << 0 << QByteArray() << JsonType << u"200"_s << u"OK"_s;
        QTest::addRow("an e-mail in use: the cloud's code and message")
            << u"mina@example.invalid"_s << QString() << 0 << QByteArray() << JsonType << u"409.1"_s
            << u"The e-mail is in use"_s;
        // Code and message fall back separately: the missing code becomes "error" while "down" is
        // still passed on.
        QTest::addRow("a refusal without a code")
            << fresh << QString() << 500 << sq("{'message':'down'}") << JsonType << u"error"_s
            << u"down"_s;
        QTest::addRow("a refusal whose body is no object")
            << fresh << QString() << 503 << QByteArray("busy") << TextType << u"error"_s
            << QString();
        // JSON sent as text/plain is parsed too, so the code and message come from the body and
        // not from the fallback.
        QTest::addRow("a 2xx answer as JSON text")
            << fresh << QString() << 200 << sq("{'code':'200','message':'Welcome'}") << TextType
            << u"200"_s << u"Welcome"_s;
        QTest::addRow("no answer at all") << fresh << QString() << NoAnswer << QByteArray()
                                          << JsonType << u"error"_s << QString();
    }

    void signUpCodes()
    {
        QFETCH(QString, email);
        QFETCH(QString, orviaId);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, code);
        QFETCH(QString, message);
        AccountRig rig;
        QVERIFY(rig.started);
        const QString base
            = baseFor(rig, status, "POST", u"/v1/member/member"_s, body, contentType);

        const auto result = run(rig.auth.signUp(base, email, u"Joon"_s, u"pw-New-2"_s, orviaId));
        QCOMPARE(result, std::optional(CloudCodeMessage{code, message, std::nullopt}));
        // Nothing reached the cloud in this row, so there is no last request for the checks below.
        if (status == NoAnswer)
            return;
        // A body that is not JSON becomes an empty object, so the checks below fail by comparison
        // instead of dereferencing an empty optional.
        const Json sent = rig.lastCloudRequest().json().value_or(Json::object());
        const Json member = sent.value("member", Json::object());
        // Without a streamer the key is left out altogether; an empty string under "orviaId" would
        // fail here.
        QCOMPARE(sent.contains("orviaId"), !orviaId.isEmpty());
        if (!orviaId.isEmpty())
            QCOMPARE(fromStd(sent.value("orviaId", std::string())), orviaId);
        QCOMPARE(fromStd(member.value("shareType", std::string())), u"ALL"_s);
        // The default is true on purpose: a body without "result" then yields true and fails, so
        // the key must be sent and be false.
        QVERIFY(sent.value("result", true) == false);
        QCOMPARE(fromStd(member.value("password", std::string())),
            OrviaAuthDioService::passwordHash(u"pw-New-2"_s));
        // Only the fake's own sign-up creates an account. The canned "Welcome" row also has code
        // 200 but leaves the cloud's state as it was.
        if (status == 0 && code == u"200"_s)
            QVERIFY(rig.cloud.account(email));
    }

    // Rows with status 0 depend on the rig's seeded member: "Mina" is taken because she exists,
    // "Joon" is free because no one has it.
    void nicknameCodes_data()
    {
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");

        QTest::addRow("free") << u"Joon"_s << true << 0 << QByteArray() << u"200"_s << u"OK"_s;
        QTest::addRow("taken") << u"Mina"_s << true << 0 << QByteArray() << u"200.1"_s
                               << u"Taken"_s;
        QTest::addRow("not acceptable")
            << u"  "_s << true << 0 << QByteArray() << u"400.1"_s << u"Not acceptable"_s;
        QTest::addRow("without a token")
            << u"Joon"_s << false << 0 << QByteArray() << u"200"_s << u"OK"_s;
        // Sent unescaped, this name would split at "&" into name="Mi na" and a second name=Mina.
        // The answer alone would not pin that down, so the slot also checks the decoded value and
        // the number of query items.
        QTest::addRow("query characters stay in the name")
            << u"Mi na&name=Mina"_s << true << 0 << QByteArray() << u"200"_s << u"OK"_s;
        QTest::addRow("a refusal with its code")
            << u"Joon"_s << true << 400 << sq("{'code':'400.1','message':'No'}") << u"400.1"_s
            << u"No"_s;
        QTest::addRow("a refusal without a code")
            << u"Joon"_s << true << 503 << sq("{'message':'down'}") << u"error"_s << u"down"_s;
        QTest::addRow("no answer at all")
            << u"Joon"_s << true << NoAnswer << QByteArray() << u"error"_s << QString();
    }

    void nicknameCodes()
    {
        QFETCH(QString, nickname);
        QFETCH(bool, withToken);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        QFETCH(QString, message);
        AccountRig rig;
        QVERIFY(rig.started);
        const QString base
            = baseFor(rig, status, "GET", u"/v1/member/member/check/name"_s, body, JsonType);

        // An empty token means "not signed in" to checkNickname(); the header check below requires
        // that no Authorization header is sent then, not even an empty one.
        const auto result
            = run(rig.auth.checkNickname(base, nickname, withToken ? rig.token() : QString()));
        QCOMPARE(result, std::optional(CloudCodeMessage{code, message, std::nullopt}));
        if (status == NoAnswer)
            return;
        const TestHttpRequest sent = rig.lastCloudRequest();
        // formValue() reads "+" as a space, so a space may arrive as "+" or "%20", but a real plus
        // sign has to be escaped.
        QCOMPARE(formValue(sent, u"name"_s), nickname);
        QCOMPARE(sent.query.queryItems().size(), 1);
        QCOMPARE(sent.hasHeader("Authorization"), withToken);
        if (withToken)
            QCOMPARE(sent.header("Authorization"), "Bearer " + rig.token().toLatin1());
    }

    // findId() returns only a list, so a failing status, an unusable body and a missing answer all
    // look the same to the caller: an empty list.
    void accountEmails_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("emails");

        QTest::addRow("the streamer's accounts")
            << u"A1B2"_s << 0 << QByteArray() << QStringList{u"mina@example.invalid"_s};
        QTest::addRow("query characters stay in the id")
            << u"X&orviaId=Y"_s << 0 << QByteArray() << QStringList{u"mina@example.invalid"_s};
        // Elements that are not strings are kept in text form, so the number 7 becomes "7" rather
        // than being dropped.
        QTest::addRow("each element as text")
            << u"A1"_s << 200 << sq("{'email':['a@example.invalid',7]}")
            << QStringList{u"a@example.invalid"_s, u"7"_s};
        QTest::addRow("no list") << u"A1"_s << 200 << sq("{'email':'a@example.invalid'}")
                                 << QStringList{};
        QTest::addRow("no object")
            << u"A1"_s << 200 << sq("['a@example.invalid']") << QStringList{};
        // The body holds a perfectly readable list; the status alone makes the result empty.
        QTest::addRow("a failing status")
            << u"A1"_s << 500 << sq("{'email':['a@example.invalid']}") << QStringList{};
        QTest::addRow("no answer at all") << u"A1"_s << NoAnswer << QByteArray() << QStringList{};
    }

    void accountEmails()
    {
        QFETCH(QString, suffix);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, emails);
        AccountRig rig;
        QVERIFY(rig.started);
        const QString base
            = baseFor(rig, status, "GET", u"/v1/member/member/find/email"_s, body, JsonType);

        // The expected list is wrapped in an optional, so an empty list passes only if the call
        // returned it and did not throw.
        QCOMPARE(run(rig.auth.findId(base, suffix)), std::optional(emails));
        if (status == NoAnswer)
            return;
        const TestHttpRequest sent = rig.lastCloudRequest();
        // The caller passes the id without its prefix and findId() adds it: "A1B2" goes out as
        // "ORVIAA1B2". Passing a full id would double the prefix.
        QCOMPARE(formValue(sent, u"orviaId"_s), u"ORVIA"_s + suffix);
        QCOMPARE(sent.query.queryItems().size(), 1);
        QVERIFY(!sent.hasHeader("Authorization"));
    }

    // The new password is looked for at the top of the answer and inside "data". `expected` is the
    // whole result, so a row also fixes the message and the absence of a password.
    void passwordRenewal_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<CloudCodeMessage>("expected");

        QTest::addRow("the password at the top, trimmed")
            << 200 << sq("{'code':'200','password':' n3w-Pw '}") << JsonType
            << CloudCodeMessage{u"200"_s, {}, u"n3w-Pw"_s};
        QTest::addRow("the password only inside data")
            << 200 << sq("{'code':'200','data':{'password':'p2'}}") << JsonType
            << CloudCodeMessage{u"200"_s, {}, u"p2"_s};
        // A password of blanks only trims to nothing and counts as absent, not as an empty
        // password that a caller might try to sign in with.
        QTest::addRow("a blank password and no data")
            << 200 << sq("{'code':'200','message':'Sent by mail','password':'  '}") << JsonType
            << CloudCodeMessage{u"200"_s, u"Sent by mail"_s, std::nullopt};
        QTest::addRow("an unknown member: the cloud's code")
            << 0 << QByteArray() << JsonType
            << CloudCodeMessage{u"404.1"_s, u"No such member"_s, std::nullopt};
        QTest::addRow("a refusal that is no object")
            << 500 << QByteArray("oops") << TextType
            << CloudCodeMessage{u"error"_s, {}, std::nullopt};
        QTest::addRow("no answer at all") << NoAnswer << QByteArray() << JsonType
                                          << CloudCodeMessage{u"error"_s, {}, std::nullopt};
    }

    void passwordRenewal()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(CloudCodeMessage, expected);
        AccountRig rig;
        QVERIFY(rig.started);
        const QString base = baseFor(
            rig, status, "POST", u"/v1/member/member/renew/password"_s, body, contentType);

        const auto result = run(rig.auth.findPw(base, u"who@example.invalid"_s, u"ORVIA1"_s));
        QCOMPARE(result, std::optional(expected));
        // Checked for canned answers too, because the request must be the same whatever the cloud
        // replies.
        if (status != NoAnswer) {
            QCOMPARE(bodyText(rig.lastCloudRequest()),
                toJsonText(js("{'member':{'email':'who@example.invalid'},'orviaId':'ORVIA1',"
                              "'result':false}")));
        }
    }

    // A renewed password is handed to the caller and nowhere else: it signs in, and neither it
    // nor any other password or digest reaches a log line or the network log.
    void renewedPasswordReachesOnlyTheCaller()
    {
        AccountRig rig;
        QVERIFY(rig.started);
        // Logging is switched on at full detail before the first call; otherwise the later search
        // could succeed merely because nothing was recorded.
        rig.networkLog.setEnabled(true);
        rig.networkLog.setDetailMode(NetworkLogDetailMode::Full);
        CapturedLog log;

        const auto renewed = run(rig.auth.findPw(rig.base(), rig.member->email, {}));
        QVERIFY(renewed && renewed->password);
        QCOMPARE(renewed->code, u"200"_s);
        // Copied now, as it is needed for the sign-in and again in the list of secrets at the end.
        const QString password = *renewed->password;
        const auto signedIn = run(rig.auth.login(rig.base(), rig.member->email, password));
        QCOMPARE(signedIn->data->code, std::optional(u"200"_s));
        // The renewal replaced the old password on the cloud, so signing in with it now gets the
        // wrong-password code.
        const auto old = run(rig.auth.login(rig.base(), rig.member->email, u"pw-Mina-1"_s));
        QCOMPARE(old->data->code, std::optional(u"400.2"_s));
        // Failures are written too; they name no secret either.
        rig.cloud.answer("POST", u"/v1/member/member/renew/password"_s, 500, "{}");
        // The failing renewal only has to return a value. It is made so that the log holds a
        // failure when it is searched.
        QVERIFY(run(rig.auth.findPw(rig.base(), rig.member->email, {})));
        QVERIFY(run(
            rig.auth.signUp(rig.base(), u"joon@example.invalid"_s, u"Joon"_s, u"pw-New-2"_s, {})));

        // Three passwords, the digest of each, and the access token. The digests belong here
        // because the digest is what a login sends in place of the password.
        const QStringList secrets{password, OrviaAuthDioService::passwordHash(password),
            u"pw-Mina-1"_s, OrviaAuthDioService::passwordHash(u"pw-Mina-1"_s), u"pw-New-2"_s,
            OrviaAuthDioService::passwordHash(u"pw-New-2"_s), rig.token()};
        // Both logs are read only after the last call, so the search covers the sign-up as well.
        const QString networkText = rig.networkLog.exportDetailText();
        const QString logText = log.lines().join(u'\n');
        for (const QString &secret : secrets) {
            QVERIFY2(!networkText.contains(secret), qPrintable(secret));
            QVERIFY2(!logText.contains(secret), qPrintable(secret));
        }
    }

    // The rows set out where the picture is looked for: in a "member" object at the top, in one
    // inside "data", then at the top itself. An empty string means no picture, whatever the cause.
    void profileImage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("forgedToken");
        QTest::addColumn<QString>("image");

        QTest::addRow("the member's picture")
            << 0 << QByteArray() << JsonType << false << u"https://images.invalid/mina.jpg"_s;
        QTest::addRow("a body of JSON text")
            << 200 << sq("{'member':{'profileImage':'t.jpg'}}") << TextType << false << u"t.jpg"_s;
        QTest::addRow("the member inside data")
            << 200 << sq("{'data':{'member':{'profileImage':'d.jpg'}}}") << JsonType << false
            << u"d.jpg"_s;
        QTest::addRow("the picture at the top")
            << 200 << sq("{'profileImage':'top.jpg'}") << JsonType << false << u"top.jpg"_s;
        // "x" is not an object, so it is passed over and the search goes on to the top-level
        // picture.
        QTest::addRow("a member that is no object")
            << 200 << sq("{'member':'x','profileImage':'top.jpg'}") << JsonType << false
            << u"top.jpg"_s;
        // Here "member" is an object and settles the matter: having no picture of its own gives an
        // empty result, and top.jpg is not used.
        QTest::addRow("a member without a picture")
            << 200 << sq("{'member':{'name':'M'},'profileImage':'top.jpg'}") << JsonType << false
            << QString();
        QTest::addRow("a list") << 200 << sq("[{'profileImage':'l.jpg'}]") << JsonType << false
                                << QString();
        QTest::addRow("not found")
            << 404 << sq("{'profileImage':'n.jpg'}") << JsonType << false << QString();
        // Status 0 leaves it to the fake to judge the token. The refusal comes back as an empty
        // string and not as an exception.
        QTest::addRow("a token the cloud refuses")
            << 0 << QByteArray() << JsonType << true << QString();
        QTest::addRow("no answer at all")
            << NoAnswer << QByteArray() << JsonType << false << QString();
    }

    void profileImage()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, forgedToken);
        QFETCH(QString, image);
        AccountRig rig;
        QVERIFY(rig.started);
        // Has to be set before the call and equal the first row's expected value. In the canned
        // rows it differs from the expected text, so an answer from the fake's state would be
        // noticed.
        rig.member->profileImage = u"https://images.invalid/mina.jpg"_s;
        const QString path = u"/v1/member/member/"_s + QString::number(rig.member->id);
        const QString base = baseFor(rig, status, "GET", path, body, contentType);

        const QString token = forgedToken ? u"forged"_s : rig.token();
        // The optional around `image` makes an empty string differ from a call that threw.
        QCOMPARE(
            run(rig.auth.fetchProfileImage(base, rig.member->id, token)), std::optional(image));
        if (status != NoAnswer)
            QCOMPARE(rig.lastCloudRequest().path, path);
    }
};

ORVIA_TEST(AuthRepositoryTest)

} // namespace orvia::test

#include "auth_repository_test.moc"
