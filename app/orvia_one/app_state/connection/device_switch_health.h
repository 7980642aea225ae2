/*
 * Separates the switch code from the concrete health monitor: the switch talks to an abstract
 * interface, and a thin adapter passes each call on to the bloc. The adapter keeps no state
 * besides its pointer, so what it answers is the bloc's own current state. Some calls become
 * events added to the bloc, others are direct method calls.
 */
#pragma once

#include "core/device_connection.h"
#include "orvia_one/app_state/health/device_health_bloc.h"

#include <QString>

#include <optional>

namespace orvia {

// What a device switch asks of the health monitor: its state, the events it adds and the
// place-switch helpers. DeviceHealthBlocSwitchHealth is the app's; tests script their own.
class DeviceSwitchHealth
{
public:
    virtual ~DeviceSwitchHealth();

    [[nodiscard]] virtual DeviceHealthState state() const = 0;
    [[nodiscard]] virtual bool preferSleepOverlay() const = 0;
    [[nodiscard]] virtual bool isLocationReconnecting() const = 0;

    // The event carries the completer that DeviceSwitchSteps::awaitHealthProbe waits on. An
    // implementation that leaves it uncompleted makes that probe run into its limit and answer
    // false.
    virtual void add(DeviceHealthStartEvent event) = 0;
    virtual void stop() = 0;
    virtual void markFailed() = 0;
    virtual void ensureSleep() = 0;

    virtual void kickoffSavedLanBonjour() = 0;
    virtual void clearSleepStickyForPlaceSwitch() = 0;
    [[nodiscard]] virtual std::optional<DeviceConnection> findMacCheckCandidate(
        const QString &address) const = 0;
    // The consume and mark calls are non-const and answer a bool, so a call may change what the
    // next one answers: call once and keep the result.
    virtual bool consumeHomeUiPrepared() = 0;
    virtual bool markHomeUiPrepared() = 0;
    virtual bool consumePlaceToastShown() = 0;
    virtual void notePlaceToastShown() = 0;
};

// Over the app's DeviceHealthBloc, which must outlive it.
class DeviceHealthBlocSwitchHealth final : public DeviceSwitchHealth
{
public:
    // Taking a reference rules out a null bloc, which is why the forwarding methods below don't
    // test the pointer.
    explicit DeviceHealthBlocSwitchHealth(DeviceHealthBloc &bloc) : m_bloc(&bloc) { }

    [[nodiscard]] DeviceHealthState state() const override { return m_bloc->state(); }
    [[nodiscard]] bool preferSleepOverlay() const override { return m_bloc->preferSleepOverlay(); }
    [[nodiscard]] bool isLocationReconnecting() const override
    {
        return m_bloc->isLocationReconnecting();
    }

    void add(DeviceHealthStartEvent event) override { m_bloc->add(std::move(event)); }
    // This and the next two calls just add an event. When its effect shows in state() is up to the
    // bloc's event handling, so don't rely on it right after the call.
    void stop() override { m_bloc->add(DeviceHealthStopEvent{}); }
    void markFailed() override { m_bloc->add(DeviceHealthMarkFailedEvent{}); }
    void ensureSleep() override { m_bloc->add(DeviceHealthEnsureSleepEvent{}); }

    void kickoffSavedLanBonjour() override { m_bloc->kickoffSavedLanBonjour(); }
    void clearSleepStickyForPlaceSwitch() override { m_bloc->clearSleepStickyForPlaceSwitch(); }
    [[nodiscard]] std::optional<DeviceConnection> findMacCheckCandidate(
        const QString &address) const override
    {
        return m_bloc->findMacCheckCandidate(address);
    }
    bool consumeHomeUiPrepared() override { return m_bloc->consumeHomeUiPrepared(); }
    bool markHomeUiPrepared() override { return m_bloc->markHomeUiPrepared(); }
    bool consumePlaceToastShown() override { return m_bloc->consumePlaceToastShown(); }
    void notePlaceToastShown() override { m_bloc->notePlaceToastShown(); }

private:
    // Not owned.
    DeviceHealthBloc *m_bloc;
};

} // namespace orvia
