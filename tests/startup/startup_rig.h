#pragma once

#include "captured_log.h"
#include "core/device_connection_store.h"
#include "core/service_locator.h"
#include "discovery/test_network_source.h"
#include "fake_clock.h"
#include "fakes/fake_streamer.h"
#include "orvia_one/app/app_start_up.h"
#include "orvia_one/app/connectivity.h"
#include "orvia_one/app/orvia_one_lite_app.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/overlay/device_error_overlay_tracker.h"
#include "orvia_one/app_state/overlay/device_ui_noti_controller.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "process_http.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "temp_preferences.h"
#include "test_time_scale.h"

#include <QCoroTask>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia::test {

// Connectivity the test reports by hand.
class ScriptedConnectivity final : public ConnectivitySource
{
public:
    ConnectivityResults current() const override { return now; }
    void report(const ConnectivityResults &results)
    {
        now = results;
        Q_EMIT changed(results);
    }

    ConnectivityResults now{ConnectivityResult::Wifi};
};

inline QCoro::Task<DeviceSecurityContext> startupTestTrust()
{
    co_return DeviceSecurityContext();
}

// A trust of `root` alone, the fake streamer's CA.
inline QCoro::Task<DeviceSecurityContext> startupTestTrustOf(QSslCertificate root)
{
    co_return DeviceSecurityContext({root}, {root});
}

// A start-up of the test's own: temporary preferences, its own locator and HTTP client, a
// network-log folder of its own, the default trust without reading any file, a fake clock, a
// network without interfaces or mDNS destinations (nothing leaves the machine) and scripted
// connectivity.
// It records the UI start, the exit code and the log lines.
// Whether the start-up account sync has asked `streamer` for everything it reads at connect:
// every service's login, then the copy of each session it keeps (a second read of all but
// Tidal's, and the only one of Amazon Music's). Tests that count a later read of a session wait
// for this first.
inline bool startUpSessionReadsDone(const FakeStreamer &streamer)
{
    if (streamer.requestsTo(QStringLiteral("/amazon_music_get_session_info")).isEmpty()
        || streamer.requestsTo(QStringLiteral("/tidalPlay_get_session_info")).isEmpty())
        return false;
    for (const char *service : {"qobuz", "bugs", "apple_music", "kugou"}) {
        const QString path = QStringLiteral("/%1_get_session_info").arg(QLatin1String(service));
        if (streamer.requestsTo(path).size() < 2)
            return false;
    }
    return true;
}

// As the app's entry for the start-up, the rig notes the root the UI was started over (or
// runs the test's own start of the UI) and keeps the exit code.
class StartupRig final : public AppStartUpHost
{
public:
    StartupRig()
    {
        network.mdns.destinations.clear();
        network.bind = QHostAddress(QHostAddress::LocalHost);
    }

    ~StartupRig() override { stop(); }

    void applyLocale(AppLocale) override { }
    void startUi(std::shared_ptr<AppDependencies> dependencies) override
    {
        if (onStartUi)
            onStartUi(std::move(dependencies));
        else
            uiStartedWith = dependencies.get();
    }
    void exit(int code) override { exitCode = code; }
    void evictImageCache() override { }
    void reportError(const QString &error) override { reportedErrors.append(error); }

