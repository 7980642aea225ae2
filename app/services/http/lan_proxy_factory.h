#pragma once

#include <QList>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>

#include <functional>

namespace orvia {

// Proxies for the app's requests. A device (the streamer, the amplifier) is addressed by its
// IP address or by its ".local" name on the user's own network, and is always reached
// directly, without asking the system: no proxy could reach it, and the system's lookup costs a
// noticeable share of a core when the app polls the streamer twice a second. Every other host
// (the cloud and the services, addressed by name) gets what the system's proxy configuration
// says, so the user's proxy still carries them.
class LanProxyFactory : public QNetworkProxyFactory
{
public:
    using SystemLookup = std::function<QList<QNetworkProxy>(const QNetworkProxyQuery &)>;

    // `systemLookup` answers for the hosts reached by name; by default the system's proxy
    // configuration.
    explicit LanProxyFactory(
        SystemLookup systemLookup = &QNetworkProxyFactory::systemProxyForQuery);

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override;

    // Whether `host` is reached without a proxy: an IP address (IPv6 with or without
    // brackets), "localhost" or a name of the local link (".local", ".localhost").
    [[nodiscard]] static bool isDirectHost(const QString &host);

private:
    SystemLookup m_systemLookup;
};

} // namespace orvia
