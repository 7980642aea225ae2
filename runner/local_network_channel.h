#pragma once

#include "engine/method_channel.h"

#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QString>
#include <QVariantList>

#include <functional>

namespace orvia::runner {

inline constexpr char LocalNetworkChannelName[] = "orvia/local_network";

// The runner's side of "orvia/local_network". "listLocalIpv4" (no arguments) answers a list of
// maps {"name", "ip"}: every IPv4 address of every interface that is up, loopback interfaces
// left out, in the order the system lists them; the app falls back on it when its own
// interface list gives no address. Any other method: not implemented.
class LocalNetworkChannel
{
public:
    // One address of one interface, as the system lists it.
    struct InterfaceAddress
    {
        QString name;
        QNetworkInterface::InterfaceFlags flags;
        QHostAddress address;
    };
    using Lister = std::function<QList<InterfaceAddress>()>;

    explicit LocalNetworkChannel(engine::Messenger &messenger, Lister lister = &systemAddresses);
    ~LocalNetworkChannel();

    // Every address of every interface of this computer (QNetworkInterface).
    [[nodiscard]] static QList<InterfaceAddress> systemAddresses();
    // The answer to "listLocalIpv4" over `addresses`.
    [[nodiscard]] static QVariantList entriesOf(const QList<InterfaceAddress> &addresses);

private:
    Q_DISABLE_COPY_MOVE(LocalNetworkChannel)

    void handle(const engine::MethodCall &call, const engine::MethodResponder &responder) const;

    engine::MethodChannel m_channel;
    Lister m_lister;
};

} // namespace orvia::runner
