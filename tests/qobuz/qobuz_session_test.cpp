/*
 * Takes the Qobuz login through sign-in, loading, the check before play, refresh and logout, with
 * a fake Qobuz on one side and a fake streamer on the other. The login exists twice, in the local
 * preferences and on the streamer. The streamer's answer decides, while the local copy stays as it
 * is when the streamer sleeps or its read fails. Tests seed the copy and the streamer's answers
 * first, make the call, then look at the store, the pushes and the logout counter that SessionRig
 * shares between them.
 */
#include "qobuz_test_support.h"
#include "test_registry.h"

#include "core/lenient_json.h"
#include "data/stores/qobuz_user_store.h"
#include "repositories/service_auth_repositories.h"
#include "sources/qobuz/qobuz_login.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace qobuz_test_support;

namespace {
namespace ORVIA_UNIT {

// Both paths are routed as POST in these tests, the read as well as the write.
const QString SessionRead = u"/qobuz_get_session_info"_s;
const QString SessionWrite = u"/qobuz_set_session_info"_s;

// The Qobuz login as the app keeps it, against the fake Qobuz and the fake streamer.
struct SessionRig
{
    // Members are built in the order they are declared, so r has to stay first: the other two take
    // their services from it. The callback keeps a pointer to this rig, so the rig must not be
    // moved after it is built.
    SessionRig()
        : repository(r.services.qobuzAuth)
        , interceptor(QobuzUserStore(*r.preferences),
              {.auth = repository,
                  .play = r.services.qobuzPlay,
                  .account = r.services.orviaDeviceAccount},
              [this] { ++loggedOut; })
    { }

    [[nodiscard]] QString base() const { return r.base(); }
    // Gives a new store over the same preferences on each call, so a test reads what the login
    // code wrote there.
    QobuzUserStore store() { return QobuzUserStore(*r.preferences); }
    // Returns a reference, so a test can replace the session the fake streamer holds.
    Json &streamerSession() { return r.streamer.state().serviceSessions[u"qobuz"_s]; }
    // Counts requests and not successes: a write that refuseWrites() turns down is counted too.
    [[nodiscard]] int pushes() const { return int(r.streamer.requestsTo(SessionWrite).size()); }
    [[nodiscard]] Json lastPush() const
    {
        // With no push, or a body that does not parse, the result is a null Json. Tests compare
        // pushes() first, so a missing push shows up there.
        const auto request = r.streamer.lastRequestTo(SessionWrite);
        return request ? request->json().value_or(Json()) : Json();
    }
    // The streamer answers every session read with `answer` as it stands.
    void answerReads(const Json &answer)
    {
        // The answer is captured by value because the handler runs long after this call has
        // returned.
        r.streamer.route(streamer_port::Control, "POST", SessionRead,
            [answer](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(200, answer);
            });
    }
    void refuseWrites()
    {
        r.streamer.route(streamer_port::Control, "POST", SessionWrite,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(500, Json{{"code", "ERROR"}});
            });
    }
    void storeUser(const QobuzUser &user) { (void)store().save(user); }
    static QobuzUser storedUser()
    {
        // Values such as stored-refresh and 100 differ from what the streamer answers, so a test
        // can tell a field kept from this copy from one the streamer sent.
        return QobuzUser{.authToken = u"stored-token"_s,
            .refreshToken = u"stored-refresh"_s,
            .expiresIn = 100,
            .userId = u"12"_s,
            .email = u"old@mail.invalid"_s,
            .displayName = u"Old"_s,
            .subscription = u"Old plan"_s,
            .credential = Json{{"label", "Old plan"}}};
    }
    // The streamer holds a login with the token `token`.
    void streamerSignedIn(const QString &token = u"device-token"_s)
    {
        // Only the token differs from the stored user, so a later push shows which side's login
        // was sent.
        QobuzUser user = storedUser();
        user.authToken = token;
        streamerSession() = Json{{"QOBUZ_LoginUserItem", user.toLoginUserItem()}};
    }

