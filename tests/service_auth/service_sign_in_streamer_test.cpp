#include "captured_log.h"
#include "services_streamer/streamer_test_support.h"
#include "sign_in_test_support.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include "data/stores/apple_music_user_store.h"
#include "data/stores/bugs_user_store.h"
#include "data/stores/kugou_user_store.h"
#include "data/stores/qobuz_user_store.h"
#include "data/stores/tidal_user_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/service_auth_wiring.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "repositories/service_auth_repositories.h"
#include "services/kugou/kugou_auth_dio_service.h"
#include "sources/apple_music/apple_music_login.h"
#include "sources/bugs/bugs_login.h"
#include "sources/kugou/kugou_login.h"
#include "sources/qobuz/qobuz_login.h"
#include "sources/tidal/tidal_login.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace streamer_test_support;

namespace {
namespace ORVIA_UNIT {

using sign_in_test_support::noFeed;

// The streamer's login record of each service, as the fake streamer keeps it.
Json streamerLogin(const QString &service)
{
    if (service == u"tidal"_s)
        return Json{{"sessionId", "s-1"}, {"userId", 4711}, {"refresh_token", "r-1"},
            {"country_code", "SE"}, {"user_id_name", "mina"},
            {"authorization_token", "tidal-token"}, {"soundQuality", 2},
            {"highestSoundQuality", 2}};
    if (service == u"qobuz"_s)
        return Json{{"QOBUZ_LoginUserItem",
            QobuzUser{.authToken = u"qobuz-token"_s, .refreshToken = u"r"_s, .userId = u"12"_s}
                .toLoginUserItem()}};
    if (service == u"bugs"_s)
        return BugsUser{.accessToken = u"bugs-token"_s, .refreshToken = u"r"_s}.toSessionItem();
    if (service == u"kugou"_s)
        return Json{{"KUGOU_LoginUserItem",
            Json{{"userId", "7001"}, {"token", "kugou-token"}, {"expire", "1800"}}}};
    return Json{{"userToken", "apple-token"}, {"storefront", "kr"}, {"displayName", "Mina"}};
}

QString sessionKey(const QString &service)
{
    if (service == u"tidal"_s)
        return u"tidalPlay"_s;
    if (service == u"appleMusic"_s)
        return u"apple_music"_s;
    return service;
}

// The five holders as the root makes them, over the real interceptors and the fake streamer.
struct LiveRig
{
    LiveRig()
        : tidalRepository(r.services.tidalAuth)
        , tidal(TidalUserStore(*r.preferences),
              {.auth = tidalRepository,
                  .content = r.services.tidalContent,
                  .account = r.services.orviaDeviceAccount},
              [] {})
        , qobuzRepository(r.services.qobuzAuth)
        , qobuz(QobuzUserStore(*r.preferences),
              {.auth = qobuzRepository,
                  .play = r.services.qobuzPlay,
                  .account = r.services.orviaDeviceAccount},
              [] {})
        , bugsRepository(r.services.bugsAuth)
        , bugs(BugsUserStore(*r.preferences),
              {.auth = bugsRepository,
                  .play = r.services.bugsPlay,
                  .account = r.services.orviaDeviceAccount},
              [] {})
        , kugou(sign_in_test_support::kugouInputs(*r.preferences, r.services))
        , apple(
              AppleMusicUserStore(*r.preferences),
              {.auth = r.services.appleMusicAuth,
                  .play = r.services.appleMusicPlay,
                  .account = r.services.orviaDeviceAccount},
              [] {}, [] { return std::optional<QString>(); })
        , tidalBloc(tidalLoginOf(tidal, noFeed), events)
        , qobuzBloc(qobuzLoginOf(qobuz, noFeed), events)
        , bugsBloc(bugsLoginOf(bugs, noFeed), events)
        , kugouBloc(kugou, noFeed, events, Clock::instance())
        , appleBloc(appleMusicLoginOf(apple, noFeed), events)
    {
        // Kugou's own host is never reached: the reads here are the streamer's.
        r.services.kugouAuth.setConfig(KugouConfig{
            .apiOrigin = refusedBase(1, true), .signingSalt = u"s"_s, .partnerId = u"1"_s});
        for (const QString &service :
            {u"tidal"_s, u"qobuz"_s, u"bugs"_s, u"kugou"_s, u"appleMusic"_s})
            add(service, ServiceAuthRestoreEvent{});
    }

