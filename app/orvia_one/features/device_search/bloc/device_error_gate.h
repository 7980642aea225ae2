#pragma once

#include "core/clock.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/health/device_health_bloc.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>

namespace orvia {

class DeviceErrorOverlayTracker;
class OverlaySuppressionRegistry;
class PlayerAwareGoRouter;

// Brings later device errors to the user: whenever the health monitor reports Wi-Fi off,
// standby or a connection failure, it pushes "/device_error" once per error, unless that page
// (or a page that must not be covered by it) is already showing. It draws nothing, so it has
// no QML: a plain object that the app object owns for the whole run. It counts as on screen
// while it lives and the window is shown.
//
// How the app makes it (app object), once, after the router and the health monitor exist:
//
//     auto *gate = new DeviceErrorGate({
//         .router = router,                       // PlayerAwareGoRouter *
//         .health = health,                       // DeviceHealthBloc *
//         .registry = registry,                   // OverlaySuppressionRegistry *
//         .tracker = tracker,                     // DeviceErrorOverlayTracker *
//         .events = events,                       // EventController *
//         .nextFrame = [window, clock] { return awaitWindowFrame(window, clock); },
//         .isShown = [window] { return window && window->isVisible(); },
//     }, appObject);
//
// Everything left empty has a default (see Inputs); router, health and clock are required, and the
// registry, tracker and event bus must outlive the gate when given.
class DeviceErrorGate : public QObject
{
    Q_OBJECT

public:
    using FrameWait = std::function<QCoro::Task<>()>;

    struct Inputs
    {
        // Where "/device_error" is pushed. Required.
        PlayerAwareGoRouter *router = nullptr;
        // Whose states are followed. Required.
        DeviceHealthBloc *health = nullptr;
        // Whose keys block the push; null: no key ever blocks.
        OverlaySuppressionRegistry *registry = nullptr;
        // Told each time the page is opened (or found open); may be null.
        DeviceErrorOverlayTracker *tracker = nullptr;
        // DeviceSwitchStartedEvent, DeviceChangedEvent and AppResumedEvent; null: none heard.
        EventController *events = nullptr;
        // Whether a device switch is running; empty: DeviceSwitchQuietGate::isRaised.
        std::function<bool()> isDeviceSwitchInProgress = {};
        // Completes once the next frame is on screen; empty: the next turn of the clock.
        FrameWait nextFrame = {};
        // Whether the window is shown; empty: always.
        std::function<bool()> isShown = {};
        // How the monitor's current state is read; empty: health->state(). This computer's
        // connectivity never reports Wi-Fi off, so only a test passes one, to show that state.
        std::function<DeviceHealthState()> healthState = {};
        // Paces the default frame wait. Required.
        Clock *clock = nullptr;
    };

    explicit DeviceErrorGate(Inputs inputs, QObject *parent = nullptr);
    ~DeviceErrorGate() override;

    // The page was pushed, or found showing, for the current error.
    [[nodiscard]] bool isShownForError() const { return m_shownForError; }

private:
    Q_DISABLE_COPY_MOVE(DeviceErrorGate)

    void onHealthState(const DeviceHealthState &next);
    void reconcile();
    void onDeviceChanged();
    void onAppResumed();
    QCoro::Task<> applyAgainAfterFrameIfWifi();
    QCoro::Task<> scheduleApplyAfterQuiet();
    void apply(const DeviceHealthState &state);
    [[nodiscard]] bool blocksError(DeviceErrorKind kind) const;
    [[nodiscard]] bool deviceErrorCovered() const;

    [[nodiscard]] QCoro::Task<> nextFrame() const;
    [[nodiscard]] DeviceHealthState currentState() const;
    [[nodiscard]] bool isOnScreen() const;
    [[nodiscard]] bool isDeviceSwitchInProgress() const;

    Inputs m_in;
    Clock *m_clock;
    bool m_shownForError = false;
    // The last state heard: only changes of the five fields that decide the page count.
    DeviceHealthState m_lastHeard;
    EventSubscription m_switchStarted;
    EventSubscription m_deviceChanged;
    EventSubscription m_appResumed;
};

} // namespace orvia