    // Declared before the members that are built from its services and preferences; destruction
    // runs the other way, so it also outlives them.
    QobuzRig r;
    QobuzAuthRepository repository;
    QobuzLogin interceptor;
    int loggedOut = 0;
};

// Used for rows that hold JSON text inside JSON, where dump() takes care of escaping the inner
// quotes.
QByteArray jsonBytes(const Json &value)
{
    return QByteArray::fromStdString(value.dump());
}

// The keys come in the object's own order, and the lists they are compared with are alphabetical.
// Comparing the full list also catches a key that should not be there.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (const auto &[key, value] : object.items())
        keys.append(fromStd(key));
    return keys;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The first cases check how numbers and session records are read and need no rig. The later ones
// run whole calls, each on a SessionRig of its own.
class QobuzSessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lenientIntegers_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("integer");
        QTest::addRow("integer") << "3600"_ba << qint64(3600);
        QTest::addRow("integer text") << R"("3600")"_ba << qint64(3600);
        // A number is cut and not rounded: 12.9 gives 12 and -2.5 gives -2.
        QTest::addRow("fraction cut toward zero") << "12.9"_ba << qint64(12);
        QTest::addRow("negative fraction") << "-2.5"_ba << qint64(-2);
        QTest::addRow("words") << R"("soon")"_ba << qint64(0);
        // Text counts only when it is a whole number. The text 12.5 gives 0, although the number
        // 12.5 would give 12.
        QTest::addRow("fraction text") << R"("12.5")"_ba << qint64(0);
        QTest::addRow("null") << "null"_ba << qint64(0);
    }
    void lenientIntegers()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, integer);
        const Json parsed = Json::parse(value.toStdString());
        QCOMPARE(QobuzLogin::toInt(&parsed), integer);
    }

    // A token at the top is taken first, then the nested record, which may be a map or JSON text.
    void theSessionRecordInEachForm_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("token");
        QTest::addRow("at the top") << R"({"user_auth_token":"t1","user":{}})"_ba << u"t1"_s;
        QTest::addRow("top token wins over the nested record")
            << R"({"user_auth_token":"t1","QOBUZ_LoginUserItem":{"user_auth_token":"t2"}})"_ba
            << u"t1"_s;
        // An empty token at the top does not count as one, so the nested record is read.
        QTest::addRow("nested map")
            << R"({"user_auth_token":"","QOBUZ_LoginUserItem":{"user_auth_token":"t2"}})"_ba
            << u"t2"_s;
        QTest::addRow("nested JSON text")
            << jsonBytes(Json{{"QOBUZ_LoginUserItem", Json{{"user_auth_token", "t3"}}.dump()}})
            << u"t3"_s;
        // The outer record is returned here, and it has no token, so the expected text is empty.
        QTest::addRow("nested empty text gives the outer record")
            << R"({"QOBUZ_LoginUserItem":"","x":1})"_ba << u""_s;
        QTest::addRow("nested text that is a list gives the outer record")
            << R"({"QOBUZ_LoginUserItem":"[1]"})"_ba << u""_s;
    }
    void theSessionRecordInEachForm()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, token);
        const std::optional<Json> found = QobuzLogin::sessionMapOf(QString::fromUtf8(text));
        QVERIFY(found);
        // A missing member reads as empty text, which is what the two outer-record rows expect.
        QCOMPARE(memberText(*found, "user_auth_token"), token);
    }

    // These forms give no record at all. Nested text that does not parse spoils the whole record,
    // while nested text that is empty or a list falls back to the outer one.
    void notARecordGivesNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addRow("list") << "[1,2]"_ba;
        QTest::addRow("not JSON") << "{oops"_ba;
        QTest::addRow("nested text that is not JSON")
            << jsonBytes(Json{{"QOBUZ_LoginUserItem", "{bad"}});
    }
    void notARecordGivesNothing()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!QobuzLogin::sessionMapOf(QString::fromUtf8(text)));
    }

    // Follows one sign-in from the code to the tokens, the local copy, the push to the streamer
    // and the read back.
    void signingInStoresAndHandsTheLoginToTheStreamer()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        // The fake accepts code-1 for this member. The id 4711 is a number here, text in the user
        // and a number again in the push.
        s.r.qobuz.addMember(4711, u"mina@mail.invalid"_s, u"code-1"_s);
        const auto login = run(s.interceptor.loginWithCode(u"code-1"_s, s.base()));
        QVERIFY2(login.value, qPrintable(errorText(login)));
        const QobuzUser user = *login.value;
        QVERIFY(user.authToken.startsWith(u"qz-token-"_s));
        QVERIFY(user.refreshToken.startsWith(u"qz-refresh-"_s));
        QCOMPARE(user.expiresIn, qint64(3600));
        QCOMPARE(user.userId, u"4711"_s);
        QCOMPARE(user.email, u"mina@mail.invalid"_s);
        QCOMPARE(user.displayName, u"mina"_s);
        QCOMPARE(user.subscription, u"Studio"_s);
        const std::optional<QobuzUser> stored = s.store().load();
        QCOMPARE(stored, std::optional(user));
        // The fallback is 0, so 7 can only come from a credential that was really stored.
        QCOMPARE(stored->credential.value("id", 0), 7);

        // One sign-in makes one push; this is checked before the pushed body is read.
        QCOMPARE(s.pushes(), 1);
        const Json item = s.lastPush().value("QOBUZ_LoginUserItem", Json());
        QCOMPARE(keysOf(item),
            (QStringList{
                u"user"_s, u"user_auth_token"_s, u"user_expires_in"_s, u"user_refresh_token"_s}));
        // The streamer gets the id as the number 4711, not as the text kept in the user.
        QVERIFY(item["user"]["id"] == Json(4711));
        QCOMPARE(fromStd(item.value("user_auth_token", std::string())), user.authToken);
        const Json parameters = item["user"]["credential"]["parameters"];
        QCOMPARE(keysOf(parameters),
            (QStringList{u"hfp_purchase"_s, u"hires_purchases_streaming"_s, u"hires_streaming"_s,
                u"lossless_streaming"_s, u"lossy_streaming"_s, u"mobile_streaming"_s,
                u"offline_streaming"_s}));
        QVERIFY(parameters["lossless_streaming"] == Json(true));
        // A parameter without a value is sent as null and its key stays, which the key list above
        // requires.
        QVERIFY(parameters["hfp_purchase"].is_null());
        // The login record holds the tokens: it stays out of the network log.
        for (const NetworkLogEntry &entry : s.r.networkLog.entries())
            QVERIFY(!entry.path.contains(u"set_session_info"_s));

        // What was pushed reads back as the same login.
        const auto loaded = run(s.interceptor.loadFromDevice(s.base()));
        // The outer value says that the read worked, the inner one that the streamer holds a
        // login. Both are needed before the user can be read.
        QVERIFY(loaded.value && *loaded.value);
        QCOMPARE((*loaded.value)->authToken, user.authToken);
        QCOMPARE((*loaded.value)->userId, u"4711"_s);
    }

    // The code was never issued, so the exchange fails before anything is stored or pushed. The
    // client secret must then show up neither in the error nor in the two logs.
    void aRefusedExchangeStoresNothingAndHidesTheSecret()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        // Has to exist before the call, or the lines logged during it would be missed.
        const CapturedLog logged;
        const auto refused = run(s.interceptor.loginWithCode(u"never-issued"_s, s.base()));
        QVERIFY(refused.failed());
        QVERIFY(!errorText(refused).contains(ClientSecret));
        QVERIFY(!s.store().load());
        QCOMPARE(s.pushes(), 0);
        for (const QString &line : logged.lines())
            QVERIFY2(!line.contains(ClientSecret), qPrintable(line));
        for (const NetworkLogEntry &entry : s.r.networkLog.entries()) {
            QVERIFY(!entry.path.contains(ClientSecret));
            // An entry may have no request text; it then counts as empty.
            QVERIFY(!entry.requestText.value_or(QString()).contains(ClientSecret));
        }
    }

    // Qobuz accepts the code here, but the streamer turns the push down. The sign-in then fails as
    // a whole, with a key of its own.
    void aFreshLoginTheStreamerRefusesIsReported()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        s.r.qobuz.addMember(4711, u"mina@mail.invalid"_s, u"code-1"_s);
        s.refuseWrites();
        const auto login = run(s.interceptor.loginWithCode(u"code-1"_s, s.base()));
        const std::optional<AppError> error = login.errorAs<AppError>();
        QVERIFY(error);
        QCOMPARE(error->key(), QobuzLogin::SessionPushRefusedKey);
        // The streamer holds the logins: one it refused is not kept here either.
        QVERIFY(!s.store().load());
    }

    // Each row pairs a streamer answer with the login expected after it is merged with the stored
    // copy. The token has no column because every row sends dev.
    void theStreamerWinsOnLoad_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<qint64>("expiresIn");
        QTest::addColumn<QString>("subscription");

        QTest::addRow("a whole record as a map")
            << R"({"code":"OK","data":{"user_auth_token":"dev","user_refresh_token":"r9","user_expires_in":"3600","user":{"id":77,"email":"a@b.invalid","display_name":"Ann","credential":{"description":"Hi-Fi"}}}})"_ba
            << u"r9"_s << u"77"_s << u"a@b.invalid"_s << u"Ann"_s << qint64(3600) << u"Hi-Fi"_s;
        // It has no id, e-mail or refresh token, so those come from the copy. The name comes from
        // login, the plan from label, and 12.7 seconds become 12.
        const Json nested{{"user_auth_token", "dev"}, {"user_expires_in", 12.7},
            {"user", Json{{"login", "ann"}, {"credential", Json{{"label", "Studio"}}}}}};
        // The empty token at the top makes the nested text the one that is read. The record is
        // then dumped once more, so it has to be parsed at two levels.
        const Json record{{"user_auth_token", ""}, {"QOBUZ_LoginUserItem", nested.dump()}};
        QTest::addRow("the record as JSON text, nested as text")
            << jsonBytes(Json{{"code", "OK"}, {"data", record.dump()}}) << u"stored-refresh"_s
            << u"12"_s << u"old@mail.invalid"_s << u"ann"_s << qint64(12) << u"Studio"_s;
        // An unreadable expiry becomes 0 and does not fall back to the stored 100. Name and plan
        // also stay empty, so the copy fills in the refresh token, id and e-mail only.
        QTest::addRow("missing fields come from the copy; the name never does")
            << R"({"code":"OK","data":{"QOBUZ_LoginUserItem":{"user_auth_token":"dev","user_expires_in":"soon"}}})"_ba
            << u"stored-refresh"_s << u"12"_s << u"old@mail.invalid"_s << u""_s << qint64(0)
            << u""_s;
        // The streamer's own e-mail can stand in for the name. In the row before, the e-mail came
        // from the copy and the name stayed empty.
        QTest::addRow("the name falls back to the streamer's e-mail")
            << R"({"code":"OK","data":{"user_auth_token":"dev","user":{"email":"e@x.invalid"}}})"_ba
            << u"stored-refresh"_s << u"12"_s << u"e@x.invalid"_s << u"e@x.invalid"_s << qint64(0)
            << u""_s;
    }
    void theStreamerWinsOnLoad()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, refresh);
        QFETCH(QString, userId);
        QFETCH(QString, email);
        QFETCH(QString, displayName);
        QFETCH(qint64, expiresIn);
        QFETCH(QString, subscription);
        SessionRig s;
        QVERIFY(s.r.started);
        // The copy has to be there before the load, since missing fields are filled from it.
        s.storeUser(SessionRig::storedUser());
        s.answerReads(Json::parse(answer.toStdString()));
        const auto loaded = run(s.interceptor.loadFromDevice(s.base()));
        QVERIFY2(loaded.value && *loaded.value, qPrintable(errorText(loaded)));
        const QobuzUser user = **loaded.value;
        QCOMPARE(user.authToken, u"dev"_s);
        QCOMPARE(user.refreshToken, refresh);
        QCOMPARE(user.userId, userId);
        QCOMPARE(user.email, email);
        QCOMPARE(user.displayName, displayName);
        QCOMPARE(user.expiresIn, expiresIn);
        QCOMPARE(user.subscription, subscription);
        // The merged login replaces the stored copy, so both sides agree after a load.
        QCOMPARE(s.store().load(), std::optional(user));
        // Loading only reads: nothing is pushed back and no logout is told.
        QCOMPARE(s.pushes(), 0);
        QCOMPARE(s.loggedOut, 0);
    }

    // Three answers that all mean nobody is signed in: no data, an empty token and an empty nested
    // login.
    void aStreamerWithoutALogin_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addRow("empty data") << R"({"code":"OK","data":""})"_ba;
        QTest::addRow("a record without a token")
            << R"({"code":"OK","data":{"user":{"id":1},"user_auth_token":""}})"_ba;
        QTest::addRow("a nested empty login")
            << R"({"code":"OK","data":{"QOBUZ_LoginUserItem":""}})"_ba;
    }
    void aStreamerWithoutALogin()
    {
        QFETCH(QByteArray, answer);
        // A plain read clears the copy and tells nobody.
        {
            // Every block has its own rig, because the call clears the copy and may raise the
            // logout counter.
            SessionRig s;
            QVERIFY(s.r.started);
            s.storeUser(SessionRig::storedUser());
            s.answerReads(Json::parse(answer.toStdString()));
            const auto loaded = run(s.interceptor.loadFromDevice(s.base()));
            QVERIFY(loaded.value);
            // The read itself succeeded; the empty inner value says that there is no login.
            QVERIFY(!*loaded.value);
            QVERIFY(!s.store().load());
            QCOMPARE(s.loggedOut, 0);
        }
        // The check before play clears it and tells the logout once.
        {
            SessionRig s;
            QVERIFY(s.r.started);
            s.storeUser(SessionRig::storedUser());
            s.answerReads(Json::parse(answer.toStdString()));
            // The check succeeds even though the login is gone; the news travels through the
            // logout callback instead.
            QVERIFY(!run(s.interceptor.ensureDeviceSession(s.base())).failed());
            QVERIFY(!s.store().load());
            QCOMPARE(s.loggedOut, 1);
        }
        // A refresh clears it, tells the logout, pushes nothing and answers nothing.
        {
            SessionRig s;
            QVERIFY(s.r.started);
            s.storeUser(SessionRig::storedUser());
            s.answerReads(Json::parse(answer.toStdString()));
            const auto refreshed = run(s.interceptor.refreshSession(s.base()));
            QVERIFY(refreshed.value);
            // The stored login must not be returned or pushed here, or it would sign the streamer
            // in again after a logout made there.
            QVERIFY(!*refreshed.value);
            QVERIFY(!s.store().load());
            QCOMPARE(s.loggedOut, 1);
            QCOMPARE(s.pushes(), 0);
        }
    }

    // Sleep says nothing about the login. Load and refresh answer with the stored copy, and
    // nothing is cleared, pushed or told.
    void aSleepingStreamerChangesNothing()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        s.storeUser(SessionRig::storedUser());
        // Set after the copy is stored and before the first call, so all three calls meet a
        // sleeping streamer.
        s.r.streamer.state().asleep = true;
        const CapturedLog logged;

        const auto loaded = run(s.interceptor.loadFromDevice(s.base()));
        QVERIFY(loaded.value);
        QCOMPARE(*loaded.value, std::optional(SessionRig::storedUser()));
        QVERIFY(!run(s.interceptor.ensureDeviceSession(s.base())).failed());
        const auto refreshed = run(s.interceptor.refreshSession(s.base()));
        QVERIFY(refreshed.value);
        QCOMPARE(*refreshed.value, std::optional(SessionRig::storedUser()));

        QCOMPARE(s.store().load(), std::optional(SessionRig::storedUser()));
        QCOMPARE(s.loggedOut, 0);
        QCOMPARE(s.pushes(), 0);
        // Not one logged line may mention qobuz: a sleeping streamer is not reported as a failure.
        QCOMPARE(logged.count(u"qobuz"_s), 0);
    }

    // An error status differs from sleep: the load fails and is logged. It still does not count as
    // a logout, so the copy stays.
    void aStreamerThatCannotBeReached()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        s.storeUser(SessionRig::storedUser());
        s.r.streamer.route(streamer_port::Control, "POST", SessionRead,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(500, Json{{"code", "ERROR"}});
            });
        const CapturedLog logged;
        QVERIFY(run(s.interceptor.loadFromDevice(s.base())).failed());
        QVERIFY(logged.count(u"qobuz device session load failed"_s) > 0);
        // Before play the failure is only logged and the play goes on.
        QVERIFY(!run(s.interceptor.ensureDeviceSession(s.base())).failed());
        QVERIFY(logged.count(u"qobuz get session before play failed"_s) > 0);
        QCOMPARE(s.store().load(), std::optional(SessionRig::storedUser()));
        QCOMPARE(s.loggedOut, 0);
    }

    // The streamer starts with device-token and the copy with stored-token. A refresh first sees
    // that a login is there, then pushes the local one over it.
    void refreshingPushesOnlyWhileTheStreamerHoldsALogin()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        s.storeUser(SessionRig::storedUser());
        s.streamerSignedIn();
        const auto refreshed = run(s.interceptor.refreshSession(s.base()));
        QVERIFY(refreshed.value);
        QCOMPARE(*refreshed.value, std::optional(SessionRig::storedUser()));
        QCOMPARE(s.pushes(), 1);
        QVERIFY(s.lastPush()["QOBUZ_LoginUserItem"]["user_auth_token"] == Json("stored-token"));
        // The stored id is the text 12 and goes out as the number 12.
        QVERIFY(s.lastPush()["QOBUZ_LoginUserItem"]["user"]["id"] == Json(12));
    }

    // A refresh needs both a stored login and an address. If either is missing, the streamer is
    // not even read.
    void refreshingWithoutABaseOrALogin()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        s.streamerSignedIn();
        // No stored login: nothing, even though the streamer holds one.
        auto refreshed = run(s.interceptor.refreshSession(s.base()));
        QVERIFY(refreshed.value && !*refreshed.value);
        s.storeUser(SessionRig::storedUser());
        // An empty base gives the stored login back unchanged, as there is no streamer to ask.
        refreshed = run(s.interceptor.refreshSession(QString()));
        QVERIFY(refreshed.value);
        QCOMPARE(*refreshed.value, std::optional(SessionRig::storedUser()));
        QCOMPARE(s.pushes(), 0);
        // Covers both refreshes above: neither of them sent a read.
        QVERIFY(s.r.streamer.requestsTo(SessionRead).isEmpty());
    }

    // Logging out writes an empty text where the login was. Reading it back then gives no login,
    // the same form as the nested empty row above.
    void loggingOutHandsTheStreamerTheEmptyLogin()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        s.storeUser(SessionRig::storedUser());
        s.streamerSignedIn();
        QVERIFY(!run(s.interceptor.logout(s.base())).failed());
        QCOMPARE(s.pushes(), 1);
        QVERIFY(s.lastPush()["QOBUZ_LoginUserItem"] == Json(""));
        QVERIFY(!s.store().load());
        const auto loaded = run(s.interceptor.loadFromDevice(s.base()));
        QVERIFY(loaded.value && !*loaded.value);
        // The callback reports a login that was lost on the streamer's side; a logout asked for
        // here does not call it.
        QCOMPARE(s.loggedOut, 0);
    }

    // A refused push does not stop the logout: it still succeeds and the local copy is cleared.
    void loggingOutFromAStreamerThatRefuses()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        s.storeUser(SessionRig::storedUser());
        s.refuseWrites();
        const CapturedLog logged;
        QVERIFY(!run(s.interceptor.logout(s.base())).failed());
        QVERIFY(!s.store().load());
        // The push was tried once and not repeated after the refusal.
        QCOMPARE(s.pushes(), 1);
        // The refusal may be logged, but the token must not be in any line.
        QCOMPARE(logged.count(u"stored-token"_s), 0);
    }

    // Works on the preferences alone, with no call to Qobuz or the streamer.
    void theStoreKeepsTheCredentialAndReadsABrokenOneAsEmpty()
    {
        SessionRig s;
        s.storeUser(SessionRig::storedUser());
        QVERIFY(s.store().load()->credential == (Json{{"label", "Old plan"}}));
        (void)s.r.preferences->setString(PreferenceKeys::QobuzCredential, u"{broken"_s);
        // Damaged credential text does not lose the login: the user still loads, with an empty
        // object in place of the credential.
        QVERIFY(s.store().load()->credential == Json::object());
        (void)s.store().clear();
        QVERIFY(!s.store().load());
        // The credential has a key of its own in the preferences, so clearing has to remove that
        // one too.
        QVERIFY(!s.r.preferences->getString(PreferenceKeys::QobuzCredential));
    }
};

ORVIA_TEST(QobuzSessionTest)

} // namespace orvia::test

#include "qobuz_session_test.moc"
