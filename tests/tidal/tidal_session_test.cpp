/*
 * Drives the Tidal login through signing in, loading, refreshing, recovering and signing out,
 * against a fake Tidal and a fake streamer. A login can sit in the app's store and in the
 * streamer's session record, and the tests set up one or both, make a call, then compare the
 * store, the pushes to the streamer and the count of sign-out callbacks. A readable answer from
 * the streamer wins over the stored copy, while a sleeping streamer or a garbled answer leaves
 * that copy alone. The last test covers the store by itself and keeps tokens out of the settings
 * file.
 */
#include "test_registry.h"
#include "tidal_test_support.h"

#include "data/stores/tidal_user_store.h"
#include "repositories/service_auth_repositories.h"
#include "sources/tidal/tidal_login.h"

#include <QTest>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace tidal_test_support;

namespace {
namespace ORVIA_UNIT {

// HeldReads and the canned answers take over the read path, while pushes() and lastPush() look at
// the requests to the write path.
const QString SessionRead = u"/tidalPlay_get_session_info"_s;
const QString SessionWrite = u"/tidalPlay_set_session_info"_s;

// The Tidal login as the app keeps it, against the fake Tidal and the fake streamer's session
// commands.
struct SessionRig
{
    // The sign-out callback captures this, so a rig must stay where it was built; a moved or
    // copied one would leave the callback counting in the old object.
    SessionRig()
        : repository(r.auth())
        , interceptor(TidalUserStore(*r.preferences),
              {.auth = repository, .content = r.content(), .account = r.account()},
              [this] { ++loggedOut; })
    { }

    [[nodiscard]] QString base() const { return r.streamer.controlBase(); }
    // Each call makes a new store over the rig's own preferences, the same ones the login was
    // given, so it sees what the login saved.
    TidalUserStore store() { return TidalUserStore(*r.preferences); }
    // The subscript creates a missing entry, so use this for writing; a check through it would
    // leave an empty session behind.
    Json &streamerSession() { return r.streamer.state().serviceSessions[u"tidalPlay"_s]; }
    // A missing entry reads as a null Json and so as no login. A record with an empty token is no
    // login either, which is the state a sign-out leaves.
    [[nodiscard]] bool streamerHoldsSession() const
    {
        const Json session = r.streamer.state().serviceSessions.value(u"tidalPlay"_s);
        return session.is_object() && !session.value("authorization_token", std::string()).empty();
    }
    [[nodiscard]] int pushes() const { return int(r.streamer.requestsTo(SessionWrite).size()); }
    // A null Json stands both for no push at all and for a body that is not JSON. Json's value()
    // throws on null, so compare pushes() before reading fields.
    [[nodiscard]] Json lastPush() const
    {
        const auto request = r.streamer.lastRequestTo(SessionWrite);
        return request ? request->json().value_or(Json()) : Json();
    }
    void storeUser(const TidalUser &user) { (void)store().save(user); }
    // The streamer holds the rig's own Tidal login.
    void streamerSignedIn()
    {
        // These values repeat those of rigUser(), so a test that uses both starts with the
        // streamer and the store in agreement. Change the two together.
        streamerSession() = Json{{"sessionId", "session-4711"}, {"userId", 4711},
            {"refresh_token", toStd(r.tokens.refresh)}, {"country_code", "US"},
            {"user_id_name", "mina"}, {"authorization_token", toStd(r.token())},
            {"soundQuality", 2}, {"highestSoundQuality", 2}};
    }
    TidalUser rigUser() const
    {
        return TidalUser{.authToken = r.token(),
            .refreshToken = r.tokens.refresh,
            .countryCode = u"US"_s,
            .sessionId = u"session-4711"_s,
            .userId = 4711,
            .userName = u"mina"_s,
            .quality = 2};
    }

