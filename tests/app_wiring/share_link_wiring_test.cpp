#include "engine/channel_hub.h"
#include "engine/method_channel.h"
#include "fakes/fake_streamer.h"
#include "fakes/fake_tidal.h"
#include "fakes/test_ca.h"
#include "interceptors/tidal/tidal_interceptor.h"
#include "models/content_item.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_page.h"
#include "services/dio_services.h"
#include "services/http/device_security_context.h"
#include "services/tidal/tidal_services.h"
#include "startup/startup_rig.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<DeviceSecurityContext> trustOf(QSslCertificate services, QSslCertificate streamer)
{
    co_return DeviceSecurityContext({std::move(services), streamer}, {streamer});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// A shared link as the app object takes it in from the runner: read, loaded from the service
// the root built and opened on that service's detail route.
class ShareLinkWiringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aTidalAlbumLinkOpensTheTidalDetailPage()
    {
        TestCa ca;
        FakeTidal tidal(&ca);
        QVERIFY(tidal.start());
        const FakeTidal::Tokens tokens
            = tidal.signIn({.id = 4711, .username = u"mina"_s, .countryCode = u"SE"_s});
        tidal.addPlaylist(u"77"_s, u"Blue Train"_s, 5, u"albums"_s);
        FakeStreamer streamer;
        streamer.state().serviceSessions.insert(u"tidalPlay"_s,
            Json{{"sessionId", "s-1"}, {"userId", 4711},
                {"refresh_token", tokens.refresh.toStdString()}, {"country_code", "SE"},
                {"user_id_name", "mina"}, {"authorization_token", tokens.access.toStdString()},
                {"soundQuality", 2}, {"highestSoundQuality", 2}});
        QVERIFY(streamer.start());

        StartupRig rig;
        AppStartUp::Steps steps = rig.connectedSteps(streamer);
        steps.loadSecurityContext
            = [services = ca.certificate(), device = streamer.caCertificate()] {
                  return trustOf(services, device);
              };
        QVERIFY(!rig.run(std::move(steps)).hasFailed());
        AppDependencies &root = *rig.startUp->dependencies();
        configureTidalServices(root.services(), TidalBases::allAt(tidal.origin()),
            {.clientId = FakeTidal::clientId(),
                .clientSecret = FakeTidal::clientSecret(),
                .redirectUri = FakeTidal::redirectUri()});
        QVERIFY(rig.settleUntil([&] { return root.tidalInterceptor().currentUser().has_value(); }));

        engine::ChannelHub hub;
        engine::MethodChannel runnerDeepLinks{hub.runnerEnd(), u"orvia/deep_link"_s};
        runnerDeepLinks.setMethodCallHandler(
            [](const engine::MethodCall &call, const engine::MethodResponder &responder) {
                if (call.method == u"getInitialLink"_s)
                    responder.success(QVariant());
                else
                    responder.notImplemented();
            });
        OrviaOneLiteApp::Inputs inputs = rig.appInputs(&root);
        inputs.messenger = &hub.appEnd();
        auto app = std::make_unique<OrviaOneLiteApp>(inputs);
        PlayerAwareGoRouter &router = app->router();
        rig.clock.settle();

        runnerDeepLinks.invokeMethod(u"onLink"_s, u"orviaone://open?param=TIDAL/ALBUM/77"_s);
        const bool opened = rig.settleUntil([&] {
            rig.clock.advance(500);
            return router.location() == u"/content/detail"_s;
        });
        QVERIFY2(opened, qPrintable(router.location()));
        const QVariantMap extra = router.currentPage().state.extra.toMap();
        QCOMPARE(extra.value(u"source"_s).toString(), u"TIDAL"_s);
        const ContentItem item = extra.value(u"item"_s).value<ContentItem>();
        QCOMPARE(item.kind, ContentItemKind::album);
        QCOMPARE(item.id, u"77"_s);
        QCOMPARE(item.title, u"Blue Train"_s);
        QVERIFY(!tidal.requestsTo(u"/v1/albums/77"_s).isEmpty());
        app.reset();
    }
};

} // namespace orvia::test

using orvia::test::ShareLinkWiringTest;
ORVIA_TEST(ShareLinkWiringTest)
#include "share_link_wiring_test.moc"
