#pragma once

#include "core/event_controller.h"
#include "core/service_locator.h"
#include "data/discovery/mdns_discovery_gate.h"
#include "discovery/netns_lab.h"
#include "discovery/test_network_source.h"
#include "fake_clock.h"
#include "fakes/fake_streamer.h"
#include "lan_streamer.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_start_up.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/overlay/device_error_overlay_tracker.h"
#include "orvia_one/app_state/overlay/device_ui_noti_controller.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "private_network.h"
#include "process_http.h"
#include "services/http/orvia_http_dio.h"
#include "startup/startup_rig.h"
#include "temp_preferences.h"
#include "test_time_scale.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>

namespace orvia::test {

// A LAN of the test's own with one streamer on it: the namespace lab (this process holds
// <subnet>.1 and the streamer's <subnet>.20, the lab namespace <subnet>.2 runs avahi-daemon
// announcing the streamer over mDNS), the fake streamer relayed from <subnet>.20, and the
// network as the app's discovery is to see it: the lab's interface only, mDNS queries sent to
// the announcer. Made once per test class; unavailableReason() says why not.
class StreamerLab
{
public:
    static constexpr int StreamerOctet = 20;

    // `options`: how the streamer serves its control API; `deviceType`: the model it announces
    // (empty: the fake's own).
    explicit StreamerLab(FakeStreamer::Options options = {}, const QString &deviceType = {})
        : streamer(options)
    {
        if (!deviceType.isEmpty())
            streamer.state().deviceType = deviceType;
        m_reason = privateNetworkProblem();
        if (!m_reason.isEmpty())
            return;
        lab = std::make_unique<NetnsLab>(QList<int>{StreamerOctet});
        if (!lab->isUp()) {
            m_reason = lab->unavailableReason();
            return;
        }
        if (!streamer.start()) {
            m_reason = QStringLiteral("fake streamer: ") + streamer.errorString();
            return;
        }
        if (!lan.start(QHostAddress(lab->address(StreamerOctet)))) {
            m_reason = QStringLiteral("fake streamer relay: ") + lan.errorString();
            return;
        }
        QString error;
        if (!lab->publishService(
                lan.mdnsServiceName(), QStringLiteral("_http._tcp"), 9283, lan.mdnsTxt(), &error)) {
            m_reason = QStringLiteral("no mDNS announcer: ") + error;
            return;
        }
        network.addresses
            = {{lab->hostInterface(), lab->hostAddress(), NetworkInterfaceKind::Ethernet}};
        network.bind = QHostAddress(lab->hostAddress());
        network.mdns.destinations = {{QHostAddress(lab->namespaceAddress()), 5353}};
        network.mdns.bindAddress = QHostAddress(lab->hostAddress());
    }

    [[nodiscard]] const QString &unavailableReason() const { return m_reason; }
    [[nodiscard]] QString streamerIp() const { return lan.ip(); }

    std::unique_ptr<NetnsLab> lab;
    FakeStreamer streamer;
    LanStreamer lan{streamer};
    TestNetworkSource network;

private:
    QString m_reason;
};

// The app as it starts: the start-up over a composition root of the test's own (temporary
// preferences, its own locator, the lab's network, the fake streamer's CA as
// the streamer root, Wi-Fi connectivity) and the app object over it, without a window. The
// clock is a FakeClock that pump() moves along with real time, so that real sockets and the
// app's timers keep their usual pace, and that the end can run every wait out.
class AppRig final : private AppStartUpHost
{
public:
    // `network`: the network the app's discovery sees; null: the lab's, as the lab aims it.
    explicit AppRig(StreamerLab &lab, NetworkInterfaceSource *network = nullptr)
    {
        const QSslCertificate root = lab.streamer.caCertificate();
        AppStartUp::Steps steps{
            .loadSecurityContext = [root]() { return trustOf(root); },
            .assetsPath = {},
            .packageInfo =
                [] {
                    return PackageInfo{.version = QStringLiteral("3.0.12.1081"), .buildNumber = {}};
                },
            .computerName = [] { return QStringLiteral("lab-pc"); },
            // The client lives until the process ends: the lab's health checks may still have
            // requests in flight when a test ends.
            .bootstrap = BootstrapOptions{.preferences = &prefs.prefs(),
                .http = &processHttp(),
                .networkLog = &processNetworkLog(),
                .locator = &serviceLocator,
                .discovery = DeviceDiscoveryOptions{.network = network ? network : &lab.network,
                    .clock = &clock,
                    .mdnsGate = &mdnsGate},
                .connectivity = &connectivity},
            .networkLogFolder = logs.path(),
            .host = this,
        };
        // The intro was seen: the app opens on the search.
        QCoro::waitFor(prefs->setBool(QStringLiteral("intro.seen"), true));
        startUp = std::make_unique<AppStartUp>(std::move(steps));
        QCoro::waitFor(startUp->run());
        clock.settle();
    }