    // Members are built in this order: the repository needs r, and the login needs both. Moving r
    // down would hand out parts of an object that does not exist yet.
    TidalRig r;
    TidalAuthRepository repository;
    TidalLogin interceptor;
    int loggedOut = 0;
};

// The keys come in the order Json iterates them. The sign-in test compares them with the order of
// writing, so it relies on a Json that keeps insertion order instead of sorting.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (const auto &[key, value] : object.items())
        keys.append(fromStd(key));
    return keys;
}

// Holds every session read of the streamer until the test answers it.
struct HeldReads
{
    // The route captures this, so the object must stay in place while reads can still arrive.
    // Keeping each exchange in the list leaves its request open, and the caller waiting, until
    // answer() is called.
    explicit HeldReads(FakeStreamer &streamer)
    {
        streamer.route(streamer_port::Control, "POST", SessionRead,
            [this](
                const std::shared_ptr<TestHttpExchange> &exchange) { exchanges.append(exchange); });
    }
    // The index is the order of arrival, from 0. Wait until the request has reached the streamer
    // before answering, since at() does not accept an index past the end. A null session is sent
    // as empty data, the streamer's form of no login.
    void answer(int index, const Json &session)
    {
        exchanges.at(index)->respondJson(200,
            session.is_null() ? Json{{"code", "OK"}, {"data", ""}}
                              : Json{{"code", "OK"}, {"data", session}});
    }
    QList<std::shared_ptr<TestHttpExchange>> exchanges;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class TidalSessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void qualityLabelsAndPlans_data()
    {
        // One text goes through both functions: label is the level it names as a sound quality,
        // plan the level it names as a subscription, and 0 means not recognised.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("label");
        QTest::addColumn<int>("plan");
        QTest::addRow("high") << u"HIGH"_s << 1 << 1;
        QTest::addRow("lossless, lower case, padded") << u" lossless "_s << 2 << 2;
        QTest::addRow("hi-res with a dash") << u"hi-res"_s << 3 << 0;
        // This spelling and the next are equal as labels, both 3, but differ as plans: 2 with the
        // underscore inside HI_RES, 3 without it.
        QTest::addRow("hi res lossless") << u"HI_RES_LOSSLESS"_s << 3 << 2;
        QTest::addRow("hires lossless") << u"HIRES_LOSSLESS"_s << 3 << 3;
        // The plan name also contains hifi, which alone gives 2 in the next row, so the shorter
        // match must not win here.
        QTest::addRow("plan in mixed case with a space") << u"HiFi Plus"_s << 0 << 3;
        QTest::addRow("plain hifi plan") << u"HiFi"_s << 0 << 2;
        QTest::addRow("max plan") << u"Max"_s << 0 << 3;
        QTest::addRow("premium plan") << u"Premium"_s << 0 << 1;
        QTest::addRow("unknown words") << u"FREE"_s << 0 << 0;
        QTest::addRow("empty") << u""_s << 0 << 0;
    }
    void qualityLabelsAndPlans()
    {
        QFETCH(QString, text);
        QFETCH(int, label);
        QFETCH(int, plan);
        QCOMPARE(TidalLogin::qualityFromLabel(text), label);
        QCOMPARE(TidalLogin::qualityFromPlanType(text), plan);
    }

    void theStreamerRecordNamesTheQuality_data()
    {
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("quality");
        // The highest level decides even when soundQuality is present: the label gives 3 and the 1
        // is ignored.
        QTest::addRow("highest as a label")
            << R"({"highestSoundQuality":"HI_RES_LOSSLESS", "soundQuality":1})"_ba << 0 << 3;
        QTest::addRow("sound quality when highest is missing")
            << R"({"soundQuality":2})"_ba << 0 << 2;
        // A null counts like a missing field, so the search moves on to soundQuality, where a
        // label is as good as a number.
        QTest::addRow("sound quality when highest is null")
            << R"({"highestSoundQuality":null,"soundQuality":"LOSSLESS"})"_ba << 0 << 2;
        QTest::addRow("number as text") << R"({"highestSoundQuality":"1"})"_ba << 0 << 1;
        // An unknown label is not taken as level 0; the stored 2 stands.
        QTest::addRow("nothing usable keeps the stored level")
            << R"({"highestSoundQuality":"SOMETHING"})"_ba << 2 << 2;
        QTest::addRow("nothing at all, nothing stored") << R"({})"_ba << 0 << 0;
    }
    void theStreamerRecordNamesTheQuality()
    {
        QFETCH(QByteArray, session);
        QFETCH(int, stored);
        QFETCH(int, quality);
        // A stored level of 0 stands for no stored user at all, so the last row runs with nullopt
        // and not with a user of quality 0.
        const std::optional<TidalUser> user = stored
            ? std::optional(TidalUser{.authToken = u"t"_s, .quality = stored})
            : std::nullopt;
        QCOMPARE(TidalLogin::sessionQuality(Json::parse(session.toStdString()), user), quality);
    }

