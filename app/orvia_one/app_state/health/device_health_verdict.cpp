#include "orvia_one/app_state/health/device_health_verdict.h"

#include <algorithm>

namespace orvia {

using Status = DeviceHealthStatus;

namespace {
namespace ORVIA_UNIT {

using Suppression = DeviceHealthVerdict::Suppression;

// Two failures in a row confirm that the streamer is gone.
constexpr int ConfirmedFailures = 2;

DeviceHealthVerdict afterFailure(const DeviceHealthVerdictInput &in)
{
    if (in.immediateFail && in.preferSleepOverlay)
        return {.status = Status::Sleep, .failureCount = in.failureCount};
    if (in.immediateFail || in.current == Status::Offline)
        return {.status = Status::Offline, .failureCount = ConfirmedFailures};
    const int failures = in.failureCount + std::max(in.failedChecks, 1);
    return {.status = failures < ConfirmedFailures ? Status::Degraded : Status::Offline,
        .failureCount = failures};
}

DeviceHealthVerdict afterSleepAnswer(const DeviceHealthVerdictInput &in)
{
    if (in.wake && in.autoWake && in.canSendWake) {
        // The streamer takes a while to wake; the next polls show whether it did.
        return {.status = Status::Online,
            .failureCount = 0,
            .suppression = Suppression::HoldAfterWake,
            .sendWake = true};
    }
    return {.status = Status::Sleep, .failureCount = 0, .suppression = Suppression::Clear};
}

} // namespace ORVIA_UNIT
} // namespace

DeviceHealthVerdict decideDeviceHealth(const DeviceHealthVerdictInput &in)
{
    const bool online = in.answer.online;
    if (in.sleepSuppressed && (in.answer.sleep || !online))
        return {.status = Status::Online, .failureCount = 0};
    if (!online && in.locating && !in.preferSleepOverlay) {
        // While the saved streamer is looked for, a failure is not yet confirmed, but one
        // already confirmed stays so.
        if (in.current == Status::Offline && in.checked)
            return {.status = Status::Offline, .failureCount = in.failureCount};
        return {.status = Status::Degraded, .failureCount = 0};
    }
    if (!online && in.locating)
        return {.status = Status::Sleep, .failureCount = 0};
    if (!online)
        return ORVIA_UNIT::afterFailure(in);
    if (in.answer.sleep)
        return ORVIA_UNIT::afterSleepAnswer(in);
    return {
        .status = Status::Online, .failureCount = 0, .suppression = ORVIA_UNIT::Suppression::Clear};
}

} // namespace orvia
