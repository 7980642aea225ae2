#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace orvia {

class Clock;

// The PC's IPv4 addresses as the native side lists them (method "listLocalIpv4" of the channel
// "orvia/local_network"), for when the interface list gives none. Process-wide: the last list
// is kept for 3 s, a failed call silences the channel for 30 s and is logged once until the
// next success, and concurrent callers share one call.
class LocalNetworkIps
{
public:
    struct Entry
    {
        QString name;
        QString ip;

        friend bool operator==(const Entry &, const Entry &) = default;
    };

    // Calls the native method and returns its reply; throws when the call fails. The start-up
    // wiring installs the one over the runner's channel; without one every call fails, as on a
    // runner that has no handler for the channel.
    using Channel = std::function<QCoro::Task<QVariant>()>;

    static constexpr auto ChannelName = "orvia/local_network";
    static constexpr auto MethodName = "listLocalIpv4";

    // Never fails; entries with an empty or IPv6 address are left out. `clock` times the call,
    // the cache and the cooldown, and must outlive the call.
    static QCoro::Task<QList<Entry>> list(Clock &clock);

    static void setChannel(Channel channel);
    // Forgets the cached list, the cooldown and the pending call (tests).
    static void reset();
};

} // namespace orvia
