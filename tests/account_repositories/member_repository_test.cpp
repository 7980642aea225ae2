/*
 * Checks the member calls of the account repositories in two ways: tables that put each call
 * through failing and successful answers, and one long scenario against the fake cloud's state.
 * For the tables a call is described by a MemberCall value and its result is flattened to an
 * Outcome, so calls that return JSON and calls that return a flag can share a slot. The canned
 * answer is registered under the method and path of the MemberCall before the call is made, so
 * these must agree with what the repository sends.
 */
#include "account_test_support.h"
#include "test_registry.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace cloud_test_support;
using namespace account_test_support;

namespace member_repository_test_detail {

// What a call gave, in a form a table can hold: the data as text (a map as JSON, a flag as
// "true" or "false"; absent when there was none) and the error.
struct Outcome
{
    std::optional<QString> data = {};
    std::optional<ErrorValue> error = {};
};

// An empty optional from run() means that the call threw. That is turned into the data "(threw)",
// which no row expects, so the comparison fails with a readable value instead of a crash.
Outcome mapOutcome(const std::optional<ResultValue<Json>> &result)
{
    if (!result)
        return Outcome{.data = u"(threw)"_s};
    return Outcome{.data = result->data ? std::optional(toJsonText(*result->data)) : std::nullopt,
        .error = result->error};
}

// Keeps three cases apart: "true", "false" and no data at all. A failed flag call is expected to
// give "false", not absent data.
Outcome flagOutcome(const std::optional<ResultValue<bool>> &result)
{
    if (!result)
        return Outcome{.data = u"(threw)"_s};
    return Outcome{
        .data = result->data ? std::optional(*result->data ? u"true"_s : u"false"_s) : std::nullopt,
        .error = result->error};
}

// One member call: where it goes (for a canned answer) and how to make it against `base`.
struct MemberCall
{
    QByteArray method;
    // A function rather than a string, because the path of fetchProfile contains the member's id,
    // which is known only once a rig exists.
    std::function<QString(const AccountRig &)> path;
    // Takes the base separately so that the same call can go to the cloud or to a base that can't
    // be sent to.
    std::function<Outcome(AccountRig &, const QString &base)> call;
    // Tells failuresPerStatus() which data a failure leaves: "false" when set, none otherwise.
    bool flag = false;
};

const MemberCall fetchProfile{"GET",
    [](const AccountRig &rig) { return u"/v1/member/member/"_s + QString::number(rig.member->id); },
    [](AccountRig &rig, const QString &base) {
        return mapOutcome(run(rig.members.fetchProfile(base, rig.member->id, rig.token())));
    }};
// The nullopt stands where a new password's digest would go, so this call changes the profile but
// no password.
const MemberCall updateProfile{"PUT", [](const AccountRig &) { return u"/v1/member/member"_s; },
    [](AccountRig &rig, const QString &base) {
        return flagOutcome(run(rig.members.updateProfile(base, u"Hello"_s, rig.member->email,
            rig.member->id, u"Mina K"_s, std::nullopt, u"FRIEND"_s, rig.token())));
    },
    true};
// The image starts with two bytes that are not valid UTF-8 text. The blank after \xd8 matters in
// the literal: it ends the hex escape.
const MemberCall uploadImage{"POST",
    [](const AccountRig &) { return u"/v1/member/member/file/MEMBER_IMAGE"_s; },
    [](AccountRig &rig, const QString &base) {
        return mapOutcome(run(rig.members.uploadMemberImage(base, QByteArray("\xff\xd8 jpeg"),
            u"me.jpg"_s, MemberRepository::MemberImage, rig.token())));
    }};
// The image name is not part of the path, so the canned answer is registered without it; the name
// travels in the query.
const MemberCall deleteImage{"DELETE",
    [](const AccountRig &) { return u"/v1/member/member/file/MEMBER_IMAGE"_s; },
    [](AccountRig &rig, const QString &base) {
        return flagOutcome(run(rig.members.deleteMemberImage(base, u"a b.jpg"_s, rig.token())));
    },
    true};
// Shares its path with updateProfile, so the method is what tells the two requests apart.
const MemberCall deleteAccount{"DELETE", [](const AccountRig &) { return u"/v1/member/member"_s; },
    [](AccountRig &rig, const QString &base) {
        return flagOutcome(run(rig.members.deleteAccount(base, rig.token())));
    },
    true};

} // namespace member_repository_test_detail

} // namespace orvia::test