    void signingInHandsTheLoginToTheStreamer_data()
    {
        QTest::addColumn<qint64>("userId");
        QTest::addColumn<QString>("country");
        // Empty bytes mean that Tidal gets no subscription record for this user.
        QTest::addColumn<QByteArray>("subscription");
        QTest::addColumn<int>("quality");
        QTest::addColumn<bool>("pushed");
        QTest::addRow("quality from the subscription's highest level")
            << qint64(4711) << u"DE"_s << R"({"highestSoundQuality":"HI_RES_LOSSLESS"})"_ba << 3
            << true;
        QTest::addRow("quality from the plan when the level says nothing")
            << qint64(4711) << u"DE"_s << R"({"type":"HiFi Plus"})"_ba << 3 << true;
        // A missing subscription does not make the sign-in fail; the login is kept and pushed with
        // level 0.
        QTest::addRow("no subscription answer gives quality 0")
            << qint64(4711) << u"US"_s << QByteArray() << 0 << true;
        // The id 0 means unknown. Such a login lands in the store, but the streamer gets no record
        // without a user.
        QTest::addRow("a login without a user id is kept but not pushed")
            << qint64(0) << u"US"_s << QByteArray() << 0 << false;
    }
    void signingInHandsTheLoginToTheStreamer()
    {
        QFETCH(qint64, userId);
        QFETCH(QString, country);
        QFETCH(QByteArray, subscription);
        QFETCH(int, quality);
        QFETCH(bool, pushed);
        SessionRig s;
        QVERIFY(s.r.started);
        const FakeTidal::User user{.id = userId, .username = u"ari"_s, .countryCode = country};
        if (!subscription.isEmpty()) {
            s.r.tidal.setRecord(u"/v1/users/"_s + QString::number(userId) + u"/subscription"_s,
                Json::parse(subscription.toStdString()));
        }
        // The authorize URL must be asked for first. It carries the code challenge, the fake ties
        // the code to it, and the login must then present the verifier that belongs to that same
        // URL.
        const QUrlQuery page(QUrl(s.interceptor.authorizeUrl()));
        s.r.tidal.issueCode(u"code-1"_s, page.queryItemValue(u"code_challenge"_s), user);

        const auto login = run(s.interceptor.loginWithCode(u"code-1"_s, s.base()));
        QVERIFY(login.value);
        const TidalUser signedIn = *login.value;
        QVERIFY(s.r.tidal.isValid(signedIn.authToken));
        QVERIFY(!signedIn.refreshToken.isEmpty());
        QCOMPARE(signedIn.sessionId, u"session-"_s + QString::number(userId));
        QCOMPARE(signedIn.userId, userId);
        QCOMPARE(signedIn.countryCode, country);
        QCOMPARE(signedIn.userName, u"ari"_s);
        QCOMPARE(signedIn.quality, quality);
        // What the call returns and what was saved must be the same login, field for field.
        QCOMPARE(s.store().load(), std::optional(signedIn));

        QCOMPARE(s.pushes(), pushed ? 1 : 0);
        if (pushed) {
            const Json body = s.lastPush();
            // The orviaToken at the end may be absent: with eight keys the expected list is cut to
            // eight, with nine it is used whole. A body that lost highestSoundQuality, the eighth
            // key, is caught below by the default of -1.
            QCOMPARE(keysOf(body),
                (QStringList{u"sessionId"_s, u"userId"_s, u"refresh_token"_s, u"country_code"_s,
                    u"user_id_name"_s, u"authorization_token"_s, u"soundQuality"_s,
                    u"highestSoundQuality"_s, u"orviaToken"_s}
                        .mid(0, int(body.size()))));
            QCOMPARE(fromStd(body.value("authorization_token", std::string())), signedIn.authToken);
            QCOMPARE(body.value("userId", qint64(0)), userId);
            QCOMPARE(body.value("highestSoundQuality", -1), quality);
            QVERIFY(s.streamerHoldsSession());
        }
    }