    // The end of the app's run: what the start-up made goes, the preferences stay.
    void stop()
    {
        // The health monitor's waits end only with the clock: stop it, then let them run out.
        if (startUp && startUp->dependencies()) {
            startUp->dependencies()->deviceHealthBloc().close();
            clock.advance(120'000);
        }
        // Requests still in flight end now, while the clock their retries wait on exists: a
        // later reply must not reach an interceptor of a rig that is gone.
        if (const auto client = http.client())
            client->close();
        clock.settle();
        startUp.reset();
        serviceLocator.reset();
    }

    StartupRig(const StartupRig &) = delete;
    StartupRig &operator=(const StartupRig &) = delete;

    AppStartUp::Steps steps()
    {
        return AppStartUp::Steps{
            .loadSecurityContext = &startupTestTrust,
            .assetsPath = {},
            .packageInfo =
                [] {
                    return PackageInfo{.version = QStringLiteral("3.0.12.1081"),
                        .buildNumber = QStringLiteral("57")};
                },
            .computerName = [] { return QStringLiteral("  studio-pc  "); },
            .bootstrap = BootstrapOptions{.preferences = &prefs.prefs(),
                .http = &http,
                .networkLog = &networkLog,
                .locator = &serviceLocator,
                .discovery = DeviceDiscoveryOptions{.network = &network, .clock = &clock},
                .connectivity = &connectivity},
            .networkLogFolder = logs.path(),
            .messenger = nullptr,
            .host = this,
        };
    }

    // The steps of a start that finds `streamer` (started) saved as the streamer the app is
    // connected to, and the intro seen; the streamer's CA is trusted.
    AppStartUp::Steps connectedSteps(const FakeStreamer &streamer)
    {
        AppStartUp::Steps connected = steps();
        connected.loadSecurityContext
            = [root = streamer.caCertificate()] { return startupTestTrustOf(root); };
        QCoro::waitFor(prefs->setBool(QStringLiteral("intro.seen"), true));
        const FakeStreamerState &fake = streamer.state();
        QCoro::waitFor(DeviceConnectionStore(prefs.prefs())
                           .save(DeviceConnection{.ip = streamer.address().toString(),
                               .orviaToken = fake.deviceToken,
                               .name = fake.deviceName,
                               .deviceId = fake.deviceId,
                               .useHttps = true,
                               .apiVersion = 9}));
        return connected;
    }

    // The app object's inputs over this start-up's app-wide objects, as the runner gives them,
    // without a window and on the fake clock.
    OrviaOneLiteApp::Inputs appInputs(AppDependencies *dependencies)
    {
        return OrviaOneLiteApp::Inputs{
            .dependencies = dependencies,
            .events = &serviceLocator.get<EventController>(),
            .suppression = &serviceLocator.get<OverlaySuppressionRegistry>(),
            .errorOverlayTracker = &serviceLocator.get<DeviceErrorOverlayTracker>(),
            .deviceUiNoti = &serviceLocator.get<DeviceUiNotiController>(),
            .connectivity = &connectivity,
            .window = nullptr,
            .clock = &clock,
        };
    }

    // Runs a start-up with `steps` to its end.
    AppStartUp &run(AppStartUp::Steps withSteps)
    {
        startUp = std::make_unique<AppStartUp>(std::move(withSteps));
        QCoro::waitFor(startUp->run());
        clock.settle();
        return *startUp;
    }
    AppStartUp &run() { return run(steps()); }

    // Waits in real time (for the sockets) until `done`, running the clock's due timers on the
    // way and once more at the end.
    bool settleUntil(const std::function<bool()> &done,
        std::chrono::milliseconds limit = scaledBudget(std::chrono::seconds(10)))
    {
        const bool reached = waitUntil(
            [&] {
                clock.settle();
                return done();
            },
            limit);
        clock.settle();
        return reached;
    }

    FakeClock clock;
    TestNetworkSource network;
    ScriptedConnectivity connectivity;
    TempPreferences prefs;
    ServiceLocator serviceLocator;
    NetworkLog networkLog;
    OrviaHttpDio http{testHttpOptions()};
    QTemporaryDir logs;
    std::unique_ptr<AppStartUp> startUp;
    // The test's start of the UI; none: the rig notes the root in uiStartedWith.
    std::function<void(std::shared_ptr<AppDependencies>)> onStartUi;
    AppDependencies *uiStartedWith = nullptr;
    std::optional<int> exitCode;
    // The errors the start-up caught, as the app's entry saw them.
    QStringList reportedErrors;
    // Last, so that it hears what the rig's start-up writes and stops before the rig's parts go.
    CapturedLog log;
};

} // namespace orvia::test
