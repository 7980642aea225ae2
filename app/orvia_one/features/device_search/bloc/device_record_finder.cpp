/*
 * Turns a chosen address and optional device id into one record that carries an address to connect
 * to. candidatesAt narrows a discovered list, and findRecord completes the first candidate, by a
 * look-up if needed. The access-point address is first swapped for a LAN address found by device
 * id. A failed search calls the notFound callback and gives no record.
 */
#include "orvia_one/features/device_search/bloc/device_record_finder.h"

#include "core/busy_controller.h"
#include "data/discovery/device_discovery.h"
#include "data/discovery/mdns_device_cache.h"
#include "orvia_one/features/device_search/bloc/device_screens_trace.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr auto AccessPointHost = "0.0.0.0";

// Runs a look-up inside a blocking busy run, or plainly without a busy controller.
QCoro::Task<std::optional<DiscoveredDevice>> blockingLookup(
    BusyController *busy, std::function<QCoro::Task<std::optional<DiscoveredDevice>>()> lookup)
{
    if (!busy)
        return lookup();
    return busy->run(std::move(lookup), BusyRunOptions{.block = true});
}

} // namespace ORVIA_UNIT
} // namespace

DeviceRecordFinder::DeviceRecordFinder(Inputs inputs) : m_in(std::move(inputs))
{ }

DeviceRecordFinder::~DeviceRecordFinder() = default;

void DeviceRecordFinder::showNotFound()
{
    if (m_in.notFound)
        m_in.notFound();
}

// The id counts for more than the address. Example: X is at the wanted address and the preferred Z
// is listed elsewhere; the result is Z alone. If no device has the id, the matches by address are
// returned. Ids are compared in normalized form.
QList<DiscoveredDevice> DeviceRecordFinder::candidatesAt(
    const QList<DiscoveredDevice> &devices, const QString &address, const QString &preferredId)
{
    QList<DiscoveredDevice> candidates;
    for (const DiscoveredDevice &device : devices) {
        if (device.ip.trimmed() == address)
            candidates.append(device);
    }
    if (preferredId.isEmpty())
        return candidates;
    const QString wanted = MdnsDeviceCache::normalizeDeviceId(preferredId);
    const auto byId = [&wanted](const QList<DiscoveredDevice> &from) {
        QList<DiscoveredDevice> found;
        for (const DiscoveredDevice &device : from) {
            if (MdnsDeviceCache::normalizeDeviceId(device.deviceID) == wanted)
                found.append(device);
        }
        return found;
    };
    QList<DiscoveredDevice> preferred = byId(candidates);
    if (preferred.isEmpty())
        preferred = byId(devices);
    return preferred.isEmpty() ? candidates : preferred;
}

QCoro::Task<std::optional<DiscoveredDevice>> DeviceRecordFinder::findRecord(
    QString address, QString preferredId, QList<DiscoveredDevice> candidates)
{
    // The finder can be destroyed during either look-up. Each await is followed by a test of this
    // guard, and a finder that is gone ends the search without calling notFound.
    QPointer self(this);
    if (address == QLatin1StringView(ORVIA_UNIT::AccessPointHost)) {
        const QString id
            = candidates.isEmpty() ? preferredId : candidates.first().deviceID.trimmed();
        QCoro::Task<std::optional<QString>> resolving = accessPointLanAddress(id);
        const std::optional<QString> lanAddress = co_await std::move(resolving);
        if (!self)
            co_return std::nullopt;
        if (!lanAddress) {
            showNotFound();
            co_return std::nullopt;
        }
        address = *lanAddress;
    }

    std::optional<DiscoveredDevice> record;
    const std::optional<DiscoveredDevice> first
        = candidates.isEmpty() ? std::nullopt : std::optional(candidates.first());
    if (first && !first->deviceID.isEmpty() && !first->name.isEmpty()
        && first->ip.trimmed() == address) {
        record = first;
    } else if (m_in.discovery) {
        QCoro::Task<std::optional<DiscoveredDevice>> lookup = ORVIA_UNIT::blockingLookup(m_in.busy,
            [discovery = m_in.discovery, address] { return discovery->fetchDevice(address); });
        record = co_await std::move(lookup);
        if (!self)
            co_return std::nullopt;
        // The device did not answer at its LAN address, but its access-point entry is known, so
        // that record serves with the address set below.
        if (!record && first
            && first->ip.trimmed() == QLatin1StringView(ORVIA_UNIT::AccessPointHost))
            record = first;
    }
    if (!record) {
        showNotFound();
        co_return std::nullopt;
    }
    record->ip = address;
    co_return record;
}

// A streamer in its own access-point mode: its LAN address, found by its id. None when the id
// is empty or the streamer has no usable LAN address.
QCoro::Task<std::optional<QString>> DeviceRecordFinder::accessPointLanAddress(QString deviceId)
{
    if (deviceId.isEmpty() || !m_in.discovery)
        co_return std::nullopt;
    QCoro::Task<std::optional<DiscoveredDevice>> lookup = ORVIA_UNIT::blockingLookup(m_in.busy,
        [discovery = m_in.discovery, deviceId] { return discovery->findIpByDeviceId(deviceId); });
    const std::optional<DiscoveredDevice> found = co_await std::move(lookup);
    const QString ip = found ? found->ip.trimmed() : QString();
    if (ip.isEmpty() || ip == QLatin1StringView(ORVIA_UNIT::AccessPointHost))
        co_return std::nullopt;
    deviceScreensTrace(
        u"[discovery] softap 0.0.0.0 → connect via "_s + ip + u" (deviceId="_s + deviceId + u")"_s);
    co_return ip;
}

} // namespace orvia

#include "moc_device_record_finder.cpp"
