#pragma once

#include "core/completer.h"
#include "core/device_location_history_store.h"
#include "core/event_controller.h"
#include "core/intro_store.h"
#include "fake_clock.h"
#include "health/scripted_health_inputs.h"
#include "log_rules.h"
#include "orvia_one/app_state/health/device_connectivity_source.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/overlay/device_error_overlay_tracker.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/device_search/bloc/device_checking_splash.h"
#include "orvia_one/features/device_search/bloc/device_error_gate.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "scripted_health_requester.h"
#include "temp_preferences.h"

#include <QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>

namespace orvia::test::device_check {

using namespace Qt::Literals::StringLiterals;

// A health monitor over the scripted requester, a router standing on the first route, the
// overlay registry, tracker and bus, and the start-up splash and error gate made on demand.
// Everything runs on the fake clock.
struct DeviceCheckRig
{
    static inline const QString StreamerIp = u"192.168.7.30"_s;
    static inline const QString PhoneIp = u"192.168.7.20"_s;

    explicit DeviceCheckRig(QString firstRoute = u"/home"_s)
    {
        requester = std::make_shared<ScriptedRequester>(clock);
        router = createAppRouter(firstRoute, {}, clock);
        QObject::connect(router.get(), &UrlRouter::changed, router.get(), [this] {
            if (visited.isEmpty() || visited.last() != router->location())
                visited.append(router->location());
        });
        visited.append(router->location());
        previousHandler = qInstallMessageHandler(&DeviceCheckRig::collect);
        current() = this;
    }

    ~DeviceCheckRig()
    {
        gate.reset();
        splash.reset();
        requester->held.safeComplete();
        switchLetGo.safeComplete();
        // Frame waits still pending end, so no coroutine outlives the clock.
        clock.advance(100);
        health.reset();
        clock.settle();
        qInstallMessageHandler(previousHandler);
        current() = nullptr;
    }

    static DeviceConnection streamer()
    {
        return DeviceConnection{.ip = StreamerIp,
            .orviaToken = u"tok-1"_s,
            .name = u"Living Room"_s,
            .deviceId = u"AABBCC001122"_s,
            .useHttps = true,
            .apiVersion = 9};
    }

    // The monitor as the app starts it: its first cycle begins at once.
    DeviceHealthBloc &makeHealth()
    {
        link.current = [this] { return connection; };
        link.switchTo = [this](DeviceConnection target) {
            return switchHeldUntilLetGo(this, std::move(target));
        };
        discovery.localAddressOf = [this](std::optional<QString>) { return address(phoneIp); };
        discovery.fetchAt = [this](QString at) { return identityAt(this, std::move(at)); };
        health
            = std::make_unique<DeviceHealthBloc>(DeviceHealthBloc::Inputs{.discovery = &discovery,
                .connection = &link,
                .events = &events,
                .locationHistory = locationHistory,
                .autoDeviceWake = [] { return false; },
                .isDeviceSwitchHeld = [] { return false; },
                .requester = requester,
                .connectivity = &connectivity,
                .clock = clock});
        return *health;
    }

    // A monitor whose first cycle found the streamer online and that then polls no more, so
    // that only the states a test shows count (no location check pending, nothing running).
    DeviceHealthBloc &makeQuietHealth()
    {
        requester->answer = Answer::Online;
        makeHealth();
        settleChecks();
        health->add(DeviceHealthStopEvent{});
        settleChecks();
        return *health;
    }

    // The gate over a quiet monitor, with no state of the monitor's own shown: only what the
    // test shows counts.
    DeviceErrorGate &makeQuietGate()
    {
        makeQuietHealth();
        shown = DeviceHealthState{.connectIp = PhoneIp};
        return makeGate();
    }

    // The paths of the pages that make up the current location, bottom to top: the root stack
    // and, where the shell stands, the shown branch's stack.
    [[nodiscard]] QStringList stackPaths() const
    {
        QStringList out;
        for (const RoutePage &page : router->rootNavigator()->pages()) {
            if (page.kind == PageKind::Shell) {
                for (const RoutePage &inner :
                    router->branchNavigator(router->currentBranch())->pages())
                    out.append(inner.state.path);
            } else {
                out.append(page.state.path);
            }
        }
        return out;
    }

    DeviceCheckingSplash &makeSplash()
    {
        if (!health)
            makeHealth();
        splash = std::make_unique<DeviceCheckingSplash>(
            DeviceCheckingSplash::Inputs{.router = router.get(),
                .health = health.get(),
                .connection = [this] { return connection; },
                .introStore = &intro,
                .isDeviceSwitchInProgress = [this] { return switching; },
                .nextFrame = [this] { return clock.delay(std::chrono::milliseconds(16)); },
                .healthState = [this] { return stateNow(); },
                .clock = &clock,
                .initialRouteDone = initialRouteDone});
        return *splash;
    }