    void aFailedSignInStoresNothing()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        (void)s.interceptor.authorizeUrl();
        // The authorize URL was asked for just before, so the sign-in is properly begun and the
        // unknown code is what Tidal refuses.
        const auto refused = run(s.interceptor.loginWithCode(u"never-issued"_s, s.base()));
        QVERIFY(refused.failed());
        QVERIFY(!s.store().load());
        QCOMPARE(s.pushes(), 0);
    }

    void theStreamerWinsOnLoad_data()
    {
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<qint64>("storedUserId");
        QTest::addColumn<QString>("storedRefresh");
        QTest::addColumn<qint64>("userId");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<QString>("sessionId");
        QTest::addColumn<bool>("pushedBack");

        // User 12 with r-old is stored, and nothing of it may survive.
        QTest::addRow("a whole record replaces the copy")
            << R"({"sessionId":"s-9","userId":4711,"refresh_token":"r-9","country_code":"DE", "user_id_name":"mina","soundQuality":2})"_ba
            << qint64(12) << u"r-old"_s << qint64(4711) << u"DE"_s << u"r-9"_s << u"s-9"_s << false;
        // The user id comes from the Tidal session. This is the one row with stored id 0 and
        // country US, the pair for which the test expects the stored KR in place of the column's
        // US. The completed record goes back to the streamer.
        QTest::addRow("no country and no user id: completed from the session and pushed back")
            << R"({"sessionId":"s-9","soundQuality":2})"_ba << qint64(0) << u""_s << qint64(4711)
            << u"US"_s << u""_s << u"s-9"_s << true;
        // The user id may come as text. The session id is filled from the store without a push,
        // because country and user id were both in the record.
        QTest::addRow("no session id: the stored one")
            << R"({"userId":"4711","country_code":"SE","soundQuality":2})"_ba << qint64(0) << u""_s
            << qint64(4711) << u"SE"_s << u""_s << u"old-session"_s << false;
        // In this row and the next the stored refresh token is kept or dropped by user id: 4711
        // matches the record and keeps r-old, 99 does not, and one user's token must not end up in
        // another's login.
        QTest::addRow("no refresh token: the same user's stored one is kept")
            << R"({"sessionId":"s-9","userId":4711,"country_code":"US","soundQuality":2})"_ba
            << qint64(4711) << u"r-old"_s << qint64(4711) << u"US"_s << u"r-old"_s << u"s-9"_s
            << false;
        QTest::addRow("no refresh token: another user's stored one is dropped")
            << R"({"sessionId":"s-9","userId":4711,"country_code":"US","soundQuality":2})"_ba
            << qint64(99) << u"r-old"_s << qint64(4711) << u"US"_s << u""_s << u"s-9"_s << false;
    }
    void theStreamerWinsOnLoad()
    {
        QFETCH(QByteArray, session);
        QFETCH(qint64, storedUserId);
        QFETCH(QString, storedRefresh);
        QFETCH(qint64, userId);
        QFETCH(QString, country);
        QFETCH(QString, refresh);
        QFETCH(QString, sessionId);
        QFETCH(bool, pushedBack);
        SessionRig s;
        QVERIFY(s.r.started);
        Json record = Json::parse(session.toStdString());
        // The rig issues its token at run time, so the rows cannot contain it and it is added
        // here.
        record["authorization_token"] = toStd(s.r.token());
        s.streamerSession() = record;
        // The token, country, name and level differ from what the records carry, so a stored value
        // that slips through shows up in the comparisons below.
        s.storeUser(TidalUser{.authToken = u"old-token"_s,
            .refreshToken = storedRefresh,
            .countryCode = u"KR"_s,
            .sessionId = u"old-session"_s,
            .userId = storedUserId,
            .userName = u"someone"_s,
            .quality = 1});

        const auto loaded = run(s.interceptor.loadFromDevice(s.base()));
        // Two levels to check: the outer value says that the call succeeded, the inner one that
        // there is a login.
        QVERIFY(loaded.value && *loaded.value);
        const TidalUser user = **loaded.value;
        QCOMPARE(user.authToken, s.r.token());
        QCOMPARE(user.userId, userId);
        // The stored country is the fall-back only for a record that names none.
        QCOMPARE(user.countryCode, storedUserId == 0 && country == u"US"_s ? u"KR"_s : country);
        QCOMPARE(user.refreshToken, refresh);
        QCOMPARE(user.sessionId, sessionId);
        // The name is expected whole when the record has one and empty when it has none; the
        // stored name someone is never carried over.
        QCOMPARE(user.userName, u"mina"_s.left(record.contains("user_id_name") ? 4 : 0));
        QCOMPARE(user.quality, 2);
        QCOMPARE(s.store().load(), std::optional(user));
        QCOMPARE(s.pushes(), pushedBack ? 1 : 0);
        QCOMPARE(s.loggedOut, 0);
    }