// The macro specialises a Qt template and must stand at global scope, after the type and before
// its first use in a table. That is why the namespace is closed above and opened again below.
Q_DECLARE_METATYPE(orvia::test::member_repository_test_detail::MemberCall)

namespace orvia::test {

using namespace member_repository_test_detail;

// The slots build a rig of their own, so deleting the account in one test does not affect another.
class MemberRepositoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every call turns each failing status into its error, with no data (false for a flag);
    // a 401 of these plain requests is a failure like any other, not a sign-out.
    void failuresPerStatus_data()
    {
        QTest::addColumn<MemberCall>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<ExpectedError>("error");

        // Five calls with seven statuses and three further rows each make 50 rows; the two added
        // after the loop bring the table to 52.
        const QList<std::pair<const char *, MemberCall>> calls{{"fetchProfile", fetchProfile},
            {"updateProfile", updateProfile}, {"uploadMemberImage", uploadImage},
            {"deleteMemberImage", deleteImage}, {"deleteAccount", deleteAccount}};
        for (const auto &[name, call] : calls) {
            for (const int status : {400, 401, 403, 404, 409, 500, 503}) {
                // Code and message depend on the status, for example "M404" and "refused M404", so
                // an answer mixed up between rows would not match.
                const QByteArray code = "M" + QByteArray::number(status);
                QTest::addRow("%s: %d with code and message", name, status)
                    << call << status
                    << "{\"code\":\"" + code + "\",\"message\":\"refused " + code + "\"}"
                    << ExpectedError{u"refused "_s + QString::fromLatin1(code), status,
                           QString::fromLatin1(code)};
            }
            // "error" is used as the message only. The error's code stays absent, as the body has
            // no "code".
            QTest::addRow("%s: error stands in for a missing message", name)
                << call << 500 << sq("{'error':'Internal'}")
                << ExpectedError{u"Internal"_s, 500, std::nullopt};
            // The text of the body is not passed on; the message is built from the status instead.
            QTest::addRow("%s: a body that is no object", name)
                << call << 502 << QByteArray("Bad Gateway")
                << ExpectedError{
                       u"The request returned an invalid status code of 502."_s, 502, std::nullopt};
            // In this table status 0 means that no answer comes, unlike the auth tables, where 0
            // leaves the answer to the fake's state.
            QTest::addRow("%s: no answer at all", name)
                << call << 0 << QByteArray()
                << ExpectedError{u"Not an http(s) URL"_s, 0, std::nullopt, true};
        }
        // A 2xx answer that is not JSON is no profile, nor an upload's answer.
        for (const auto &[name, call] : {std::pair{"fetchProfile", fetchProfile},
                 std::pair{"uploadMemberImage", uploadImage}}) {
            // Only the two calls that return JSON are listed. The flag calls go by the status, so
            // an unreadable 200 is no failure for them.
            QTest::addRow("%s: a 200 that is no JSON", name)
                << call << 200 << QByteArray("not json")
                << ExpectedError{u"load_failed"_s, 200, std::nullopt};
        }
    }

    void failuresPerStatus()
    {
        QFETCH(MemberCall, call);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(ExpectedError, error);
        AccountRig rig;
        QVERIFY(rig.started);
        // Registered only for rows with an answer. The first byte picks the content type, so "Bad
        // Gateway" and "not json" are served as plain text.
        if (status)
            rig.cloud.answer(call.method, call.path(rig), status, body,
                body.startsWith('{') ? "application/json" : "text/plain");

        const Outcome outcome = call.call(rig, status ? rig.base() : rig.unsendableBase());
        // A call that threw would show "(threw)" here, so this line also proves that a 401 came
        // back as a value.
        QCOMPARE(outcome.data, call.flag ? std::optional(u"false"_s) : std::nullopt);
        QVERIFY2(
            outcome.error && error.matches(*outcome.error), qPrintable(describe(outcome.error)));
        if (status) {
            // Exactly one request, also for 500 and 503: a failing status is not retried.
            QCOMPARE(rig.cloud.requests().size(), 1);
            QCOMPARE(rig.lastCloudRequest().method, call.method);
        }
    }

