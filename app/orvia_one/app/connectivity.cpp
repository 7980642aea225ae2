/*
 * Reports what kind of network the computer has, from one of two sources. createSystemConnectivity
 * picks the system's information service when its backend loads, and otherwise a timer that
 * rereads the interface addresses. Both reduce what they read to a list of ConnectivityResult,
 * answer current() with a fresh reading and emit changed(); isOfflineConnectivity turns such a
 * list into one yes or no.
 */
#include "orvia_one/app/connectivity.h"

#include "data/discovery/network_interface_source.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QNetworkInformation>

#include <algorithm>
#include <exception>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QString NetworkManagerService = QStringLiteral("org.freedesktop.NetworkManager");

// Listing the kinds without a default lets the compiler warn when a new one is added. An address
// on a virtual or unknown interface still counts as a network, so it maps to Other rather than
// None.
ConnectivityResult resultOfInterfaceKind(NetworkInterfaceKind kind)
{
    switch (kind) {
    case NetworkInterfaceKind::Wifi:
        return ConnectivityResult::Wifi;
    case NetworkInterfaceKind::Ethernet:
        return ConnectivityResult::Ethernet;
    case NetworkInterfaceKind::Unknown:
    case NetworkInterfaceKind::Virtual:
        break;
    }
    return ConnectivityResult::Other;
}

ConnectivityResults readInterfaceConnectivity(const NetworkInterfaceSource &network)
{
    QList<NetworkInterfaceAddress> addresses;
    try {
        addresses = network.ipv4Addresses();
    } catch (const std::exception &) {
        // A system that cannot list its interfaces has, as far as the app can tell, no network.
    }
    ConnectivityResults results;
    for (const NetworkInterfaceAddress &address : std::as_const(addresses)) {
        const ConnectivityResult result = resultOfInterfaceKind(address.kind);
        // Kinds keep the order they are first met: two Wi-Fi addresses and one Ethernet give Wifi,
        // Ethernet. List equality minds order, so the same kinds met in another order count as a
        // change in poll().
        if (!results.contains(result))
            results.append(result);
    }
    if (results.isEmpty())
        results.append(ConnectivityResult::None);
    return results;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

bool isOfflineConnectivity(const ConnectivityResults &results)
{
    // all_of is true for an empty list; None beside Wifi is online.
    return std::all_of(results.cbegin(), results.cend(),
        [](ConnectivityResult result) { return result == ConnectivityResult::None; });
}

ConnectivitySource::ConnectivitySource(QObject *parent) : QObject(parent)
{ }

ConnectivitySource::~ConnectivitySource() = default;

bool SystemConnectivity::isAvailable()
{
    if (QNetworkInformation::instance())
        return true;
    // NetworkManager's backend, asked for by name. Asked for by a feature, Qt made the first
    // backend it had, GLib's where NetworkManager is missing, which started GIO and tells no
    // transport medium: there the interfaces' own kinds say more. Qt loads all its backends'
    // libraries to find one, so it is not asked at all when the service is not on the bus.
    const QDBusConnection bus = QDBusConnection::systemBus();
    // interface() can be null on an unconnected bus, so the connection is checked first.
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(NetworkManagerService))
        return false;
    return QNetworkInformation::loadBackendByName(NetworkManagerBackend);
}

SystemConnectivity::SystemConnectivity(QObject *parent) : ConnectivitySource(parent)
{
    QNetworkInformation *information = QNetworkInformation::instance();
    // Without a loaded backend this object connects to nothing and current() answers Other, so
    // isAvailable() has to succeed first.
    if (!information)
        return;
    // One switch of network can raise both signals and so send the same report twice.
    const auto report = [this] { Q_EMIT changed(current()); };
    connect(information, &QNetworkInformation::reachabilityChanged, this, report);
    connect(information, &QNetworkInformation::transportMediumChanged, this, report);
}

SystemConnectivity::~SystemConnectivity() = default;

ConnectivityResults SystemConnectivity::current() const
{
    const QNetworkInformation *information = QNetworkInformation::instance();
    if (!information)
        return {ConnectivityResult::Other};
    return resultsOf(information->reachability(), information->transportMedium());
}

ConnectivityResults SystemConnectivity::resultsOf(
    QNetworkInformation::Reachability reachability, QNetworkInformation::TransportMedium medium)
{
    // Reachability is judged first: Disconnected with WiFi is None, while Local with Ethernet is
    // Ethernet.
    switch (reachability) {
    case QNetworkInformation::Reachability::Disconnected:
        return {ConnectivityResult::None};
    case QNetworkInformation::Reachability::Unknown:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        break;
    }
    switch (medium) {
    case QNetworkInformation::TransportMedium::WiFi:
        return {ConnectivityResult::Wifi};
    case QNetworkInformation::TransportMedium::Ethernet:
        return {ConnectivityResult::Ethernet};
    case QNetworkInformation::TransportMedium::Unknown:
    case QNetworkInformation::TransportMedium::Cellular:
    case QNetworkInformation::TransportMedium::Bluetooth:
        break;
    }
    return {ConnectivityResult::Other};
}

// The first reading becomes the baseline without a signal, so listeners must ask current() for the
// starting state.
InterfaceConnectivity::InterfaceConnectivity(NetworkInterfaceSource &network, Clock *clock,
    std::chrono::milliseconds pollInterval, QObject *parent)
    : ConnectivitySource(parent), m_network(network), m_last(readInterfaceConnectivity(network))
{
    Clock &timerClock = clock ? *clock : Clock::instance();
    m_timer = timerClock.periodic(pollInterval, this, [this] { poll(); });
}

InterfaceConnectivity::~InterfaceConnectivity() = default;

ConnectivityResults InterfaceConnectivity::current() const
{
    return readInterfaceConnectivity(m_network);
}

void InterfaceConnectivity::poll()
{
    ConnectivityResults now = readInterfaceConnectivity(m_network);
    // Readings of Wifi, Wifi, None after a Wifi baseline emit once, for None.
    if (now == m_last)
        return;
    m_last = now;
    Q_EMIT changed(m_last);
}

std::unique_ptr<ConnectivitySource> createSystemConnectivity(
    NetworkInterfaceSource &network, QObject *parent)
{
    // The check also loads the backend that the SystemConnectivity constructor connects to, so it
    // must come first.
    if (SystemConnectivity::isAvailable())
        return std::make_unique<SystemConnectivity>(parent);
    return std::make_unique<InterfaceConnectivity>(
        network, nullptr, InterfaceConnectivity::DefaultPollInterval, parent);
}

} // namespace orvia

#include "moc_connectivity.cpp"
