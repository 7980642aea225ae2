#pragma once

#include "orvia_one/app_state/health/device_health_bloc.h"
#include "usecases/device_health_requester.h"

namespace orvia {

// What one poll knows when it decides the streamer's health.
struct DeviceHealthVerdictInput
{
    // The poll's last answer (after its retries, the other scheme and a reconnection).
    DeviceHealthAnswer answer = {};
    // The verdict shown before this poll, and whether this cycle had produced one.
    DeviceHealthStatus current = DeviceHealthStatus::Unknown;
    bool checked = false;
    // A wake a moment ago says to show the streamer online whatever it answers.
    bool sleepSuppressed = false;
    // The streamer saved for this network is being looked for.
    bool locating = false;
    // The streamer answered asleep a short while ago.
    bool preferSleepOverlay = false;
    // The poll was asked to give a failure at once.
    bool immediateFail = false;
    // The checks that failed in this poll, and the failures counted before it.
    int failedChecks = 0;
    int failureCount = 0;
    // The poll may wake a streamer in standby, the user lets it, and its address is known.
    bool wake = false;
    bool autoWake = false;
    bool canSendWake = false;
};

// The health decision of one poll and what it asks the monitor to do.
struct DeviceHealthVerdict
{
    // What becomes of the state's suppressSleepUntil.
    enum class Suppression { Keep, Clear, HoldAfterWake };

    DeviceHealthStatus status = DeviceHealthStatus::Unknown;
    // 2 or more: offline is confirmed.
    int failureCount = 0;
    Suppression suppression = Suppression::Keep;
    // Wake the streamer (without waiting for it).
    bool sendWake = false;

    friend bool operator==(const DeviceHealthVerdict &, const DeviceHealthVerdict &) = default;
};

// The health status a poll settles on. Pure: the caller applies the failure count, the sleep
// suppression and the wake request.
[[nodiscard]] DeviceHealthVerdict decideDeviceHealth(const DeviceHealthVerdictInput &input);

} // namespace orvia