    // Flags follow the status alone; maps are the body when it is an object, else empty (an
    // answer that is not JSON at all fails, above).
    void answersOfSuccess_data()
    {
        QTest::addColumn<MemberCall>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("data");

        // A 204 has no body, so the flag can't depend on reading one.
        QTest::addRow("account deleted with 204")
            << deleteAccount << 204 << QByteArray() << u"true"_s;
        QTest::addRow("image deleted with 202") << deleteImage << 202 << sq("{}") << u"true"_s;
        // The code 500 inside the body is ignored, because the response status is 200.
        QTest::addRow("a 2xx flag whose body reports an error")
            << updateProfile << 200 << sq("{'code':'500','message':'no'}") << u"true"_s;
        QTest::addRow("a profile that is a list")
            << fetchProfile << 200 << sq("[{'id':1}]") << u"{}"_s;
        // A JSON string is valid JSON but no object, so the result is an empty map. Text that is
        // not JSON gives load_failed instead.
        QTest::addRow("an upload answer that is no object")
            << uploadImage << 200 << sq("'image-1.jpg'") << u"{}"_s;
        // Unknown keys such as "extra" are kept, and the keys stay in the order they came in;
        // sorted keys would put "extra" before "fileName".
        QTest::addRow("an upload answer as it came")
            << uploadImage << 201 << sq("{'code':'200','fileName':'x.jpg','extra':[1]}")
            << u"{\"code\":\"200\",\"fileName\":\"x.jpg\",\"extra\":[1]}"_s;
    }

    void answersOfSuccess()
    {
        QFETCH(MemberCall, call);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, data);
        AccountRig rig;
        QVERIFY(rig.started);
        rig.cloud.answer(call.method, call.path(rig), status, body,
            body.startsWith("not") ? "text/plain" : "application/json");

