/*
 * Checks the user store and the per-service session store against real preferences kept in
 * temporary storage. The tests write through a store, look at the result through the raw
 * preference keys and the file bytes, and in several cases restart the preferences to see what
 * persisted. Store writes are coroutine tasks that the tests wait for, while load() answers
 * directly. The stores are cheap views over the preferences, so a fresh one is built after a
 * restart.
 */
#include "core/orvia_preferences.h"
#include "data/stores/orvia_user_store.h"
#include "data/stores/service_session_store.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace account_stores_detail {

// What a store operation threw, for tests that expect a failure (waitFor would rethrow).
QCoro::Task<bool> throwsNotInitialised(QCoro::Task<> operation)
{
    try {
        // Awaiting rethrows what the operation threw, which is why it happens inside the try. Only
        // the expected error becomes true; a different exception passes on to the caller.
        co_await std::move(operation);
    } catch (const PreferencesNotInitialisedError &) {
        co_return true;
    }
    co_return false;
}

OrviaUser sampleUser()
{
    return {.accessToken = u"cloud-token-7f3a"_s,
        .email = u"mina@example.com"_s,
        .userName = u"Mina"_s,
        .orviaId = u"4411"_s,
        .profileImage = u"https://img.example.com/p/4411.jpg"_s};
}

} // namespace account_stores_detail

class AccountStoresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedAccountSurvivesARestartWithTheTokenKeptSecret()
    {
        TempPreferences prefs;
        const OrviaUser user = account_stores_detail::sampleUser();
        // The temporary store lives until the end of the full expression, so it is still there
        // while waitFor runs the save to its end.
        QCoro::waitFor(OrviaUserStore(*prefs).save(user));
        // One save fills two places: the account's own token and the services access token, here
        // both with the same text.
        QCOMPARE(
            prefs->getString(PreferenceKeys::ServicesAccessToken), std::optional(user.accessToken));
        QVERIFY(prefs.flush());
        prefs.restart();

        QCOMPARE(OrviaUserStore(*prefs).load(), std::optional(user));
        QCOMPARE(
            prefs->getString(PreferenceKeys::ServicesAccessToken), std::optional(user.accessToken));
        // The account's token and the cloud token live only in the secret store.
        QVERIFY(!prefs.preferenceFileBytes().contains("cloud-token-7f3a"));
        QVERIFY(prefs.preferenceFileBytes().contains("mina@example.com"));
        // Shows that secret storage was really written, so the token's absence from the settings
        // file is not just a lack of any output.
        QVERIFY(!prefs.secretFileBytes().isEmpty());
    }

    void onlyTheAccessTokenDecidesWhetherSomeoneIsSignedIn()
    {
        TempPreferences prefs;
        OrviaUserStore store(*prefs);
        QCOMPARE(store.load(), std::optional<OrviaUser>());

        QCoro::waitFor(prefs->setString(PreferenceKeys::AuthEmail, u"a@b.c"_s));
        QCoro::waitFor(prefs->setString(PreferenceKeys::AuthUserName, u"A"_s));
        // An empty token counts the same as a missing one, even with an email and a user name
        // present.
        QCoro::waitFor(prefs->setString(PreferenceKeys::AuthAccessToken, QString()));
        QCOMPARE(store.load(), std::optional<OrviaUser>());

        // The comparison below covers the whole OrviaUser, so the leftover email and name have to
        // go for a user with nothing but a token to match.
        QCoro::waitFor(prefs->remove(PreferenceKeys::AuthEmail));
        QCoro::waitFor(prefs->remove(PreferenceKeys::AuthUserName));
        QCoro::waitFor(prefs->setString(PreferenceKeys::AuthAccessToken, u"t"_s));
        QCOMPARE(store.load(), std::optional(OrviaUser{.accessToken = u"t"_s}));
    }

    void clearSignsOutAndDropsTheCloudTokens()
    {
        TempPreferences prefs;
        OrviaUserStore store(*prefs);
        QCoro::waitFor(store.save(account_stores_detail::sampleUser()));
        // The sample user carries no refresh token, so one is set by hand to give clear()
        // something to drop.
        QCoro::waitFor(prefs->setString(PreferenceKeys::ServicesRefreshToken, u"refresh"_s));

        QCoro::waitFor(store.clear());
        QCOMPARE(store.load(), std::optional<OrviaUser>());
        for (const TextPreferenceKey &key :
            {PreferenceKeys::AuthEmail, PreferenceKeys::AuthUserName, PreferenceKeys::AuthOrviaId,
                PreferenceKeys::AuthProfileImage, PreferenceKeys::ServicesAccessToken,
                PreferenceKeys::ServicesRefreshToken}) {
            QVERIFY2(!prefs->containsKey(key), qPrintable(key.name()));
        }
        // The checks so far saw the values in the running preferences; a restart shows that the
        // sign-out reached storage too.
        QVERIFY(prefs.flush());
        prefs.restart();
        QCOMPARE(OrviaUserStore(*prefs).load(), std::optional<OrviaUser>());
        QCOMPARE(prefs->getString(PreferenceKeys::ServicesAccessToken), std::optional<QString>());
    }

    void sessionsAreKeptPerServiceAndNeverInTheSettingsFile()
    {
        TempPreferences prefs;
        ServiceSessionStore sessions(*prefs);
        const QString kugou = u"{\"token\":\"kg-secret-1\",\"userid\":\"88\"}"_s;
        // Two services are saved so that removing one can be seen to leave the other alone.
        QCoro::waitFor(sessions.save(u"QOBUZ"_s, u"{\"q\":1}"_s));
        QCoro::waitFor(sessions.save(u"KUGOU"_s, kugou));

        // The key is "svcSession." followed by the service name as given, so KUGOU ends up under
        // svcSession.KUGOU.
        QCOMPARE(prefs->getString(u"svcSession.KUGOU"_s), std::optional(kugou));
        QVERIFY(prefs.flush());
        QVERIFY(!prefs.preferenceFileBytes().contains("kg-secret-1"));
        // Even the key name stays out of the settings file, not only the token inside the value.
        QVERIFY(!prefs.preferenceFileBytes().contains("svcSession"));

        QCoro::waitFor(sessions.remove(u"KUGOU"_s));
        QVERIFY(!prefs->containsKey(u"svcSession.KUGOU"_s));
        QCOMPARE(prefs->getString(u"svcSession.QOBUZ"_s), std::optional(u"{\"q\":1}"_s));

        prefs.restart();
        QVERIFY(!prefs->containsKey(u"svcSession.KUGOU"_s));
        QCOMPARE(prefs->getString(u"svcSession.QOBUZ"_s), std::optional(u"{\"q\":1}"_s));
    }

    void storesFailBeforeThePreferencesAreOpen()
    {
        TempPreferences prefs(TempPreferences::Start::NotInitialised);
        // load() throws straight from the call, so the exception macro fits; assigning to
        // std::ignore uses up the result.
        QVERIFY_THROWS_EXCEPTION(
            PreferencesNotInitialisedError, std::ignore = OrviaUserStore(*prefs).load());
        // save() and clear() hand back tasks whose failure shows when they are awaited, hence the
        // helper that turns it into a bool.
        QVERIFY(QCoro::waitFor(account_stores_detail::throwsNotInitialised(
            ServiceSessionStore(*prefs).save(u"BUGS"_s, u"{}"_s))));
        QVERIFY(QCoro::waitFor(
            account_stores_detail::throwsNotInitialised(OrviaUserStore(*prefs).clear())));
    }
};

} // namespace orvia::test

using orvia::test::AccountStoresTest;
ORVIA_TEST(AccountStoresTest)
#include "account_stores_test.moc"