    template<typename Event>
    void add(const QString &service, Event event)
    {
        if (service == u"tidal"_s)
            tidalBloc.add(std::move(event));
        else if (service == u"qobuz"_s)
            qobuzBloc.add(std::move(event));
        else if (service == u"bugs"_s)
            bugsBloc.add(std::move(event));
        else if (service == u"kugou"_s)
            kugouBloc.add(std::move(event));
        else
            appleBloc.add(std::move(event));
    }
    [[nodiscard]] bool signedIn(const QString &service) const
    {
        if (service == u"tidal"_s)
            return tidalBloc.isSignedIn();
        if (service == u"qobuz"_s)
            return qobuzBloc.isSignedIn();
        if (service == u"bugs"_s)
            return bugsBloc.isSignedIn();
        if (service == u"kugou"_s)
            return kugouBloc.isSignedIn();
        return appleBloc.isSignedIn();
    }
    [[nodiscard]] bool linked(const QString &service) const
    {
        if (service == u"tidal"_s)
            return tidalBloc.hasLinkedAccount();
        if (service == u"qobuz"_s)
            return qobuzBloc.hasLinkedAccount();
        if (service == u"bugs"_s)
            return bugsBloc.hasLinkedAccount();
        if (service == u"kugou"_s)
            return kugouBloc.hasLinkedAccount();
        return appleBloc.hasLinkedAccount();
    }
    // Reads the streamer's login into the holder and waits for the reply.
    std::optional<ResultValue<>> load(const QString &service, bool reset = false)
    {
        ServiceAuthReply reply;
        add(service,
            ServiceAuthLoadFromDeviceEvent{
                .controlApiBase = r.fake.controlBase(), .completer = reply, .reset = reset});
        return run(reply.future()).value;
    }

    StreamerRig r;
    EventController events;
    TidalAuthRepository tidalRepository;
    TidalLogin tidal;
    QobuzAuthRepository qobuzRepository;
    QobuzLogin qobuz;
    BugsAuthRepository bugsRepository;
    BugsLogin bugs;
    KugouLogin kugou;
    AppleMusicLogin apple;
    TidalAuthBloc tidalBloc;
    QobuzAuthBloc qobuzBloc;
    BugsAuthBloc bugsBloc;
    KugouAuthBloc kugouBloc;
    AppleMusicAuthBloc appleBloc;
};

} // namespace ORVIA_UNIT
} // namespace

// The five sign-in state holders over the real service interceptors, reading a fake
// streamer's logins; and the composition root's holders, filled by its account sync.
class ServiceSignInStreamerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheStreamersLogin_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("keepsTheViewWhenTheStreamerSignsOut");
        QTest::addRow("tidal") << u"tidal"_s << true;
        QTest::addRow("qobuz") << u"qobuz"_s << true;
        QTest::addRow("bugs") << u"bugs"_s << true;
        QTest::addRow("kugou") << u"kugou"_s << true;
        QTest::addRow("apple music") << u"appleMusic"_s << false;
    }
    void readsTheStreamersLogin()
    {
        QFETCH(QString, service);
        QFETCH(bool, keepsTheViewWhenTheStreamerSignsOut);
        CapturedLog quiet;
        ORVIA_UNIT::LiveRig s;
        QVERIFY(s.r.started);
        QVERIFY(!s.signedIn(service));

        s.r.fake.state().serviceSessions.insert(
            ORVIA_UNIT::sessionKey(service), ORVIA_UNIT::streamerLogin(service));
        QCOMPARE(s.load(service), std::optional(ResultValue<>::fromSuccess(true)));
        QVERIFY(s.signedIn(service));
        QVERIFY(s.linked(service));

        // The streamer signed out: the interceptor drops the stored login; the signed-in view
        // stays, except Apple Music's.
        s.r.fake.state().serviceSessions.remove(ORVIA_UNIT::sessionKey(service));
        QCOMPARE(s.load(service), std::optional(ResultValue<>::fromSuccess(true)));
        QCOMPARE(s.signedIn(service), keepsTheViewWhenTheStreamerSignsOut);
        QVERIFY(!s.linked(service));

        // Another streamer without a login signs every service out.
        QCOMPARE(s.load(service, true), std::optional(ResultValue<>::fromSuccess(true)));
        QVERIFY(!s.signedIn(service));
    }

    // The root makes the five holders, restores them, and its account sync reads the
    // streamer's logins into them: the ones it holds show signed in, the others signed out.
    void theRootsAccountSyncFillsTheHolders()
    {
        FakeStreamer streamer;
        streamer.state().serviceSessions.insert(
            u"tidalPlay"_s, ORVIA_UNIT::streamerLogin(u"tidal"_s));
        streamer.state().serviceSessions.insert(u"kugou"_s, ORVIA_UNIT::streamerLogin(u"kugou"_s));
        QVERIFY(streamer.start());
        StartupRig rig;
        const AppStartUp &startUp = rig.run(rig.connectedSteps(streamer));
        QVERIFY(!startUp.hasFailed());
        AppDependencies &root = *rig.startUp->dependencies();
        QVERIFY(rig.settleUntil([&] {
            return root.tidalAuthBloc().isSignedIn() && root.kugouAuthBloc().isSignedIn();
        }));
        QCOMPARE(root.tidalAuthBloc().user()->authToken, u"tidal-token"_s);
        QVERIFY(rig.settleUntil([&] {
            return std::holds_alternative<QobuzAuthUnauthenticatedState>(
                       root.qobuzAuthBloc().state())
                && std::holds_alternative<BugsAuthUnauthenticatedState>(root.bugsAuthBloc().state())
                && std::holds_alternative<AppleMusicAuthUnauthenticatedState>(
                    root.appleMusicAuthBloc().state());
        }));
        QVERIFY(!streamer.requestsTo(u"/qobuz_get_session_info"_s).isEmpty());
    }
};

} // namespace orvia::test

using orvia::test::ServiceSignInStreamerTest;
ORVIA_TEST(ServiceSignInStreamerTest)
#include "service_sign_in_streamer_test.moc"
