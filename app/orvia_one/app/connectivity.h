#pragma once

#include "core/clock.h"

#include <QList>
#include <QNetworkInformation>
#include <QObject>
#include <QStringView>

#include <memory>

namespace orvia {

class NetworkInterfaceSource;

// One kind of network connection the computer has.
enum class ConnectivityResult { None, Wifi, Ethernet, Other };
using ConnectivityResults = QList<ConnectivityResult>;

// No network: an empty list, or one of only None.
[[nodiscard]] bool isOfflineConnectivity(const ConnectivityResults &results);

// The app's view of the computer's connectivity: what it is now and a signal on each report
// of a change. A report may repeat the previous one; listeners that care fold equal reports.
class ConnectivitySource : public QObject
{
    Q_OBJECT

public:
    explicit ConnectivitySource(QObject *parent = nullptr);
    ~ConnectivitySource() override;

    [[nodiscard]] virtual ConnectivityResults current() const = 0;

Q_SIGNALS:
    void changed(const orvia::ConnectivityResults &results);

private:
    Q_DISABLE_COPY_MOVE(ConnectivitySource)
};

// Connectivity from the system's network information service (NetworkManager on Linux):
// disconnected reads as None, otherwise the transport medium (Wi-Fi, Ethernet, anything else
// Other); a service that cannot tell whether the network is reachable reads as Other, so an
// unknown state never looks like a lost network.
class SystemConnectivity final : public ConnectivitySource
{
    Q_OBJECT

public:
    // Qt's name for its NetworkManager backend.
    static constexpr QStringView NetworkManagerBackend = u"networkmanager";

    // Loads Qt's NetworkManager backend; false when NetworkManager is not on the system bus.
    [[nodiscard]] static bool isAvailable();

    explicit SystemConnectivity(QObject *parent = nullptr);
    ~SystemConnectivity() override;

    // What the service's report reads as.
    [[nodiscard]] static ConnectivityResults resultsOf(
        QNetworkInformation::Reachability reachability,
        QNetworkInformation::TransportMedium medium);

    [[nodiscard]] ConnectivityResults current() const override;

private:
    Q_DISABLE_COPY_MOVE(SystemConnectivity)
};

// Connectivity read from the computer's interface addresses, for systems without a network
// information service: no usable IPv4 address is None, otherwise one result per address kind.
// The addresses are read again every `pollInterval` and a change is reported.
class InterfaceConnectivity final : public ConnectivitySource
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultPollInterval{5'000};

    // `network` and `clock` must outlive this object; a null clock is Clock::instance().
    explicit InterfaceConnectivity(NetworkInterfaceSource &network, Clock *clock = nullptr,
        std::chrono::milliseconds pollInterval = DefaultPollInterval, QObject *parent = nullptr);
    ~InterfaceConnectivity() override;

    [[nodiscard]] ConnectivityResults current() const override;

private:
    Q_DISABLE_COPY_MOVE(InterfaceConnectivity)

    void poll();

    NetworkInterfaceSource &m_network;
    ConnectivityResults m_last;
    TimerHandle m_timer;
};

// The system's service when there is one, else the interface list of `network` (the
// system's), which must outlive the source.
[[nodiscard]] std::unique_ptr<ConnectivitySource> createSystemConnectivity(
    NetworkInterfaceSource &network, QObject *parent = nullptr);

} // namespace orvia
