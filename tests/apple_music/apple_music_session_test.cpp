/*
 * Checks how the Apple Music login obtains, caches and drops its two credentials: the developer
 * token from the cloud and the member's login from the streamer. The tests set what the fakes
 * answer, call the session, and then compare its result with both the stored copy and the number
 * of requests made. Many cases turn on the difference between a call that fails and one that
 * succeeds with nothing, and on whether the stored copy survives. The last test works on bare
 * preferences and needs no servers.
 */
#include "apple_music_rig.h"
#include "captured_log.h"
#include "test_registry.h"

#include "core/orvia_preferences.h"
#include "core/preference_keys.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace apple_music_rig;

namespace {
namespace ORVIA_UNIT {

// Three callers asking for the developer token at once.
QCoro::Task<QStringList> threeAtOnce(AppleMusicLogin &session)
{
    // A QCoro task starts running when it is created, so all three calls are under way before the
    // first is awaited. Awaiting each one as it was made would run them in turn and no longer test
    // the sharing.
    QCoro::Task<QString> first = session.ensureShazamToken();
    QCoro::Task<QString> second = session.ensureShazamToken(true);
    QCoro::Task<QString> third = session.ensureShazamToken();
    QStringList tokens;
    tokens.append(co_await std::move(first));
    tokens.append(co_await std::move(second));
    tokens.append(co_await std::move(third));
    co_return tokens;
}

} // namespace ORVIA_UNIT
} // namespace

class AppleMusicSessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void threeCallersShareOneDeveloperTokenFetch()
    {
        AppleRig r;
        QVERIFY(r.started);
        const auto tokens = run(ORVIA_UNIT::threeAtOnce(r.session));
        QVERIFY(tokens.value);
        QCOMPARE(*tokens.value, QStringList(3, DeveloperToken));
        // The forced second call joins the fetch already in flight instead of starting another.
        QCOMPARE(r.tokenFetches(), 1);
        QCOMPARE(r.cloud.lastRequest()->header("Authorization"), "Bearer " + AccountToken.toUtf8());
        QCOMPARE(r.store().loadShazamToken(), std::optional(DeveloperToken));
        // Cached now: no further fetch until forced, however often it is asked for.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(run(r.session.ensureShazamToken()).value, std::optional(DeveloperToken));
        QCOMPARE(r.tokenFetches(), 1);
        // With no fetch running, forcing does go back to the cloud even though a token is cached.
        QCOMPARE(run(r.session.ensureShazamToken(true)).value, std::optional(DeveloperToken));
        QCOMPARE(r.tokenFetches(), 2);
    }

    void anotherOrviaAccountFetchesTheTokenAgain()
    {
        AppleRig r;
        QVERIFY(r.started);
        (void)run(r.session.ensureShazamToken());
        // The session reads the account through its hook at each call, so this change alone is
        // enough to make the cached token stale.
        r.account = u"another-account"_s;
        (void)run(r.session.ensureShazamToken());
        QCOMPARE(r.tokenFetches(), 2);
        QCOMPARE(r.cloud.lastRequest()->header("Authorization"), "Bearer another-account");
    }

    void aStoredTokenIsUsedWithoutAFetchWhateverTheAccount()
    {
        AppleRig r;
        QVERIFY(r.started);
        (void)r.store().saveShazamToken(u"stored-dev"_s);
        // A second login over the same preferences starts with the token saved above. Its account
        // differs from the rig's, yet no fetch follows: a token loaded from the store is not tied
        // to an account, unlike one fetched in the same session.
        AppleMusicLogin later(r.store(),
            {.auth = r.services.appleMusicAuth,
                .play = r.services.appleMusicPlay,
                .account = r.services.orviaDeviceAccount},
            {}, [] { return std::optional<QString>(u"someone-else"_s); });
        QCOMPARE(later.shazamDevToken(), std::optional(u"stored-dev"_s));
        QCOMPARE(later.devTokenSource(), AppleMusicLogin::DevTokenSource::orvia);
        QCOMPARE(run(later.ensureShazamToken()).value, std::optional(u"stored-dev"_s));
        QCOMPARE(r.tokenFetches(), 0);
    }

    void aFailedRefreshKeepsTheOldToken()
    {
        AppleRig r;
        QVERIFY(r.started);
        (void)run(r.session.ensureShazamToken());
        // A successful answer with an empty token counts as a failed refresh too, and the old
        // token is returned and kept.
        r.cloud.answerJson("GET", TokenPath, 200, Json{{"token", ""}});
        QCOMPARE(run(r.session.refreshShazamToken()).value, std::optional(DeveloperToken));
        QCOMPARE(r.session.shazamDevToken(), std::optional(DeveloperToken));
        r.cloud.answerJson("GET", TokenPath, 503, Json::object());
        // Capturing starts after the empty-token case, so the single message counted below belongs
        // to the 503 answer. The token itself must not appear in the log.
        const CapturedLog logged;
        QCOMPARE(run(r.session.refreshShazamToken()).value, std::optional(DeveloperToken));
        QCOMPARE(logged.count(u"apple music shazam token fetch failed"_s), 1);
        QCOMPARE(logged.count(DeveloperToken), 0);
    }

    void aRefreshWithoutAnOldTokenGivesNothing()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.cloud.answerJson("GET", TokenPath, 200, Json{{"token", ""}});
        // The call succeeds with an empty string instead of failing, so callers have to test for
        // emptiness; `shazamDevToken` then holds no value.
        QCOMPARE(run(r.session.refreshShazamToken()).value, std::optional(QString()));
        QVERIFY(!r.session.shazamDevToken());
    }

    void theStreamersLoginIsReadInEachForm_data()
    {
        QTest::addColumn<Json>("session");
        QTest::addColumn<QString>("token");
        // The storefront is "jp" because the fake member's own is "kr": a value of "jp" can only
        // have come from the streamer's session.
        const Json login{{"userToken", toStd(UserToken)}, {"storefront", "jp"}};
        QTest::addRow("nested object") << Json{{"APPLE_MUSIC_LoginUserItem", login}} << UserToken;
        // Here the login is JSON text inside a string, so it has to be parsed a second time.
        QTest::addRow("nested text")
            << Json{{"APPLE_MUSIC_LoginUserItem", login.dump()}} << UserToken;
        QTest::addRow("at the top") << login << UserToken;
        QTest::addRow("the top wins over the nested one") << Json{{"userToken", "outer"},
            {"storefront", "jp"}, {"APPLE_MUSIC_LoginUserItem", login}}
                                                          << u"outer"_s;
    }

    void theStreamersLoginIsReadInEachForm()
    {
        QFETCH(Json, session);
        QFETCH(QString, token);
        AppleRig r;
        QVERIFY(r.started);
        r.streamerSession() = session;
        // The second argument says whether a streamer without a login clears the stored copy; it
        // makes no difference when a login is found, as here.
        const auto user = run(r.session.loadFromDevice(r.base(), true));
        QVERIFY(user.value && *user.value);
        QCOMPARE((*user.value)->userToken, token);
        QCOMPARE((*user.value)->storefront, u"jp"_s);
        QCOMPARE(r.store().load(), *user.value);
        // A session read forces a fresh developer token.
        QCOMPARE(r.tokenFetches(), 1);
    }

    void aMissingStorefrontIsAskedOfAppleMusic()
    {
        AppleRig r;
        QVERIFY(r.started);
        // The key is present but empty, which sends the session to Apple Music for the storefront.
        // The fake member was added with "kr".
        r.streamerSignedIn(u""_s);
        const auto user = run(r.session.loadFromDevice(r.base(), true));
        QVERIFY(user.value && *user.value);
        QCOMPARE((*user.value)->storefront, u"kr"_s);
        QCOMPARE(r.store().load()->storefront, u"kr"_s);
        QCOMPARE(r.appleRequestsTo(u"/v1/me/storefront"_s), 1);
        QCOMPARE(r.apple.lastRequest()->header("Music-User-Token"), UserToken.toUtf8());
    }

    void anAbsentStorefrontKeepsTheStoredOne()
    {
        AppleRig r;
        QVERIFY(r.started);
        (void)r.store().save(AppleMusicUser{.userToken = u"old"_s, .storefront = u"de"_s});
        // A null storefront leaves the key out, and then the stored "de" is kept without asking
        // Apple Music, while the user token is still replaced.
        r.streamerSignedIn(QString());
        const auto user = run(r.session.loadFromDevice(r.base(), true));
        QCOMPARE((*user.value)->storefront, u"de"_s);
        QCOMPARE((*user.value)->userToken, UserToken);
        QCOMPARE(r.appleRequestsTo(u"/v1/me/storefront"_s), 0);
    }

    void noLoginOnTheStreamerClearsOnlyWhenAsked()
    {
        AppleRig r;
        QVERIFY(r.started);
        const AppleMusicUser stored{.userToken = u"old"_s, .storefront = u"de"_s};
        (void)r.store().save(stored);
        // The streamer holds no login in this test. With false the stored copy is returned and
        // kept; with true, below, it is removed and the result is an empty optional, not an error.
        const auto kept = run(r.session.loadFromDevice(r.base(), false));
        QVERIFY(kept.value);
        QCOMPARE(*kept.value, std::optional(stored));
        QCOMPARE(r.store().load(), std::optional(stored));
        const auto cleared = run(r.session.loadFromDevice(r.base(), true));
        QVERIFY(cleared.value && !*cleared.value);
        QVERIFY(!r.store().load());
    }

    void aSleepingStreamerChangesNothingAndAFailureKeepsTheCopy()
    {
        AppleRig r;
        QVERIFY(r.started);
        const AppleMusicUser stored{.userToken = u"old"_s, .storefront = u"de"_s};
        (void)r.store().save(stored);
        // Even with clearing asked for, a sleeping streamer is not taken as one without a login:
        // the stored copy is returned untouched.
        r.streamer.state().asleep = true;
        const auto asleep = run(r.session.loadFromDevice(r.base(), true));
        QVERIFY(asleep.value);
        QCOMPARE(*asleep.value, std::optional(stored));
        r.streamer.state().asleep = false;
        r.streamer.route(streamer_port::Control, "POST", SessionRead,
            TestHttpServer::json(500, Json{{"code", "ERROR"}}));
        const CapturedLog logged;
        const auto failed = run(r.session.loadFromDevice(r.base(), true));
        // After a server error the call still succeeds, but with no user, while the store keeps
        // its copy. An empty result here therefore does not mean that the member is signed out.
        QVERIFY(failed.value && !*failed.value);
        QCOMPARE(logged.count(u"apple music device session load failed"_s), 1);
        QCOMPARE(r.store().load(), std::optional(stored));
    }

    void theCheckBeforePlayNamesWhatIsMissing_data()
    {
        QTest::addColumn<Json>("session");
        QTest::addColumn<bool>("storefrontAnswered");
        QTest::addColumn<QString>("key");
        const Json full{{"userToken", toStd(UserToken)}, {"storefront", "kr"}};
        // An empty storefront makes the outcome depend on Apple Music's answer, which
        // `storefrontAnswered` switches between the member's "kr" and an empty list.
        const Json bare{{"userToken", toStd(UserToken)}, {"storefront", ""}};
        QTest::addRow("signed in") << full << true << QString();
        QTest::addRow("no login") << Json() << true << u"apple_music_login_required"_s;
        QTest::addRow("storefront found") << bare << true << QString();
        QTest::addRow("no storefront anywhere")
            << bare << false << u"apple_music_storefront_missing"_s;
    }

    void theCheckBeforePlayNamesWhatIsMissing()
    {
        QFETCH(Json, session);
        QFETCH(bool, storefrontAnswered);
        QFETCH(QString, key);
        AppleRig r;
        QVERIFY(r.started);
        r.streamerSession() = session;
        if (!storefrontAnswered)
            r.apple.answerJson("GET", u"/v1/me/storefront"_s, 200, Json{{"data", Json::array()}});
        const auto checked = run(r.session.ensureDeviceSessionIfNeeded(r.base()));
        // Rows that should pass expect an empty key, which is what `appErrorKey` gives when there
        // is no error.
        QCOMPARE(appErrorKey(checked.error), key);
    }

    void theHostChannelFailsAndTheStorefrontComesFromAppleMusic()
    {
        AppleRig r;
        QVERIFY(r.started);
        // Establishes that the bridge cannot supply a storefront here, so the "kr" below must come
        // from the request to Apple Music.
        QVERIFY(run(r.session.bridge().storefrontCountryCode()).failed());
        const AppleMusicUser bare{.userToken = UserToken, .displayName = u"Mina"_s};
        const auto filled = run(r.session.ensureStorefrontIfMissing(bare));
        QVERIFY(filled.value && *filled.value);
        QCOMPARE((*filled.value)->storefront, u"kr"_s);
        QCOMPARE(r.store().load()->storefront, u"kr"_s);
        QCOMPARE(r.appleRequestsTo(u"/v1/me/storefront"_s), 1);
        // Without a user token there is nobody to ask about, and the result is an empty optional
        // instead of a failure.
        const auto none = run(r.session.ensureStorefrontIfMissing(AppleMusicUser{}));
        QVERIFY(none.value && !*none.value);
    }

    void theRecoveryReadsTheStreamerAndNeverFails()
    {
        AppleRig r;
        QVERIFY(r.started);
        // An empty base gives no user and no error, and the streamer is not contacted.
        QVERIFY(!*run(r.session.recoverSession(QString())).value);
        QCOMPARE(r.sessionReads(), 0);
        r.streamerSignedIn();
        QCOMPARE((*run(r.session.recoverSession(r.base())).value)->userToken, UserToken);
    }

    void logoutClearsBothSides()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        (void)run(r.session.ensureShazamToken());
        (void)r.preferences->setBool(PreferenceKeys::AppleMusicPlaylistDeleteNoticeDismissed, true);
        QVERIFY(!run(r.session.logout(r.base())).failed());
        QVERIFY(!r.store().load());
        QVERIFY(!r.store().loadShazamToken());
        QVERIFY(!r.session.shazamDevToken());
        QCOMPARE(r.session.devTokenSource(), AppleMusicLogin::DevTokenSource::none);
        QVERIFY(
            !r.preferences->containsKey(PreferenceKeys::AppleMusicPlaylistDeleteNoticeDismissed));
        const auto push = r.streamer.lastRequestTo(SessionWrite);
        QVERIFY(push);
        const Json pushed = push->json().value_or(Json());
        QVERIFY(pushed.contains("APPLE_MUSIC_LoginUserItem"));
        // The login is overwritten with an empty JSON string: the key is still sent, and its value
        // is neither null nor an empty object.
        QCOMPARE(toJsonText(pushed["APPLE_MUSIC_LoginUserItem"]), u"\"\""_s);
        // The app never writes a login of its own to the streamer.
        QCOMPARE(r.streamer.requestsTo(SessionWrite).size(), 1);
    }

    void logoutWithoutAStreamerSendsNothing()
    {
        AppleRig r;
        QVERIFY(r.started);
        r.signedIn();
        // With no streamer address, logging out still succeeds and clears the app's own copy.
        QVERIFY(!run(r.session.logout(QString())).failed());
        QVERIFY(!r.store().load());
        QCOMPARE(r.streamer.requestsTo(SessionWrite).size(), 0);
    }

    void theStoreKeepsTheTokensSecret()
    {
        QVERIFY(PreferenceKeys::AppleMusicUserToken.isSecret());
        QVERIFY(PreferenceKeys::AppleMusicShazamToken.isSecret());
        TempPreferences preferences;
        AppleMusicUserStore store(*preferences);
        QVERIFY(!store.load());
        (void)preferences->setString(PreferenceKeys::AppleMusicUserToken, u"t"_s);
        // A user token alone is enough for `load` to return a user; the storefront and name stay
        // at their defaults.
        QCOMPARE(store.load(), std::optional(AppleMusicUser{.userToken = u"t"_s}));
        (void)store.clear();
        QVERIFY(!store.load());
        (void)store.saveShazamToken(QString());
        // Saving an empty token reads back as no token, so callers never get an empty string from
        // the store in its place.
        QVERIFY(!store.loadShazamToken());
    }
};

ORVIA_TEST(AppleMusicSessionTest)

} // namespace orvia::test

#include "apple_music_session_test.moc"