        const Outcome outcome = call.call(rig, rig.base());
        QCOMPARE(outcome.data, std::optional(data));
        QVERIFY2(!outcome.error, qPrintable(describe(outcome.error)));
    }

    // The member's own profile, edited through the repositories, as the cloud keeps it.
    void profileFollowsTheEdits()
    {
        // One rig serves the whole scenario and each step builds on the state left by the one
        // before, so the steps can't be reordered freely.
        AccountRig rig;
        QVERIFY(rig.started);
        // Copied because it is needed after the account, and with it the member's record, is gone.
        const qint64 id = rig.member->id;

        const auto profile = run(rig.members.fetchProfile(rig.base(), id, rig.token()));
        QVERIFY(profile && profile->data && !profile->error);
        QCOMPARE(
            fromStd(profile->data->value("member", Json::object()).value("email", std::string())),
            u"mina@example.invalid"_s);
        const RequestOptions &read = rig.sent->last();
        // The option is set on the request itself. The table of failing statuses shows the
        // matching behaviour, a 401 returned as an ordinary error.
        QVERIFY(read.extra.isTrue(u"authErrorBypass"_s));
        QCOMPARE(rig.lastCloudRequest().header("Content-Type"),
            QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(
            rig.lastCloudRequest().header("Authorization"), "Bearer " + rig.token().toLatin1());

        // Without a new password the body names none, and the password stays.
        const auto renamed = run(rig.members.updateProfile(rig.base(), u"Hi"_s, rig.member->email,
            id, u"Mina K"_s, QString(), u"FRIEND"_s, rig.token()));
        // The call before passed an empty string where the table's updateProfile passes nullopt;
        // both mean that no password is sent.
        QCOMPARE(renamed, std::optional(ResultValue<bool>::fromSuccess(true)));
        const QByteArray expectedBody = "{'member':{'id':" + QByteArray::number(id)
            + ",'name':'Mina K','email':'mina@example.invalid','comment':'Hi',"
              "'shareType':'FRIEND'}}";
        // Compared as text, so an added "password" key, even an empty one, or a changed key order
        // would fail.
        QCOMPARE(bodyText(rig.lastCloudRequest()), toJsonText(js(expectedBody.constData())));
        QCOMPARE(rig.member->name, u"Mina K"_s);
        QCOMPARE(rig.member->shareType, u"FRIEND"_s);
        QCOMPARE(run(rig.auth.login(rig.base(), rig.member->email, u"pw-Mina-1"_s))->data->code,
            std::optional(u"200"_s));

        // A new password goes as the caller's digest and signs in from then on.
        const QString digest = OrviaAuthDioService::passwordHash(u"pw-Mina-3"_s);
        QVERIFY(run(rig.members.updateProfile(rig.base(), u"Hi"_s, rig.member->email, id,
                        u"Mina K"_s, digest, u"FRIEND"_s, rig.token()))
                    ->data.value_or(false));
        // The cloud holds exactly the digest that was passed in. Had the repository hashed it once
        // more, the sign-in below would fail.
        QCOMPARE(rig.member->passwordHash, digest);
        QCOMPARE(run(rig.auth.login(rig.base(), rig.member->email, u"pw-Mina-3"_s))->data->code,
            std::optional(u"200"_s));

        // A profile picture is one multipart part "file" and shows as the member's picture.
        const auto uploaded
            = run(rig.members.uploadMemberImage(rig.base(), QByteArray("\xff\xd8 jpeg bytes"),
                u"me.jpg"_s, MemberRepository::MemberProfile, rig.token()));
        QVERIFY(uploaded && uploaded->data);
        // The stored name comes from the cloud's answer, not from "me.jpg". A missing key gives an
        // empty string, which the next check rejects.
        const QString fileName = fromStd(uploaded->data->value("fileName", std::string()));
        QVERIFY(fileName.endsWith(u".jpg"_s));
        const TestHttpRequest upload = rig.lastCloudRequest();
        QCOMPARE(upload.path, u"/v1/member/member/file/MEMBER_PROFILE"_s);
        QVERIFY(upload.header("Content-Type").startsWith("multipart/form-data"));
        QVERIFY(upload.body.contains("name=\"file\"; filename=\"me.jpg\""));
        // The bytes must appear unchanged in the body, so the part is sent raw and not in a text
        // encoding.
        QVERIFY(upload.body.contains("\xff\xd8 jpeg bytes"));
        // Links the two repositories: the file uploaded through `members` is what `auth` then
        // reports as the picture. The upload has to be of the MemberProfile kind for this.
        QCOMPARE(run(rig.auth.fetchProfileImage(rig.base(), id, rig.token())),
            std::optional(u"https://images.invalid/"_s + fileName));

        // An image name goes as one query value.
        QVERIFY(run(rig.members.deleteMemberImage(rig.base(), u"a b&image=c.jpg"_s, rig.token()))
                    ->data.value_or(false));
        // Unescaped, the name would be cut to "a b" and followed by a second image item, so the
        // value and the item count are both checked.
        QCOMPARE(formValue(rig.lastCloudRequest(), u"image"_s), u"a b&image=c.jpg"_s);
        QCOMPARE(rig.lastCloudRequest().query.queryItems().size(), 1);

        // After the account is gone the cloud no longer knows the member (nor its record, which
        // the rig's pointer named).
        const QString token = rig.token();
        // Uses the token read just before, while the member still exists; the same copy is needed
        // for the call after the deletion.
        QCOMPARE(run(rig.members.deleteAccount(rig.base(), token)),
            std::optional(ResultValue<bool>::fromSuccess(true)));
        // The record it pointed to no longer exists, so it is cleared, and the lines below use the
        // copied id and token only.
        rig.member = nullptr;
        QVERIFY(!rig.cloud.account(u"mina@example.invalid"_s));
        const auto gone = run(rig.members.fetchProfile(rig.base(), id, token));
        QVERIFY(gone && !gone->data);
        // The old token no longer belongs to a member, which the cloud answers with 401. It
        // arrives as an error value without data, not as an exception.
        QCOMPARE(gone->error->statusCode, 401);
    }
};

ORVIA_TEST(MemberRepositoryTest)

} // namespace orvia::test

#include "member_repository_test.moc"
