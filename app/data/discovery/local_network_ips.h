#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace orvia {

class Clock;

// The PC's IPv4 addresses as the native side lists them (method "listLocalIpv4" of the channel
// "orvia/local_network"), for when the interface list gives none. The root keeps one for the
// app: the last list is kept for 3 s, a failed call silences the channel for 30 s and is
// logged once until the next success, and concurrent callers share one call.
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

    // `clock` times the call, the cache and the cooldown, and must outlive every call.
    explicit LocalNetworkIps(Clock &clock);
    ~LocalNetworkIps();
    LocalNetworkIps(const LocalNetworkIps &) = delete;
    LocalNetworkIps &operator=(const LocalNetworkIps &) = delete;

    // Never fails; entries with an empty or IPv6 address are left out. A call still running
    // when this goes away ends on its own.
    QCoro::Task<QList<Entry>> list();

    void setChannel(Channel channel);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace orvia
