#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace orvia {

class Clock;

// This computer's LAN IPv4 address as the app shows it and sends it to the streamer (the
// "connectIp" of health checks, announcements and the connection test). "0.0.0.0" stands for
// "no usable address".
//
// The rule of which addresses count is the one discovery uses for this computer's own
// interfaces (data/discovery/discovery_address_rules.h); these helpers only add the trimming,
// the zone cut and the "0.0.0.0" placeholder.

inline constexpr auto NoPhoneLanIp = "0.0.0.0";

// Trimmed and cut at a zone id ("%eth0"); the empty text stays empty. Anything that is not a
// dotted IPv4 address (IPv6 included), "0.0.0.0" itself, and loopback (127.), link-local
// (169.254.) and CLAT (192.0.0.) addresses give "0.0.0.0"; a usable address comes back as is.
[[nodiscard]] QString normalizePhoneLanIp(const QString &text);

// What the screens show: "0.0.0.0" for an absent or blank text, else the normalised address.
[[nodiscard]] QString displayPhoneLanIp(const std::optional<QString> &text);

// Whether the normalised text is a real address (neither empty nor "0.0.0.0").
[[nodiscard]] bool isUsablePhoneLanIpv4(const QString &text);

// What resolveLocalClientIp reads. Each is called when needed, never kept.
struct LocalClientIpSources
{
    // The connected streamer's address (ConnectionBloc's connection ip); empty when none.
    std::function<QString()> connectedDeviceIp = {};
    // The health monitor's last known address of this computer (DeviceHealthState::connectIp).
    std::function<QString()> healthConnectIp = {};
    // Discovery's pick among this computer's interfaces (DeviceDiscovery::localAddress).
    std::function<QCoro::Task<std::optional<QString>>(std::optional<QString> preferSubnetOf)>
        localAddress = {};
};

// This computer's address for a screen to show: up to three tries of localAddress preferring
// the connected streamer's subnet, 250, 500 and 750 ms apart; then the health monitor's
// connectIp, else the last discovery answer, in display form. When `asker` (the screen that
// asks) is gone after a wait the answer is "0.0.0.0"; a null asker is never "gone". Never
// throws: a failing lookup counts as a failed try. `clock` is required and must outlive the task.
QCoro::Task<QString> resolveLocalClientIp(
    LocalClientIpSources sources, QPointer<QObject> asker, Clock *clock);

} // namespace orvia
