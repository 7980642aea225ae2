/*
 * Starts the app's composition root in a StartupRig and checks it from outside: by the request a
 * local fake streamer received, by the objects under the playback engine and by the language tag
 * the HTTP header resolves. Preferences, the saved streamer and the signed-in user are written
 * before run(), so that the start-up finds them. Use cases are then fetched from the service
 * locator.
 */
#include "core/clock.h"
#include "core/device_connection_store.h"
#include "data/stores/orvia_user_store.h"
#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "services/http/orvia_dio_request_header.h"
#include "services/network_log/network_log.h"
#include "startup_rig.h"
#include "test_registry.h"
#include "usecases/local_playback_engine.h"
#include "usecases/player_use_cases.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace root_wiring_test_detail {

// Taking the certificate by value puts a copy in the coroutine frame. A lambda coroutine would
// read its capture from the closure, which would then have to outlive the task.
QCoro::Task<DeviceSecurityContext> trustOf(QSslCertificate root)
{
    co_return DeviceSecurityContext({root}, {root});
}

} // namespace root_wiring_test_detail

// What the composition root hands the use cases it builds, checked through what they send.
class RootWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void songRecognitionCarriesTheSignedInMemberOnlyOverHttps_data()
    {
        QTest::addColumn<bool>("https");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QByteArray>("authorization");

        // The expected header is the saved member token behind Bearer, or empty. The streamer's
        // own dev-token is saved in every row, so sending that one instead fails too.
        QTest::addRow("https, signed in") << true << true << "Bearer member-token"_ba;
        QTest::addRow("plain http, signed in") << false << true << QByteArray();
        QTest::addRow("https, nobody signed in") << true << false << QByteArray();
    }

    void songRecognitionCarriesTheSignedInMemberOnlyOverHttps()
    {
        QFETCH(bool, https);
        QFETCH(bool, signedIn);
        QFETCH(QByteArray, authorization);

        FakeStreamer streamer(FakeStreamer::Options{.controlTls = https});
        QVERIFY2(streamer.start(), qPrintable(streamer.errorString()));
        StartupRig rig;
        // The player's requests go through the root's client, which trusts the streamer's CA.
        const QSslCertificate root = streamer.caCertificate();
        // All other steps stay the rig's own; the replacement has to be in place before run()
        // takes them over.
        AppStartUp::Steps steps = rig.steps();
        steps.loadSecurityContext = [root] { return root_wiring_test_detail::trustOf(root); };
        QVERIFY(QCoro::waitFor(rig.prefs->setBool(u"intro.seen"_s, true)));
        QCoro::waitFor(DeviceConnectionStore(rig.prefs.prefs())
                           .save(DeviceConnection{.ip = streamer.address().toString(),
                               .orviaToken = u"dev-token"_s,
                               .useHttps = https,
                               .apiVersion = 9}));
        if (signedIn)
            QCoro::waitFor(OrviaUserStore(rig.prefs.prefs())
                               .save(OrviaUser{.accessToken = u"member-token"_s,
                                   .email = u"member@example.com"_s}));
        AppStartUp &startUp = rig.run(std::move(steps));
        QVERIFY2(!startUp.hasFailed(), qPrintable(startUp.errorText()));
        // A finished start-up does not yet mean a connected streamer, so the connection is waited
        // for before a request is made.
        QVERIFY(waitUntil([&] { return startUp.dependencies()->connection().isConnected(); }));

        // The search's own result is dropped: only the request that reached the streamer counts.
        QCoro::waitFor(rig.serviceLocator.get<PlayerUseCases>().shazamSearch());
        const auto sent = streamer.lastRequestTo(u"/set.shazm.serarch"_s);
        QVERIFY(sent);
        QCOMPARE(sent->request.header("Authorization"), authorization);
    }

    // Every start would otherwise load the media codecs and connect to the sound server,
    // although most runs never play on this computer.
    void buildingTheRootMakesNoMediaPlayer()
    {
        StartupRig rig;
        AppStartUp &startUp = rig.run();
        QVERIFY2(!startUp.hasFailed(), qPrintable(startUp.errorText()));
        auto &engine = rig.serviceLocator.get<LocalPlaybackEngine>();
        // findChildren() looks through all levels under the engine, so a player made anywhere
        // below it would be counted.
        QCOMPARE(engine.findChildren<LocalAudioPlayer *>().size(), 0);
    }

    void theCloudHearsTheLanguageTheScreensSpeak()
    {
        StartupRig rig;
        AppStartUp &startUp = rig.run();
        QVERIFY2(!startUp.hasFailed(), qPrintable(startUp.errorText()));
        // With no language in the settings, the one the translations were switched to.
        QCoro::waitFor(rig.prefs->setAppLanguage(QString()));
        switchAppLanguage(nullptr, AppLocale(u"ja"_s, u"JP"_s));
        QCOMPARE(rig.http.requestHeader().resolveLanguageTag(), u"ja-JP"_s);
        // A second language shows that the tag is worked out anew and not kept from the first
        // call: de and DE give de-DE.
        switchAppLanguage(nullptr, AppLocale(u"de"_s, u"DE"_s));
        QCOMPARE(rig.http.requestHeader().resolveLanguageTag(), u"de-DE"_s);
        // The language is process-wide, so later tests would inherit German.
        switchAppLanguage(nullptr, AppTranslations::fallbackLocale());
    }
};

ORVIA_TEST(RootWiringTest)

} // namespace orvia::test

#include "root_wiring_test.moc"
