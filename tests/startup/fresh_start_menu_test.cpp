#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_select_done.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "startup_rig.h"
#include "test_registry.h"

#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace fresh_start_detail {

// The app on a fresh profile: no streamer saved, the intro seen, the fake streamer's CA
// trusted, and the app object made when the start-up starts the UI.
struct FreshStart
{
    FreshStart()
    {
        if (!streamer.start()) {
            failure = u"fake streamer: "_s + streamer.errorString();
            return;
        }
        rig.network.addresses = {{u"eth0"_s, u"192.168.7.20"_s, NetworkInterfaceKind::Ethernet}};
        AppStartUp::Steps steps = rig.steps();
        steps.loadSecurityContext
            = [root = streamer.caCertificate()] { return startupTestTrustOf(root); };
        QCoro::waitFor(rig.prefs->setBool(u"intro.seen"_s, true));
        rig.onStartUi = [this](std::shared_ptr<AppDependencies> dependencies) {
            app = std::make_unique<OrviaOneLiteApp>(rig.appInputs(dependencies.get()));
        };
        AppStartUp &startUp = rig.run(std::move(steps));
        if (startUp.hasFailed() || !app)
            failure = u"start-up: "_s + startUp.errorText();
    }

    ~FreshStart() { app.reset(); }

    FreshStart(const FreshStart &) = delete;
    FreshStart &operator=(const FreshStart &) = delete;

    [[nodiscard]] AppDependencies &root() const { return *rig.startUp->dependencies(); }

    // The user picks the streamer's card: the search screen's switch to it.
    void pickStreamer()
    {
        const FakeStreamerState &fake = streamer.state();
        switching = root().deviceSelectDone().run(DeviceSwitchRequest{
            .ip = streamer.address().toString(),
            .deviceId = fake.deviceId,
            .name = fake.deviceName,
            .type = fake.deviceType,
            .useHttps = true,
            .apiVersion = 9,
            .orviaToken = fake.deviceToken,
        });
    }

    bool pump(const std::function<bool()> &condition, std::chrono::milliseconds limit)
    {
        return rig.clock.followRealTime(condition, limit);
    }

    FakeStreamer streamer;
    StartupRig rig;
    QString failure;
    std::unique_ptr<OrviaOneLiteApp> app;
    QCoro::Task<> switching;
};

} // namespace fresh_start_detail

using namespace fresh_start_detail;

// A first start: the user looks at the streamer list for a while before picking the card.
class FreshStartMenuTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // However long the user stays on the list, the streamer's home menu reaches the shell, so
    // the side navigation offers its music tab.
    void aLateFirstConnectStillGivesTheMusicTab_data()
    {
        QTest::addColumn<int>("waitMs");
        QTest::addRow("picked after 3 s") << 3'000;
        QTest::addRow("picked after 8 s") << 8'000;
        QTest::addRow("picked after 30 s") << 30'000;
    }
    void aLateFirstConnectStillGivesTheMusicTab()
    {
        QFETCH(int, waitMs);
        FreshStart start;
        QVERIFY2(start.failure.isEmpty(), qPrintable(start.failure));
        QVERIFY(!start.root().connectionBloc().connection().isConnected());
        start.rig.clock.advance(waitMs);
        QVERIFY(start.root().servicesBloc().enabledDeviceMenus().isEmpty());

        start.pickStreamer();
        const ServicesBloc &services = start.root().servicesBloc();
        QVERIFY2(
            start.pump([&] { return services.enabledDeviceMenus().contains(u"MUSIC"_s); }, 20s),
            qPrintable(u"menus: "_s + services.enabledDeviceMenus().join(u',')));
        QVERIFY(start.pump([&] { return start.switching.isReady(); }, 20s));
    }
};

ORVIA_TEST(FreshStartMenuTest)

} // namespace orvia::test

#include "fresh_start_menu_test.moc"