    ~AppRig() override
    {
        app.reset();
        // The health monitor's and the discovery's waits end only with the clock: stop the
        // monitor, then let every wait run out.
        if (startUp && startUp->dependencies()) {
            startUp->dependencies()->deviceHealthBloc().close();
            clock.advance(120'000);
            // A search that had its answer leaves its mDNS browse to stop at its next poll:
            // the gate frees once every browse queued before it has ended.
            const MdnsDiscoveryGate::Action idle = [] { return nothingToDo(); };
            static_cast<void>(pumpTask(mdnsGate.runExclusive(idle), std::chrono::seconds(10)));
            clock.advance(120'000);
        }
        startUp.reset();
        serviceLocator.reset();
        // The app's HTTP client outlives the rig: end what its state holders left in flight
        // now, while the preferences they read are still there, not in the next test.
        static_cast<void>(pumpTask(processHttp().resetNetworkClients(), std::chrono::seconds(5)));
        pump([] { return false; }, std::chrono::milliseconds(200));
    }

    AppRig(const AppRig &) = delete;
    AppRig &operator=(const AppRig &) = delete;

    [[nodiscard]] bool isStarted() const { return startUp && !startUp->hasFailed() && app; }
    [[nodiscard]] AppDependencies &root() const { return *startUp->dependencies(); }

    // Runs events and moves the clock with real time until `condition` holds or `limit`,
    // stretched by testTimeScale(), has passed in real time. A pause that lets nothing come
    // stretches too: on a slow machine the app needs longer to do what it would not do.
    bool pump(const std::function<bool()> &condition, std::chrono::milliseconds limit)
    {
        return clock.followRealTime(condition, limit);
    }

    // Awaits `task` while pumping; false when it did not finish within `limit`.
    bool pumpTask(QCoro::Task<> task, std::chrono::milliseconds limit)
    {
        auto done = std::make_shared<bool>(false);
        auto watcher = [](QCoro::Task<> inner, std::shared_ptr<bool> flag) -> QCoro::Task<> {
            try {
                co_await std::move(inner);
            } catch (...) {
                // The screen reports failures itself; the test reads what it shows.
            }
            *flag = true;
        };
        QCoro::Task<> watched = watcher(std::move(task), done);
        return pump([&done] { return *done; }, limit);
    }

    FakeClock clock;
    ScriptedConnectivity connectivity;
    // The root's mDNS gate, which the end waits on; it outlives the browses.
    MdnsDiscoveryGate mdnsGate;
    TempPreferences prefs;
    ServiceLocator serviceLocator;
    QTemporaryDir logs;
    std::unique_ptr<AppStartUp> startUp;
    std::unique_ptr<OrviaOneLiteApp> app;

private:
    // The app's entry for the start-up: the UI is the app object alone, without a window.
    void applyLocale(AppLocale) override { }
    void startUi(std::shared_ptr<AppDependencies> dependencies) override
    {
        app = std::make_unique<OrviaOneLiteApp>(OrviaOneLiteApp::Inputs{
            .dependencies = dependencies.get(),
            .events = &serviceLocator.get<EventController>(),
            .suppression = &serviceLocator.get<OverlaySuppressionRegistry>(),
            .errorOverlayTracker = &serviceLocator.get<DeviceErrorOverlayTracker>(),
            .deviceUiNoti = &serviceLocator.get<DeviceUiNotiController>(),
            .connectivity = nullptr,
            .window = nullptr,
            .clock = nullptr,
        });
    }
    void exit(int code) override { QCoreApplication::exit(code); }
    void evictImageCache() override { }
    void reportError(const QString &) override { }

    static QCoro::Task<> nothingToDo() { co_return; }

    static QCoro::Task<DeviceSecurityContext> trustOf(QSslCertificate root)
    {
        co_return DeviceSecurityContext({root}, {root});
    }
};

} // namespace orvia::test