    DeviceErrorGate &makeGate()
    {
        if (!health)
            makeHealth();
        gate = std::make_unique<DeviceErrorGate>(DeviceErrorGate::Inputs{.router = router.get(),
            .health = health.get(),
            .registry = &registry,
            .tracker = &tracker,
            .events = &events,
            .isDeviceSwitchInProgress = [this] { return switching; },
            .nextFrame = [this] { return clock.delay(std::chrono::milliseconds(16)); },
            .isShown = [this] { return windowShown; },
            .healthState = [this] { return stateNow(); },
            .clock = &clock});
        return *gate;
    }

    // The monitor's state as the holders read it: the real one, or the one a test shows in
    // its place (Wi-Fi off, which this computer's monitor never reports, or a state the
    // monitor passes through).
    [[nodiscard]] DeviceHealthState stateNow() const
    {
        return shown ? *shown : (health ? health->state() : DeviceHealthState{});
    }

    // Shows `state` as the monitor's, and tells its listeners.
    void show(const DeviceHealthState &state)
    {
        shown = state;
        Q_EMIT health->stateChanged();
    }

    void settleChecks(int rounds = 5)
    {
        for (int i = 0; i < rounds; ++i)
            clock.settle();
    }

    [[nodiscard]] int count(const QString &location) const { return int(visited.count(location)); }

    [[nodiscard]] QStringList traces(const QString &prefix = u"[splash]"_s) const
    {
        QStringList out;
        for (const QString &line : lines) {
            if (line.startsWith(prefix))
                out.append(line);
        }
        return out;
    }

    static QCoro::Task<std::optional<QString>> address(QString ip) { co_return ip; }

    // The location switch: waits until the test lets it go, then the app is on `target`.
    static QCoro::Task<> switchHeldUntilLetGo(DeviceCheckRig *rig, DeviceConnection target)
    {
        rig->switches.append(target);
        const Completer<> letGo = rig->switchLetGo;
        co_await letGo.future();
        rig->connection = target;
    }

    // The name probe: whichever device id `identities` gives the address.
    static QCoro::Task<std::optional<DiscoveredDevice>> identityAt(DeviceCheckRig *rig, QString at)
    {
        if (!rig->identities.contains(at))
            co_return std::nullopt;
        co_return DiscoveredDevice{
            .ip = at, .deviceID = rig->identities.value(at), .apiVersion = 9};
    }

    static DeviceCheckRig *&current()
    {
        static DeviceCheckRig *rig = nullptr;
        return rig;
    }

    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (DeviceCheckRig *rig = current())
            rig->lines.append(text);
        if (type != QtDebugMsg && current() && current()->previousHandler)
            current()->previousHandler(type, context, text);
    }

    // The connection's traces are debug lines, written only when asked for.
    LogRules traceLines{u"orvia.connection.debug=true"_s};
    TempPreferences prefs;
    IntroStore intro{*prefs};
    FakeClock clock;
    DeviceConnectivitySource connectivity;
    EventController events;
    OverlaySuppressionRegistry registry{clock};
    DeviceErrorOverlayTracker tracker;
    DeviceConnection connection = streamer();
    QString phoneIp = PhoneIp;
    bool switching = false;
    bool windowShown = true;
    std::optional<DeviceHealthState> shown;
    std::shared_ptr<ScriptedRequester> requester;
    // The streamer saved per network; made (and pointed to) before the monitor, else none.
    std::optional<DeviceLocationHistoryStore> history;
    DeviceLocationHistoryStore *locationHistory = nullptr;
    // Device ids the name probe finds, by address.
    QHash<QString, QString> identities;
    QList<DeviceConnection> switches;
    Completer<> switchLetGo;
    ScriptedHealthDiscovery discovery;
    ScriptedHealthConnection link;
    std::unique_ptr<DeviceHealthBloc> health;
    std::unique_ptr<PlayerAwareGoRouter> router;
    // Every location the router stood on, in order, without repeats in a row.
    QStringList visited;
    QStringList lines;
    QtMessageHandler previousHandler = nullptr;
    // The first-route signal the splash completes.
    Completer<> initialRouteDone;
    std::unique_ptr<DeviceCheckingSplash> splash;
    std::unique_ptr<DeviceErrorGate> gate;
};

} // namespace orvia::test::device_check
