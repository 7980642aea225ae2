/*
 * Drives a Bugs login through sign-in, load, the check before play, refresh and logout, with real
 * HTTP calls to a fake Bugs and a fake streamer. Each test that needs a login builds its own
 * `SessionRig`, sets the state of the fakes, runs one coroutine to its end, and then compares
 * three places: the preferences, the pushes the streamer received, and the count of logged-out
 * callbacks. `signIn` itself makes one push, so later push counts start from one. The last test
 * puts the token refresh interceptor on the shared client and lets refused requests recover
 * through the same login object.
 */
#include "bugs_test_support.h"
#include "test_registry.h"

#include "core/lenient_json.h"
#include "data/stores/bugs_user_store.h"
#include "repositories/service_auth_repositories.h"
#include "services/interceptors/token_refresh_interceptor.h"
#include "sources/bugs/bugs_login.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace bugs_test_support;

namespace {
namespace ORVIA_UNIT {

const QString SessionRead = u"/bugs_get_session_info"_s;
// Both a new login and a logout are written to this path, so `pushes()` counts the two alike.
const QString SessionWrite = u"/bugs_set_session_info"_s;

// The Bugs login as the app keeps it, against the fake Bugs and the fake streamer.
struct SessionRig
{
    // The login object gets its own store over the rig's preferences, and its callback only raises
    // `loggedOut`, so a test can tell a login that was dropped with notice from one that was
    // simply never there.
    SessionRig()
        : repository(r.services.bugsAuth)
        , interceptor(BugsUserStore(*r.preferences),
              {.auth = repository,
                  .play = r.services.bugsPlay,
                  .account = r.services.orviaDeviceAccount},
              [this] { ++loggedOut; })
    { }

