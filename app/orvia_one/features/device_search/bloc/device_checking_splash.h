#pragma once

#include "core/clock.h"
#include "core/completer.h"
#include "core/device_connection.h"
#include "orvia_one/app_state/health/device_health_bloc.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <chrono>
#include <functional>

namespace orvia {

class IntroStore;
class PlayerAwareGoRouter;

// The start-up device check: the top-most layer of the window covers everything with a black
// splash until the health monitor has settled its first check of the saved streamer (looked
// at again every 250 ms, for at most 6 s), then corrects the first route ("/home", "/search",
// or "/home" / "/search" with "/device_error" on top), completes the process-wide
// initial-route-done signal and draws nothing for the rest of the run. Finished is final.
//
// The picture is DeviceCheckingSplash.qml; it only reads `finished`.
//
// How the app makes it (composition root / app object), once, before QML loads, after the
// router and the health monitor exist:
//
//     auto *splash = new DeviceCheckingSplash({
//         .router = router,                       // PlayerAwareGoRouter *
//         .health = health,                       // DeviceHealthBloc *
//         .connection = [connection] { return currentConnectionOf(connection); },
//         .introStore = &introStore,              // an IntroStore that outlives it
//         .nextFrame = [window, clock] { return awaitWindowFrame(window, clock); },
//         .clock = clock,                         // Clock *
//     }, appObject);
//     // QML: DeviceCheckingSplash { anchors.fill: parent; splash: <the object above> }
//
// Everything left empty has a default (see Inputs); router, health, introStore and clock are
// required. The
// holder counts as on screen for as long as it lives: a window not yet shown (or minimised)
// must not stop the check, or the first route would never be chosen.
class DeviceCheckingSplash : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DeviceCheckingSplashState)
    QML_UNCREATABLE("Made once by the app object")

    // The splash has routed and hidden itself; never goes back to false.
    Q_PROPERTY(bool finished READ isFinished NOTIFY finishedChanged)

public:
    using FrameWait = std::function<QCoro::Task<>()>;

    struct Inputs
    {
        // Whose first route is corrected. Required.
        PlayerAwareGoRouter *router = nullptr;
        // Whose first settled check is waited for. Required.
        DeviceHealthBloc *health = nullptr;
        // The health monitor's current connection (ConnectionBloc's loaded one); empty: none.
        std::function<DeviceConnection()> connection = {};
        // Whether the intro was seen. Required.
        const IntroStore *introStore = nullptr;
        // Whether a device switch is running; empty: DeviceSwitchQuietGate::isRaised.
        std::function<bool()> isDeviceSwitchInProgress = {};
        // Completes once the next frame is on screen; empty: the next turn of the clock.
        FrameWait nextFrame = {};
        // How the monitor's current state is read; empty: health->state(). This computer's
        // connectivity never reports Wi-Fi off, so only a test passes one, to show that state.
        std::function<DeviceHealthState()> healthState = {};
        // Required.
        Clock *clock = nullptr;
        // Completed once the splash chose the first route; a completion already there stays.
        // The root shares it with the shared-link intake, which waits on it with a limit of
        // its own. Default: one only the splash holds.
        Completer<> initialRouteDone = {};
    };

    static constexpr auto TickInterval = std::chrono::milliseconds(250);
    static constexpr auto Ceiling = std::chrono::milliseconds(6000);

    explicit DeviceCheckingSplash(Inputs inputs, QObject *parent = nullptr);
    ~DeviceCheckingSplash() override;

    [[nodiscard]] bool isFinished() const { return m_finished; }

Q_SIGNALS:
    void finishedChanged();

private:
    Q_DISABLE_COPY_MOVE(DeviceCheckingSplash)

    QCoro::Task<> tickAfterFirstFrame();
    void onHealthState(const DeviceHealthState &next);
    void tick();
    [[nodiscard]] bool shouldDeferFinish() const;
    void tryKickResume();
    void finish(const DeviceHealthState &state, bool forced = false);
    void routeAfterCheck(const DeviceHealthState &state);

    [[nodiscard]] DeviceHealthState currentState() const;
    [[nodiscard]] DeviceConnection currentConnection() const;
    [[nodiscard]] bool isDeviceSwitchInProgress() const;
    [[nodiscard]] std::chrono::milliseconds elapsed() const;

    Inputs m_in;
    Clock *m_clock;
    bool m_finished = false;
    bool m_resumeKicked = false;
    std::chrono::milliseconds m_startedAt{0};
    TimerHandle m_tickTimer;
    // The last state heard from the monitor, to tell when a check has just settled.
    DeviceHealthState m_lastHeard;
};

// Wi-Fi off in `state`: wifiOff, or error kind wifi.
[[nodiscard]] bool deviceCheckingWifiOff(const DeviceHealthState &state);

} // namespace orvia
