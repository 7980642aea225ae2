/*
 * Treats the health state as a value: a change yields a patched copy, and what the app shows is
 * derived from the status and the wifi flag instead of being stored. The name functions turn both
 * enums into fixed lower-case texts.
 */
#include "orvia_one/app_state/health/device_health_bloc.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DeviceHealthState DeviceHealthState::copyWith(const Patch &patch) const
{
    DeviceHealthState next = *this;
    if (patch.status)
        next.status = *patch.status;
    if (patch.wifiOff)
        next.wifiOff = *patch.wifiOff;
    if (patch.connectIp)
        next.connectIp = *patch.connectIp;
    if (patch.checked)
        next.checked = *patch.checked;
    if (patch.gateChecked)
        next.gateChecked = *patch.gateChecked;
    if (patch.locationChecking)
        next.locationChecking = *patch.locationChecking;
    if (patch.suppressSleepUntil)
        next.suppressSleepUntil = *patch.suppressSleepUntil;
    // Runs after the set above, so a patch carrying both a time and the clear flag ends with no
    // time. The flag is needed because an absent field in a patch means keep.
    if (patch.clearSuppressSleepUntil)
        next.suppressSleepUntil.reset();
    return next;
}

// Wifi off outranks the status: Offline with wifiOff set gives Wifi, not ConnectFail. Degraded
// gives None, since a first failure is not yet confirmed.
DeviceErrorKind DeviceHealthState::errorKind() const
{
    if (wifiOff)
        return DeviceErrorKind::Wifi;
    switch (status) {
    case DeviceHealthStatus::Offline:
        return DeviceErrorKind::ConnectFail;
    case DeviceHealthStatus::Sleep:
        return DeviceErrorKind::Sleep;
    case DeviceHealthStatus::Online:
    case DeviceHealthStatus::Unknown:
    case DeviceHealthStatus::Degraded:
        break;
    }
    return DeviceErrorKind::None;
}

// The end is exclusive: at exactly suppressSleepUntil the suppression is over.
bool DeviceHealthState::sleepSuppressed(const QDateTime &now) const
{
    return suppressSleepUntil && now < *suppressSleepUntil;
}

// Unknown counts as unreachable although errorKind() reports None for it; Sleep and Degraded do
// not count.
bool DeviceHealthState::isUnreachable() const
{
    return wifiOff || status == DeviceHealthStatus::Offline
        || status == DeviceHealthStatus::Unknown;
}

QString deviceHealthStatusName(DeviceHealthStatus status)
{
    switch (status) {
    case DeviceHealthStatus::Unknown:
        return u"unknown"_s;
    case DeviceHealthStatus::Online:
        return u"online"_s;
    case DeviceHealthStatus::Degraded:
        return u"degraded"_s;
    case DeviceHealthStatus::Offline:
        return u"offline"_s;
    case DeviceHealthStatus::Sleep:
        return u"sleep"_s;
    }
    return u"unknown"_s;
}

QString deviceErrorKindName(DeviceErrorKind kind)
{
    switch (kind) {
    case DeviceErrorKind::None:
        return u"none"_s;
    case DeviceErrorKind::Wifi:
        return u"wifi"_s;
    case DeviceErrorKind::ConnectFail:
        return u"connectFail"_s;
    case DeviceErrorKind::Sleep:
        return u"sleep"_s;
    }
    return u"none"_s;
}

} // namespace orvia