    [[nodiscard]] QString base() const { return r.base(); }
    // A new store over the same preferences at each call, so a check reads what was really written
    // and not something the login object remembers.
    BugsUserStore store() { return BugsUserStore(*r.preferences); }
    // A reference into the fake's state: assigning to it replaces the session the streamer holds.
    // Where there is no entry yet, the lookup creates one.
    Json &streamerSession() { return r.streamer.state().serviceSessions[u"bugs"_s]; }
    [[nodiscard]] int pushes() const { return int(r.streamer.requestsTo(SessionWrite).size()); }
    // Needs an earlier push with a JSON object as its body. Without one the body is null, and
    // erasing a key from a null value throws.
    [[nodiscard]] Json lastPush() const
    {
        const auto request = r.streamer.lastRequestTo(SessionWrite);
        Json body = request ? request->json().value_or(Json()) : Json();
        // The token belongs to the call and not to the login, so it is taken out before the fields
        // are compared with a session item.
        body.erase("orviaToken");
        return body;
    }
    // Counts the calls that reached the fake's refresh endpoint, whatever it answered, so a
    // refresh without usable tokens would count too.
    [[nodiscard]] int refreshes() const
    {
        return int(r.bugsRequestsTo(u"/oauth/"_s + ClientName + u"/refreshtoken"_s).size());
    }
    // Signed in at the fake Bugs as Mina, the login stored and handed to the streamer.
    BugsUser signIn()
    {
        // The member must exist before the code is exchanged, since the fake ties `code-1` to it.
        // A failed login gives an empty user here, which the caller's comparisons then show.
        r.bugs.addMember(u"Mina"_s, u"code-1"_s);
        const auto login = run(interceptor.loginWithCode(u"code-1"_s, base()));
        return login.value.value_or(BugsUser{});
    }
    // Members are built in this order: `repository` and `interceptor` take their parts from `r`,
    // so `r` has to stay first.
    BugsRig r;
    BugsAuthRepository repository;
    BugsLogin interceptor;
    int loggedOut = 0;
};

// Keeps the order in which the object yields its keys. The list expected in the round-trip test is
// not alphabetical, so that comparison also fixes the order of the fields, not just their
// presence.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (const auto &[key, value] : object.items())
        keys.append(fromStd(key));
    return keys;
}

// Asks for track `id` the way the content source does, as `token`: 200 when the track came,
// else the failing status (0 for a failure without an answer).
QCoro::Task<int> askTrack(BugsContentDioService *content, QString token, int id)
{
    try {
        QCoro::Task<Json> asking = content->trackDetail(
            BugsCaller{.deviceId = u"dev"_s, .token = token}, QString::number(id));
        const Json answer = co_await std::move(asking);
        // -1 stands for an answer that came but carried another id or none, so it can't be
        // mistaken for an HTTP status or for the 0 of a failure without an answer.
        co_return answer.value("track_id", 0) == id ? 200 : -1;
    } catch (const HttpFailure &failure) {
        co_return failure.response() ? failure.response()->statusCode.value_or(0) : 0;
    }
}

// The token refresh's recovery as the root wires it.
QCoro::Task<std::optional<QString>> recoveredToken(BugsLogin *bugs, QString base)
{
    // The interceptor wants only a token, so the user is reduced to one. No user becomes no token,
    // which is how a failed recovery is told.
    const std::optional<BugsUser> user = co_await bugs->recoverSession(std::move(base));
    co_return user ? std::optional(user->accessToken) : std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs a slot ending in `_data` first and then the slot of the same name once for each
// row. Each row of the session tests therefore starts from a new rig.
class BugsSessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each value is JSON text, so 'Y' in quotes is a string and 3600 a number. The two readings
    // are independent: '1' is both true and 1, the word 'true' is a true flag but the integer 0,
    // and 3600 is a valid integer but no true flag.
    void flagsAndIntegersReadLeniently_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<qint64>("integer");
        QTest::addRow("Y") << sq("'Y'") << true << qint64(0);
        QTest::addRow("y") << sq("'y'") << true << qint64(0);
        QTest::addRow("one as text") << sq("'1'") << true << qint64(1);
        QTest::addRow("true as text") << sq("'true'") << true << qint64(0);
        QTest::addRow("true") << "true"_ba << true << qint64(0);
        QTest::addRow("N") << sq("'N'") << false << qint64(0);
        QTest::addRow("zero") << "0"_ba << false << qint64(0);
        QTest::addRow("null") << "null"_ba << false << qint64(0);
        QTest::addRow("integer") << "3600"_ba << false << qint64(3600);
        QTest::addRow("decimal text") << sq("'3600'") << false << qint64(3600);
        QTest::addRow("fraction cut toward zero") << "12.9"_ba << false << qint64(12);
        QTest::addRow("words") << sq("'soon'") << false << qint64(0);
    }
    void flagsAndIntegersReadLeniently()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, flag);
        QFETCH(qint64, integer);
        const Json parsed = Json::parse(value.toStdString());
        QCOMPARE(BugsLogin::toBool(&parsed), flag);
        QCOMPARE(BugsLogin::toInt(&parsed), integer);
        // A null pointer stands for a field that isn't in the record, and it has to read as false
        // instead of being followed.
        QCOMPARE(BugsLogin::toBool(nullptr), false);
    }

    // A sign-in reaches the store and the streamer as one login, which reads back unchanged.
    void theSessionMapMakesTheRoundTrip()
    {
        // The login is followed in one pass: from the exchange into the store, out to the
        // streamer, and back through `loadFromDevice`. Comparing the whole user at both ends
        // catches a field lost in either direction.
        SessionRig s;
        QVERIFY(s.r.started);
        const BugsUser user = s.signIn();
        QCOMPARE(user.nickname, u"Mina"_s);
        QCOMPARE(user.productName, u"Premium"_s);
        QCOMPARE(user.productDisplayEndDt, u"2027.01.31"_s);
        QVERIFY(user.streamingYn && !user.flacPremiumYn && user.adultYn);
        QCOMPARE(user.accessToken, s.r.bugs.members().front().accessToken);
        QCOMPARE(user.refreshToken, s.r.bugs.members().front().refreshToken);
        QCOMPARE(user.expiresIn, qint64(3600));
        QCOMPARE(user.tokenType, u"bearer"_s);
        QCOMPARE(user.scope, u"read write"_s);
        QCOMPARE(s.store().load(), std::optional(user));

        // Sign-in has to hand the login over once. A second push would mean that storing and
        // sending are each doing it.
        QCOMPARE(s.pushes(), 1);
        const Json pushed = s.lastPush();
        QCOMPARE(keysOf(pushed),
            (QStringList{u"BUGS_StreamingYn"_s, u"BUGS_ProductName"_s, u"BUGS_AccessToken"_s,
                u"BUGS_RefreshToken"_s, u"BUGS_ProductDisplayEndDt"_s, u"BUGS_AdultYn"_s,
                u"BUGS_Scope"_s, u"BUGS_Nickname"_s, u"BUGS_FlacPremiumYn"_s, u"BUGS_TokenType"_s,
                u"BUGS_ExpiresIn"_s}));
        // The types matter as well as the values: the flag goes out as a JSON boolean and the
        // lifetime as a number, not as text such as 'Y' or '3600'.
        QVERIFY(pushed["BUGS_StreamingYn"] == Json(true));
        QVERIFY(pushed["BUGS_ExpiresIn"] == Json(3600));
        // The map holds the tokens: it stays out of the network log, and the tokens out of the
        // settings file.
        for (const NetworkLogEntry &entry : s.r.networkLog.entries())
            QVERIFY(!entry.path.contains(u"set_session_info"_s));
        // Written out first, because a token still waiting in memory would be missing from the
        // file and let the next two checks pass for the wrong reason.
        QVERIFY(s.r.preferences.flush());
        QVERIFY(!s.r.preferences.preferenceFileBytes().contains(user.accessToken.toUtf8()));
        QVERIFY(!s.r.preferences.preferenceFileBytes().contains(user.refreshToken.toUtf8()));

        const auto loaded = run(s.interceptor.loadFromDevice(s.base()));
        // Two layers: the outer value says the call ended without an error, the inner one that a
        // login was found. Both must hold before the double dereference.
        QVERIFY(loaded.value && *loaded.value);
        QCOMPARE(**loaded.value, user);
        QCOMPARE(s.store().load(), std::optional(user));
    }

    void anExchangeWithoutAccessTokenStoresNothing()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        // The fake answers 200 with a refresh token but an empty access token, so neither the
        // status nor a missing key can be what stops the login. The prepared answer also makes a
        // registered member unnecessary.
        s.r.bugs.answerJson("POST", u"/oauth/"_s + ClientName + u"/token"_s, 200,
            Json{{"access_token", ""}, {"refresh_token", "r"}});
        const auto login = run(s.interceptor.loginWithCode(u"code-1"_s, s.base()));
        QCOMPARE(errorText(login), u"bugs token exchange failed"_s);
        QVERIFY(!s.store().load());
        QCOMPARE(s.pushes(), 0);
    }

    // The `session` column is the streamer's record; the store already holds `storedUser()`, with
    // refresh token `stored-refresh` and lifetime 100. In the second row an empty token and a 0
    // fall back to those, and in the third the missing keys do the same. The nickname has no such
    // fallback: empty on the streamer means empty in the result.
    void theStreamerWinsOnLoad_data()
    {
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<qint64>("expiresIn");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<bool>("streaming");
        QTest::addRow("a whole record")
            << sq("{'BUGS_AccessToken':'dev','BUGS_RefreshToken':'r9','BUGS_ExpiresIn':'7200',"
                  "'BUGS_Nickname':'Ann','BUGS_StreamingYn':'Y'}")
            << u"r9"_s << qint64(7200) << u"Ann"_s << true;
        QTest::addRow("an empty refresh token and lifetime keep the stored ones")
            << sq("{'BUGS_AccessToken':'dev','BUGS_RefreshToken':'','BUGS_ExpiresIn':0,"
                  "'BUGS_Nickname':'Ann','BUGS_StreamingYn':'N'}")
            << u"stored-refresh"_s << qint64(100) << u"Ann"_s << false;
        QTest::addRow("an empty nickname stays empty")
            << sq("{'BUGS_AccessToken':'dev','BUGS_Nickname':'','BUGS_StreamingYn':1}")
            << u"stored-refresh"_s << qint64(100) << QString() << true;
    }
    void theStreamerWinsOnLoad()
    {
        QFETCH(QByteArray, session);
        QFETCH(QString, refresh);
        QFETCH(qint64, expiresIn);
        QFETCH(QString, nickname);
        QFETCH(bool, streaming);
        SessionRig s;
        QVERIFY(s.r.started);
        (void)s.store().save(storedUser());
        // Set after the store is filled, so both sides hold a login and the load has to choose
        // field by field.
        s.streamerSession() = Json::parse(session.toStdString());
        const auto loaded = run(s.interceptor.loadFromDevice(s.base()));
        QVERIFY(loaded.value && *loaded.value);
        const BugsUser user = **loaded.value;
        QCOMPARE(user.accessToken, u"dev"_s);
        QCOMPARE(user.refreshToken, refresh);
        QCOMPARE(user.expiresIn, expiresIn);
        QCOMPARE(user.nickname, nickname);
        QCOMPARE(user.streamingYn, streaming);
        // No fallback for the profile: what the streamer lacks is empty.
        QCOMPARE(user.productName, QString());
        // The merged login is also written back. The stored plan name `Old plan` is gone from the
        // preferences after this, not merely hidden in the returned user.
        QCOMPARE(s.store().load(), std::optional(user));
    }

    // No row gives the streamer a Bugs session. What differs is whether the app holds a login and
    // whether the streamer can answer: only an answer that there is none may remove the login, and
    // `told` stays 0 when there was nothing to remove.
    void theCheckBeforePlayFollowsTheStreamer_data()
    {
        QTest::addColumn<bool>("heldLogin");
        QTest::addColumn<bool>("asleep");
        QTest::addColumn<int>("told");
        QTest::addColumn<bool>("kept");
        QTest::addRow("a login the streamer dropped") << true << false << 1 << false;
        QTest::addRow("no login on either side") << false << false << 0 << false;
        QTest::addRow("a sleeping streamer changes nothing") << true << true << 0 << true;
    }
    void theCheckBeforePlayFollowsTheStreamer()
    {
        QFETCH(bool, heldLogin);
        QFETCH(bool, asleep);
        QFETCH(int, told);
        QFETCH(bool, kept);
        SessionRig s;
        QVERIFY(s.r.started);
        if (heldLogin)
            (void)s.store().save(storedUser());
        s.r.streamer.state().asleep = asleep;
        // The check must succeed in all three rows, a sleeping streamer included, so that playback
        // isn't stopped by an error from here.
        QVERIFY(!run(s.interceptor.ensureDeviceSession(s.base())).failed());
        QCOMPARE(s.loggedOut, told);
        QCOMPARE(s.store().load().has_value(), kept);
    }

    // `pushes` includes the one from signing in: 2 means the refreshed login was sent as well, 1
    // that nothing followed. With a sleeping streamer the new tokens are kept but not sent; with a
    // dropped login they are discarded and the callback runs once.
    void aRefreshIsPushedOnlyWhileTheStreamerHoldsALogin_data()
    {
        QTest::addColumn<QString>("streamer"); // "login", "none", "asleep"
        QTest::addColumn<bool>("returned");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("pushes");
        QTest::addColumn<int>("told");
        QTest::addRow("the streamer holds a login") << u"login"_s << true << true << 2 << 0;
        QTest::addRow("the streamer dropped it") << u"none"_s << false << false << 1 << 1;
        QTest::addRow("the streamer sleeps") << u"asleep"_s << true << true << 1 << 0;
    }
    void aRefreshIsPushedOnlyWhileTheStreamerHoldsALogin()
    {
        QFETCH(QString, streamer);
        QFETCH(bool, returned);
        QFETCH(bool, stored);
        QFETCH(int, pushes);
        QFETCH(int, told);
        SessionRig s;
        QVERIFY(s.r.started);
        const BugsUser signedIn = s.signIn();
        // An empty object replaces the session that signing in has just pushed, as if the login
        // had been removed at the streamer.
        if (streamer == u"none")
            s.streamerSession() = Json::object();
        // Only after `signIn`, since the first push needs a streamer that is awake.
        s.r.streamer.state().asleep = streamer == u"asleep";

        const auto refreshed = run(s.interceptor.refreshSession(s.base()));
        // A login the streamer dropped is a normal result without a user, not a failure, so the
        // outer value is set in each row.
        QVERIFY(refreshed.value);
        QCOMPARE(refreshed.value->has_value(), returned);
        // Bugs is asked once in each row, so the rows differ in what is done with the new tokens,
        // not in whether they were fetched.
        QCOMPARE(s.refreshes(), 1);
        QCOMPARE(s.pushes(), pushes);
        QCOMPARE(s.loggedOut, told);
        const std::optional<BugsUser> now = s.store().load();
        QCOMPARE(now.has_value(), stored);
        if (!stored)
            return;
        // New tokens, the profile kept.
        QCOMPARE(now->accessToken, s.r.bugs.members().front().accessToken);
        QVERIFY(now->accessToken != signedIn.accessToken);
        QCOMPARE(now->nickname, u"Mina"_s);
        if (streamer == u"login")
            QCOMPARE(
                fromStd(s.lastPush().value("BUGS_AccessToken", std::string())), now->accessToken);
    }

    void aRefreshWithoutUsableTokensKeepsTheLogin()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        const BugsUser signedIn = s.signIn();
        // Put in place after signing in, so only the refresh meets it. The status is 200 and the
        // token empty: the answer must be judged by its content, and the old login must survive
        // unchanged.
        s.r.bugs.answerJson("POST", u"/oauth/"_s + ClientName + u"/refreshtoken"_s, 200,
            Json{{"access_token", ""}});
        const auto refreshed = run(s.interceptor.refreshSession(s.base()));
        QVERIFY(refreshed.value && !*refreshed.value);
        QCOMPARE(s.store().load(), std::optional(signedIn));
        QCOMPARE(s.pushes(), 1);
    }

    // An empty base address stands for having no streamer. The app's own copy is removed either
    // way; only the number of pushes differs, 2 with the logout's push and 1 with just the
    // sign-in's.
    void logoutEmptiesBothSides_data()
    {
        QTest::addColumn<bool>("withBase");
        QTest::addRow("with the streamer") << true;
        QTest::addRow("without a streamer only the copy") << false;
    }
    void logoutEmptiesBothSides()
    {
        QFETCH(bool, withBase);
        SessionRig s;
        QVERIFY(s.r.started);
        (void)s.signIn();
        QVERIFY(!run(s.interceptor.logout(withBase ? s.base() : QString())).failed());
        QVERIFY(!s.store().load());
        QCOMPARE(s.pushes(), withBase ? 2 : 1);
        // Logout sends the session item of a default user, so the streamer gets the full set of
        // fields with empty values. Comparing the dumps checks the key order as well.
        if (withBase)
            QCOMPARE(fromStd(s.lastPush().dump()), fromStd(BugsUser{}.toSessionItem().dump()));
    }

    // The access token alone decides whether a login is there. Saved without it, the other ten
    // fields don't count; with a token as short as `a`, the whole user comes back.
    void aStoreWithoutAccessTokenHoldsNoLogin()
    {
        SessionRig s;
        BugsUser user = storedUser();
        user.accessToken.clear();
        (void)s.store().save(user);
        QVERIFY(!s.store().load());
        user.accessToken = u"a"_s;
        (void)s.store().save(user);
        QCOMPARE(s.store().load(), std::optional(user));
        (void)s.store().clear();
        QVERIFY(!s.store().load());
        // Clearing must remove the profile too. `load()` would report no login even if only the
        // token were gone, so the nickname is looked up by its own key.
        QVERIFY(!s.r.preferences->getString(PreferenceKeys::BugsNickname));
    }

    // Requests Bugs refuses with 321 at once share one refresh, and each is sent again once with
    // the new token; the streamer is handed the new login.
    void refusedRequestsShareOneRefresh()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        const BugsUser signedIn = s.signIn();
        TokenRefreshInterceptor::Dependencies deps;
        deps.client = s.r.dio.client();
        deps.clock = &Clock::instance();
        deps.endpoints = serviceEndpointsAt({.tidalApi = {},
            .qobuzOrigin = {},
            .cloudApi = {},
            .bugsOrigin = s.r.bugs.origin(),
            .appleMusicOrigin = {},
            .kugouApi = {}});
        deps.controlApiBase = [base = s.base()] { return base; };
        // The client keeps these callbacks, which point at `s.interceptor` and refer to `expired`,
        // so both must live as long as requests can still run.
        deps.recoveries.insert(ServiceKind::bugs, [bugs = &s.interceptor](QString base) {
            return recoveredToken(bugs, std::move(base));
        });
        QStringList expired;
        deps.sessionExpired = [&expired](QString code, QString) { expired.append(code); };
        s.r.dio.client()->addInterceptor(
            std::make_shared<TokenRefreshInterceptor>(std::move(deps)));
        // Expired after the sign-in and before any track is asked for, so the token in `signedIn`
        // is refused on first use. The request list is then emptied so that the tally below holds
        // only what follows.
        s.r.bugs.expire(s.r.bugs.members().front());
        s.r.bugs.clearRequests();

        // Three different tracks: the chain would merge identical GETs into one.
        constexpr int Requests = 3;
        // The tasks begin running when they are created, so all three requests are under way
        // before the first wait. Creating and waiting in the same loop would send them one after
        // the other and no longer test sharing.
        std::vector<QCoro::Task<int>> asked;
        for (int i = 0; i < Requests; ++i)
            asked.push_back(askTrack(&s.r.services.bugsContent, signedIn.accessToken, 3 + i));
        for (QCoro::Task<int> &task : asked)
            QCOMPARE(QCoro::waitFor(std::move(task)), 200);

        QCOMPARE(s.refreshes(), 1);
        const QString fresh = s.r.bugs.members().front().accessToken;
        int stale = 0;
        int renewed = 0;
        for (const TestHttpRequest &request : s.r.bugs.requests()) {
            if (!request.path.startsWith(u"/open/5/track/"_s))
                continue;
            const QByteArray bearer = request.header("Authorization");
            // A comparison adds 0 or 1. Three tracks should give six requests: three with the old
            // token, refused, and three with the new one. More would mean repeated retries, fewer
            // a request that was never sent again.
            stale += bearer == "Bearer " + signedIn.accessToken.toUtf8();
            renewed += bearer == "Bearer " + fresh.toUtf8();
        }
        QCOMPARE(stale, Requests);
        QCOMPARE(renewed, Requests);
        // The session may be reported as expired only when recovery fails, so a refresh that
        // worked must leave this empty.
        QVERIFY(expired.isEmpty());
        QCOMPARE(s.store().load().value_or(BugsUser{}).accessToken, fresh);
        QCOMPARE(fromStd(s.lastPush().value("BUGS_AccessToken", std::string())), fresh);
    }
};

} // namespace orvia::test

using orvia::test::BugsSessionTest;
// The macro needs the name outside its namespace, hence the `using` above it. The moc file is
// included below because a class with `Q_OBJECT` is defined in this source file and not in a
// header.
ORVIA_TEST(BugsSessionTest)
#include "bugs_session_test.moc"