    void aRecordWithoutCountryOrIdIsCompletedFromTidal()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        // Nothing is stored here, so the country and the ids can come from Tidal alone, found with
        // the record's token.
        s.streamerSession() = Json{{"authorization_token", toStd(s.r.token())},
            {"highestSoundQuality", "HI_RES_LOSSLESS"}};
        const auto loaded = run(s.interceptor.loadFromDevice(s.base()));
        QVERIFY(loaded.value && *loaded.value);
        const TidalUser user = **loaded.value;
        QCOMPARE(user.userId, qint64(4711));
        QCOMPARE(user.countryCode, u"US"_s);
        QCOMPARE(user.sessionId, u"session-4711"_s);
        QCOMPARE(user.quality, 3);
        // No subscription was asked for: the record named the level.
        QVERIFY(s.r.tidal.requestsTo(u"/v1/users/4711/subscription"_s).isEmpty());
        // The streamer's record lacked the country and the user id, so the completed one is pushed
        // back once.
        QCOMPARE(s.pushes(), 1);
        QCOMPARE(s.lastPush().value("userId", qint64(0)), qint64(4711));
        QCOMPARE(s.lastPush().value("country_code", std::string()), std::string("US"));
    }

    void aStreamerWithoutALoginClearsTheCopy_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addRow("empty data") << R"({"code":"OK","data":""})"_ba;
        QTest::addRow("a record without a token") << R"({"code":"OK","data":{"userId":4711}})"_ba;
    }
    void aStreamerWithoutALoginClearsTheCopy()
    {
        QFETCH(QByteArray, answer);
        SessionRig s;
        QVERIFY(s.r.started);
        // The route replaces the fake's own answer, so the raw bytes of the row reach the login
        // unchanged.
        s.r.streamer.route(streamer_port::Control, "POST", SessionRead,
            [answer](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respond(200, answer, {{"Content-Type", "application/json"}});
            });
        s.storeUser(s.rigUser());
        QVERIFY(!run(s.interceptor.ensureDeviceSession(s.base())).failed());
        QVERIFY(!s.store().load());
        // The callback tells that a login was lost, so it runs when the stored copy is cleared and
        // not on every read that finds no login.
        QCOMPARE(s.loggedOut, 1);
        // Without a local login nothing more is told.
        QVERIFY(!run(s.interceptor.ensureDeviceSession(s.base())).failed());
        QCOMPARE(s.loggedOut, 1);
    }

    // A session text that does not decode to a record says nothing of the streamer's login:
    // a read error, which keeps the login here.
    void aGarbledSessionTextKeepsTheLocalLogin_data()
    {
        QTest::addColumn<QByteArray>("answer");
        // The data is text that should hold JSON itself. This one decodes to an array and the next
        // does not decode; empty text, by contrast, means signed out and clears the copy.
        QTest::addRow("data that is not a record") << R"({"code":"OK","data":"[1,2]"})"_ba;
        QTest::addRow("data that does not decode") << R"({"code":"OK","data":"not json"})"_ba;
    }
    void aGarbledSessionTextKeepsTheLocalLogin()
    {
        QFETCH(QByteArray, answer);
        SessionRig s;
        QVERIFY(s.r.started);
        s.r.streamer.route(streamer_port::Control, "POST", SessionRead,
            [answer](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respond(200, answer, {{"Content-Type", "application/json"}});
            });
        const TidalUser stored = s.rigUser();
        s.storeUser(stored);
        // The same bad answer fails loadFromDevice but not ensureDeviceSession, which goes on with
        // the login it has.
        QVERIFY(run(s.interceptor.loadFromDevice(s.base())).failed());
        QVERIFY(!run(s.interceptor.ensureDeviceSession(s.base())).failed());
        QCOMPARE(s.store().load(), std::optional(stored));
        QCOMPARE(s.loggedOut, 0);
    }

    void aSleepingStreamerChangesNothing()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        s.streamerSignedIn();
        s.r.streamer.state().asleep = true;
        const TidalUser stored = s.rigUser();
        s.storeUser(stored);

        // A sleeping streamer is no read error: the call succeeds with the stored login, where a
        // garbled answer would fail.
        const auto loaded = run(s.interceptor.loadFromDevice(s.base()));
        QVERIFY(loaded.value);
        QCOMPARE(*loaded.value, std::optional(stored));
        QVERIFY(!run(s.interceptor.ensureDeviceSession(s.base())).failed());
        QCOMPARE(s.store().load(), std::optional(stored));
        QCOMPARE(s.loggedOut, 0);

        // A refresh is kept but not pushed over the sleeping streamer's login.
        const auto refreshed = run(s.interceptor.refreshSession(s.base()));
        QVERIFY(refreshed.value && *refreshed.value);
        // The access token must be a new one that Tidal accepts, while the refresh token stays as
        // stored.
        QVERIFY((*refreshed.value)->authToken != stored.authToken);
        QVERIFY(s.r.tidal.isValid((*refreshed.value)->authToken));
        QCOMPARE((*refreshed.value)->refreshToken, stored.refreshToken);
        QCOMPARE(s.store().load(), *refreshed.value);
        QCOMPARE(s.pushes(), 0);
        QCOMPARE(s.loggedOut, 0);
    }

    void aRefreshIsPushedOnlyWhileTheStreamerHoldsALogin()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        s.streamerSignedIn();
        s.storeUser(s.rigUser());
        const auto refreshed = run(s.interceptor.refreshSession(s.base()));
        QVERIFY(refreshed.value && *refreshed.value);
        // The streamer still holds a login, so the new token replaces its old one in a single
        // push.
        QCOMPARE(s.pushes(), 1);
        QCOMPARE(fromStd(s.lastPush().value("authorization_token", std::string())),
            (*refreshed.value)->authToken);

        // The streamer signed out meanwhile: the refresh clears the copy instead.
        s.r.streamer.state().serviceSessions.remove(u"tidalPlay"_s);
        // The call succeeds without a login. That is no failure: the streamer's sign-out counts as
        // the newer word.
        const auto refused = run(s.interceptor.refreshSession(s.base()));
        QVERIFY(refused.value && !*refused.value);
        QVERIFY(!s.store().load());
        // The count is still the one from the first refresh; a push here would sign the streamer
        // in again.
        QCOMPARE(s.pushes(), 1);
        QCOMPARE(s.loggedOut, 1);

        // Nothing stored: nothing to refresh, nothing asked.
        s.r.tidal.clearRequests();
        // The earlier refreshes reached Tidal, so its request list is emptied first, and an empty
        // list afterwards proves that this call asked nothing.
        const auto nothing = run(s.interceptor.recoverSession(s.base()));
        QVERIFY(nothing.value && !*nothing.value);
        QVERIFY(s.r.tidal.requests().isEmpty());
    }

    void signingOutEmptiesBothSides_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addRow("with a login") << true;
        QTest::addRow("with nothing stored") << false;
    }
    void signingOutEmptiesBothSides()
    {
        QFETCH(bool, signedIn);
        SessionRig s;
        QVERIFY(s.r.started);
        if (signedIn) {
            s.streamerSignedIn();
            s.storeUser(s.rigUser());
        }
        QVERIFY(!run(s.interceptor.logout(s.base())).failed());
        QVERIFY(!s.store().load());
        QVERIFY(!s.streamerHoldsSession());
        // Tidal is told of the sign-out when there is a stored login to end. With nothing stored
        // no request goes out, and the rig's token stays valid.
        QCOMPARE(s.r.tidal.requestsTo(u"/v1/logout"_s).size(), signedIn ? 1 : 0);
        QCOMPARE(s.r.tidal.isValid(s.r.token()), !signedIn);
        // The blank record is pushed in both rows, so the streamer is emptied even when the app
        // had no login. The orviaToken is taken out because its value is no part of this check.
        Json body = s.lastPush();
        body.erase("orviaToken");
        // Comparing the dumps checks the order of the fields as well as their values.
        QCOMPARE(fromStd(body.dump()),
            fromStd(Json{{"sessionId", ""}, {"userId", 0}, {"refresh_token", ""},
                {"country_code", ""}, {"user_id_name", ""}, {"authorization_token", ""},
                {"soundQuality", 0},
                {"highestSoundQuality",
                    0}}.dump()));
        // The user asked for this sign-out, so the callback for a login lost on the streamer must
        // stay silent.
        QCOMPARE(s.loggedOut, 0);
    }

    void anOlderReadFinishingLastChangesNothing_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addRow("a newer read found no login") << u"read"_s;
        QTest::addRow("the user signed out") << u"logout"_s;
    }
    void anOlderReadFinishingLastChangesNothing()
    {
        QFETCH(QString, meanwhile);
        SessionRig s;
        QVERIFY(s.r.started);
        // The route must be in place before the first read starts, or the fake would answer that
        // read at once.
        HeldReads held(s.r.streamer);
        const int before = int(s.r.streamer.requests().size());
        auto older = catching(s.interceptor.loadFromDevice(s.base()));
        // Waiting here fixes the order of arrival: the older read is exchange 0, and a newer one
        // can only be exchange 1. The count is relative because the streamer may have had requests
        // before.
        QVERIFY(s.r.streamer.waitForRequests(before + 1));

        if (meanwhile == u"read"_s) {
            auto newer = catching(s.interceptor.loadFromDevice(s.base()));
            QVERIFY(s.r.streamer.waitForRequests(before + 2));
            // The newer read is answered first and finds no login, while the older one still
            // hangs.
            held.answer(1, Json());
            const auto cleared = QCoro::waitFor(std::move(newer));
            QVERIFY(cleared.value && !*cleared.value);
        } else {
            QVERIFY(!run(s.interceptor.logout(s.base())).failed());
        }

        // The late answer holds a complete login with a valid token. It would be stored if the
        // login did not notice that something newer had happened since this read began.
        held.answer(0,
            Json{{"sessionId", "s-1"}, {"userId", 4711}, {"country_code", "US"},
                {"authorization_token", toStd(s.r.token())}, {"soundQuality", 2}});
        const auto late = QCoro::waitFor(std::move(older));
        // The outdated read ends without an error but also without a login, and the store stays
        // empty.
        QVERIFY(late.value);
        QVERIFY(!*late.value);
        QVERIFY(!s.store().load());
    }

    void theCurrentUserDefaultsTheCountryWithoutSaving()
    {
        SessionRig s;
        TidalUser stored = s.rigUser();
        // Two spaces count as no country, so the caller gets US, while the store keeps the spaces
        // as they were.
        stored.countryCode = u"  "_s;
        s.storeUser(stored);
        QCOMPARE(s.interceptor.currentUser().value_or(TidalUser{}).countryCode, u"US"_s);
        QCOMPARE(s.store().load().value_or(TidalUser{}).countryCode, u"  "_s);
        // The country is trimmed but its case is left alone.
        QCOMPARE(TidalLogin::countryOrDefault(u" se "_s), u"se"_s);
    }

    void theCatalogueIdentityIsCompletedOnce()
    {
        SessionRig s;
        QVERIFY(s.r.started);
        TidalUser stored = s.rigUser();
        stored.userId = 0;
        stored.countryCode.clear();
        s.storeUser(stored);
        const auto resolved = run(s.interceptor.resolveCatalogIdentity());
        QVERIFY(resolved.value && *resolved.value);
        QCOMPARE((*resolved.value)->userId, qint64(4711));
        QCOMPARE((*resolved.value)->countryCode, u"US"_s);
        // The completed identity is saved, which is why the second call below needs no request to
        // Tidal.
        QCOMPARE(s.store().load(), *resolved.value);
        s.r.tidal.clearRequests();
        QVERIFY(run(s.interceptor.resolveCatalogIdentity()).value);
        QVERIFY(s.r.tidal.requests().isEmpty());
    }

    void tokensStayOutOfTheSettingsFile()
    {
        // The preferences must not be initialised yet, because the file has to be on disk before
        // init() reads it.
        TempPreferences preferences(TempPreferences::Start::NotInitialised);
        // Another program left the tokens in the clear.
        QFile file(preferences.preferenceFilePath());
        // Before init() the folder may not exist, and opening the file for writing would not
        // create it.
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            R"({"tidal.authToken":"clear-access","tidal.refreshToken":"clear-refresh", "tidal.userId":7,"tidal.countryCode":"DE"})");
        // Closing writes out what QFile still buffers, so init() finds the whole file.
        file.close();
        preferences.init();
        TidalUserStore store(*preferences);
        const std::optional<TidalUser> loaded = store.load();
        QVERIFY(loaded);
        QCOMPARE(loaded->authToken, u"clear-access"_s);
        QCOMPARE(loaded->userId, qint64(7));
        // Pending changes must be on disk before the bytes are looked at, or the checks would see
        // an older file.
        QVERIFY(preferences.flush());
        // Both old tokens begin with clear-, so one search covers them. The country check that
        // follows shows that the file kept its other settings and was not just emptied.
        QVERIFY(!preferences.preferenceFileBytes().contains("clear-"));
        QVERIFY(preferences.preferenceFileBytes().contains("DE"));

        // A new login: its tokens never reach the file either, and survive a restart.
        (void)store.save(TidalUser{.authToken = u"fresh-access"_s,
            .refreshToken = u"fresh-refresh"_s,
            .countryCode = u"SE"_s,
            .sessionId = u"fresh-session"_s,
            .userId = 8});
        QVERIFY(preferences.flush());
        // The session id begins with fresh- too, so it has to stay out of the file along with the
        // tokens.
        QVERIFY(!preferences.preferenceFileBytes().contains("fresh-"));
        // The secrets may be kept in this file, but not as readable text.
        QVERIFY(!preferences.secretFileBytes().contains("fresh-"));
        // The restart makes the load below depend on what was saved, and the session id stands for
        // the secrets that must come back.
        preferences.restart();
        QCOMPARE(TidalUserStore(*preferences).load().value_or(TidalUser{}).sessionId,
            u"fresh-session"_s);
    }
};

ORVIA_TEST(TidalSessionTest)

} // namespace orvia::test

#include "tidal_session_test.moc"
