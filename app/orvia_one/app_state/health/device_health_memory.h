#pragma once

#include "usecases/device_health_requester.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace orvia {

// What the health monitor's parts remember between polls and share: the handlers of its
// events, the poll, the recovery and the location gate each read and set these.
struct DeviceHealthMemory
{
    // A streamer that answered asleep this recently is shown asleep rather than failed.
    static constexpr std::chrono::milliseconds SleepOverlayWindow{45'000};

    // Bumped by a stop, a resume and a new network: whatever was asked before no longer
    // counts, and its answer is dropped.
    int epoch = 0;
    // Failed polls in a row; 2 or more: offline is confirmed.
    int failureCount = 0;
    // When the streamer last answered asleep.
    std::optional<QDateTime> sleepSeenAt = {};
    // The /24 of this computer on which nothing answered; an answer clears it.
    std::optional<QString> failedPrefix = {};
    // A location check is pending (after a resume or a network change).
    bool locationPending = false;
    // Until then the sleep screen is not pushed (the hold after a wake request).
    std::optional<QDateTime> ignoreSleepPushUntil = {};

    // An online answer records whether it was asleep; a failed one changes nothing.
    void noteHealth(const DeviceHealthAnswer &answer, const QDateTime &now)
    {
        if (!answer.online)
            return;
        if (answer.sleep)
            sleepSeenAt = now;
        else
            sleepSeenAt.reset();
    }

    // The streamer answered asleep less than 45 s before `now`.
    [[nodiscard]] bool preferSleepOverlay(const QDateTime &now) const
    {
        return sleepSeenAt && sleepSeenAt->msecsTo(now) < SleepOverlayWindow.count();
    }
};

} // namespace orvia
