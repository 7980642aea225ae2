#include "orvia_one/app_state/health/device_connectivity_source.h"

#include <QNetworkInformation>

namespace orvia {

namespace device_health_detail {

// Reachability and transport medium together: a change of either (Wi-Fi to Ethernet, online to
// offline) is a change of connectivity; Qt reports each only when it differs from before.
class SystemConnectivitySource final : public DeviceConnectivitySource
{
public:
    SystemConnectivitySource(QNetworkInformation *information, QObject *parent)
        : DeviceConnectivitySource(parent)
    {
        connect(information, &QNetworkInformation::reachabilityChanged, this,
            [this] { notifyChanged(); });
        connect(information, &QNetworkInformation::transportMediumChanged, this,
            [this] { notifyChanged(); });
    }
};

} // namespace device_health_detail

DeviceConnectivitySource::DeviceConnectivitySource(QObject *parent) : QObject(parent)
{ }

DeviceConnectivitySource::~DeviceConnectivitySource() = default;

QCoro::Task<> DeviceConnectivitySource::read()
{
    co_return;
}

void DeviceConnectivitySource::notifyChanged()
{
    Q_EMIT changed();
}

std::unique_ptr<DeviceConnectivitySource> DeviceConnectivitySource::createSystem(QObject *parent)
{
    if (QNetworkInformation::loadDefaultBackend()) {
        if (auto *information = QNetworkInformation::instance())
            return std::make_unique<device_health_detail::SystemConnectivitySource>(
                information, parent);
    }
    return std::make_unique<DeviceConnectivitySource>(parent);
}

} // namespace orvia

#include "moc_device_connectivity_source.cpp"
