#include "test_registry.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/lenient_json.h"
#include "core/orvia_preferences.h"
#include "data/stores/service_session_store.h"
#include "fakes/fake_streamer.h"
#include "fakes/fake_streamer_control.h"
#include "mirror_rig.h"
#include "services/dio_services.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "temp_preferences.h"
#include "usecases/orvia_sync_use_cases.h"
#include "usecases/service_session_use_cases.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A fake streamer and the app's client trusting it, with the session store over temporary
// preferences.
struct SessionRig
{
    SessionRig()
    {
        started = streamer.start();
        dio.init(Clock::instance(), networkLog,
            DeviceSecurityContext({streamer.caCertificate()}, {streamer.caCertificate()}));
    }

    [[nodiscard]] std::optional<QString> stored(const QString &service)
    {
        return preferences->getString(u"svcSession."_s + service);
    }
    [[nodiscard]] DeviceConnection connection() const
    {
        return DeviceConnection{.ip = streamer.host(), .orviaToken = u"dev-token-1"_s};
    }
    // The device information answers `info` from now on.
    void deviceInfoAnswers(Json info)
    {
        streamer.route(streamer_port::Control, "POST", u"/device_get_info"_s,
            [info = std::move(info)](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respondJson(200, info);
            });
    }

    TempPreferences preferences;
    NetworkLog networkLog;
    FakeStreamer streamer;
    OrviaHttpDio dio;
    DioServices services{dio, Env::current()};
    ServiceSessionUseCases sessions{services.orviaDeviceAccount, ServiceSessionStore(*preferences)};
    bool started = false;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;
using mirror_rig::failureOf;

// The streaming-service logins copied from the streamer, and its playlist-sync mode.
class ServiceSessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void usableSessionsAreToldFromOthers_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("session");
        QTest::addColumn<bool>("usable");
        QTest::addRow("Qobuz token at the top")
            << u"QOBUZ"_s << u"{\"user_auth_token\":\"q\"}"_s << true;
        QTest::addRow("Qobuz token inside its login item given as text")
            << u"QOBUZ"_s << u"{\"QOBUZ_LoginUserItem\":\"{\\\"user_auth_token\\\":\\\"q\\\"}\"}"_s
            << true;
        QTest::addRow("Qobuz login item without a token")
            << u"QOBUZ"_s << u"{\"QOBUZ_LoginUserItem\":{\"user_auth_token\":\"\"}}"_s << false;
        QTest::addRow("Bugs access token")
            << u"BUGS"_s << u"{\"BUGS_AccessToken\":\"b\"}"_s << true;
        QTest::addRow("Bugs token as a number counts by its digits")
            << u"BUGS"_s << u"{\"BUGS_AccessToken\":7}"_s << true;
        QTest::addRow("Apple Music token in its login item")
            << u"APPLE_MUSIC"_s << u"{\"APPLE_MUSIC_LoginUserItem\":{\"userToken\":\"a\"}}"_s
            << true;
        QTest::addRow("Amazon Music: an empty access_token outweighs accessToken")
            << u"AMAZON_MUSIC"_s << u"{\"access_token\":\"\",\"accessToken\":\"z\"}"_s << false;
        QTest::addRow("Amazon Music: accessToken when access_token is absent")
            << u"AMAZON_MUSIC"_s << u"{\"accessToken\":\"z\"}"_s << true;
        QTest::addRow("Kugou item as text: the top-level token decides")
            << u"KUGOU"_s << u"{\"KUGOU_LoginUserItem\":\"{\\\"token\\\":\\\"k\\\"}\"}"_s << false;
        QTest::addRow("Kugou item as a map")
            << u"KUGOU"_s << u"{\"KUGOU_LoginUserItem\":{\"token\":\"k\"},\"token\":\"\"}"_s
            << true;
        QTest::addRow("a list is no session")
            << u"BUGS"_s << u"[{\"BUGS_AccessToken\":\"b\"}]"_s << false;
        QTest::addRow("not JSON") << u"BUGS"_s << u"BUGS_AccessToken"_s << false;
        QTest::addRow("Tidal is not copied") << u"TIDAL"_s << u"{\"token\":\"t\"}"_s << false;
    }
    void usableSessionsAreToldFromOthers()
    {
        QFETCH(QString, service);
        QFETCH(QString, session);
        QFETCH(bool, usable);
        QCOMPARE(ServiceSessionUseCases::hasUsableSession(service, session), usable);
    }

    void everyServiceIsCopiedInTableOrder()
    {
        SessionRig r;
        QVERIFY(r.started);
        r.streamer.state().serviceSessions = {
            {u"qobuz"_s, Json{{"user_auth_token", "q-1"}}},
            {u"bugs"_s, Json{{"BUGS_AccessToken", "b-1"}}},
            {u"apple_music"_s, Json{{"userToken", "a-1"}}},
            {u"kugou"_s, Json{{"KUGOU_LoginUserItem", Json{{"token", "k-1"}}}}},
        };
        QCoro::waitFor(r.preferences->setString(
            u"svcSession.AMAZON_MUSIC"_s, u"{\"access_token\":\"old\"}"_s));
        QCoro::waitFor(r.sessions.syncAll(r.streamer.controlBase()));

        QVERIFY(r.stored(u"QOBUZ"_s)->contains(u"q-1"_s));
        QVERIFY(r.stored(u"BUGS"_s)->contains(u"b-1"_s));
        QVERIFY(r.stored(u"APPLE_MUSIC"_s)->contains(u"a-1"_s));
        QVERIFY(r.stored(u"KUGOU"_s)->contains(u"k-1"_s));
        // The streamer holds no Amazon Music login any more.
        QCOMPARE(r.stored(u"AMAZON_MUSIC"_s), std::optional<QString>());
        QStringList asked;
        for (const FakeStreamerRequest &request : r.streamer.requests()) {
            if (request.request.path.endsWith(u"_get_session_info"_s))
                asked.append(request.request.path);
        }
        QCOMPARE(asked,
            (QStringList{u"/qobuz_get_session_info"_s, u"/bugs_get_session_info"_s,
                u"/apple_music_get_session_info"_s, u"/amazon_music_get_session_info"_s,
                u"/kugou_get_session_info"_s}));
    }

    void oneServiceIsCopiedAlone()
    {
        SessionRig r;
        QVERIFY(r.started);
        r.streamer.state().serviceSessions = {{u"bugs"_s, Json{{"BUGS_AccessToken", "b-2"}}},
            {u"qobuz"_s, Json{{"user_auth_token", "q-2"}}}};
        QCoro::waitFor(r.sessions.syncService(u"BUGS"_s, r.streamer.controlBase()));
        QVERIFY(r.stored(u"BUGS"_s)->contains(u"b-2"_s));
        QCOMPARE(r.stored(u"QOBUZ"_s), std::optional<QString>());
        QCOMPARE(r.streamer.requestsTo(u"/qobuz_get_session_info"_s).size(), 0);

        // A tag outside the table asks nothing.
        r.streamer.clearRequests();
        QCoro::waitFor(r.sessions.syncService(u"TIDAL"_s, r.streamer.controlBase()));
        QCOMPARE(r.streamer.requests().size(), 0);
    }

    void unusableSessionsAreRemovedAndStandbyKeepsThem()
    {
        SessionRig r;
        QVERIFY(r.started);
        QCoro::waitFor(
            r.preferences->setString(u"svcSession.QOBUZ"_s, u"{\"user_auth_token\":\"kept\"}"_s));
        QCoro::waitFor(
            r.preferences->setString(u"svcSession.BUGS"_s, u"{\"BUGS_AccessToken\":\"kept\"}"_s));

        r.streamer.state().asleep = true;
        QCoro::waitFor(r.sessions.syncAll(r.streamer.controlBase()));
        QVERIFY(r.stored(u"QOBUZ"_s)->contains(u"kept"_s));
        QVERIFY(r.stored(u"BUGS"_s)->contains(u"kept"_s));

        r.streamer.state().asleep = false;
        // A session without the service's token counts as none.
        r.streamer.state().serviceSessions = {{u"qobuz"_s, Json{{"user_id", "7"}}}};
        QCoro::waitFor(r.sessions.syncService(u"QOBUZ"_s, r.streamer.controlBase()));
        QCOMPARE(r.stored(u"QOBUZ"_s), std::optional<QString>());
        QVERIFY(r.stored(u"BUGS"_s)->contains(u"kept"_s));
    }

    void aStreamerOutOfReachChangesNothing()
    {
        SessionRig r;
        QVERIFY(r.started);
        QCoro::waitFor(r.preferences->setString(u"svcSession.KUGOU"_s, u"{\"token\":\"kept\"}"_s));
        const QString base = r.streamer.controlBase();
        r.streamer.stop();
        QCoro::waitFor(r.sessions.syncService(u"KUGOU"_s, base));
        QVERIFY(r.stored(u"KUGOU"_s)->contains(u"kept"_s));
    }

    void syncModeIsReadFromTheDeviceInformation_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<bool>("on");
        QTest::addRow("inside data, as Y") << R"({"data":{"sync_mode":"Y"}})"_ba << true;
        QTest::addRow("the first key there decides")
            << R"({"isSyncMode":0,"syncMode":true})"_ba << false;
        QTest::addRow("the number 1") << R"({"data":{"syncMode":1}})"_ba << true;
        QTest::addRow("the text true") << R"({"isSyncMode":"true"})"_ba << true;
        QTest::addRow("another text") << R"({"isSyncMode":"yes"})"_ba << false;
        QTest::addRow("none") << R"({"data":{"deviceName":"x"}})"_ba << false;
    }
    void syncModeIsReadFromTheDeviceInformation()
    {
        QFETCH(QByteArray, info);
        QFETCH(bool, on);
        SessionRig r;
        QVERIFY(r.started);
        r.deviceInfoAnswers(Json::parse(info.toStdString()));
        OrviaSyncUseCases sync([&r] { return r.connection(); }, r.services.orviaSync);
        QCOMPARE(QCoro::waitFor(sync.fetchSyncMode()), on);
        const std::optional<FakeStreamerRequest> asked
            = r.streamer.lastRequestTo(u"/device_get_info"_s);
        QVERIFY(asked);
        QCOMPARE(memberText(asked->json().value_or(Json()), "connectIp"), r.streamer.host());
    }

    void syncModeIsSetAndServicesSynchronised()
    {
        SessionRig r;
        QVERIFY(r.started);
        FakeStreamerControl control(r.streamer, Clock::instance());
        OrviaSyncUseCases sync([&r] { return r.connection(); }, r.services.orviaSync);

        QCoro::waitFor(sync.setSyncMode(true));
        QVERIFY(control.state().syncMode);
        const Json sent = r.streamer.lastRequestTo(u"/sync_app_mode"_s)->json().value_or(Json());
        QCOMPARE(sent.value("orviaToken", std::string()), std::string("dev-token-1"));

        QCoro::waitFor(sync.startSync(u"QOBUZ"_s));
        QCOMPARE(control.state().syncStates.value(u"QOBUZ"_s), u"syncing"_s);
        QCoro::waitFor(sync.fetchState(u"QOBUZ"_s));
        QCOMPARE(control.state().syncStates.value(u"QOBUZ"_s), u"done"_s);
    }

    void withoutAStreamerEveryOperationFails()
    {
        SessionRig r;
        OrviaSyncUseCases sync([] { return DeviceConnection{}; }, r.services.orviaSync);
        QCOMPARE(failureOf(sync.fetchSyncMode()), u"no_connected_device"_s);
        QCOMPARE(failureOf(sync.setSyncMode(true)), u"no_connected_device"_s);
        QCOMPARE(failureOf(sync.fetchState()), u"no_connected_device"_s);
        QCOMPARE(failureOf(sync.startSync()), u"no_connected_device"_s);
    }
};

ORVIA_TEST(ServiceSessionTest)

} // namespace orvia::test

#include "service_session_test.moc"
