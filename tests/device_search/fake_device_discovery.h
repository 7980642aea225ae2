/*
 * Hands out a new stream for each discovery or amplifier search and answers address and id lookups
 * from hash tables that the test fills. Streams are remembered only weakly, so whoever asked for
 * one owns it and the test reaches it through last() to feed it. The lookups also record what they
 * were asked, while the methods with nothing to set return a fixed empty or false answer.
 */
#pragma once

#include "core/completer.h"
#include "data/discovery/device_discovery.h"
#include "data/discovery/device_stream.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvia::test {

// A discovery whose streams and probe answers the test drives by hand. No network.
class FakeDeviceDiscovery final : public DeviceDiscovery
{
public:
    [[nodiscard]] std::shared_ptr<DeviceStream> discover() override
    {
        auto stream = std::make_shared<DeviceStream>();
        streams.append(stream);
        return stream;
    }
    QCoro::Task<std::optional<DiscoveredDevice>> fetchDevice(
        QString address, std::chrono::milliseconds) override
    {
        fetched.append(address);
        if (pendingFetch)
            co_return co_await pendingFetch->future();
        co_return answers.value(address.trimmed());
    }
    QCoro::Task<std::optional<DiscoveredDevice>> findIpByDeviceId(
        QString deviceId, std::chrono::milliseconds, bool, bool) override
    {
        lookedUpIds.append(deviceId);
        // An id missing from the table yields an empty optional, the same answer as an entry
        // stored as nullopt.
        co_return byId.value(deviceId);
    }
    QCoro::Task<bool> probeDeviceMdns(
        QString, std::optional<QString>, std::chrono::milliseconds, bool) override
    {
        co_return false;
    }
    QCoro::Task<QList<DiscoveredDevice>> browseOrviaDevices(
        std::chrono::milliseconds, std::optional<QString>) override
    {
        co_return QList<DiscoveredDevice>{};
    }
    [[nodiscard]] std::shared_ptr<DeviceStream> discoverAmps(
        std::chrono::milliseconds, std::optional<QString>) override
    {
        auto stream = std::make_shared<DeviceStream>();
        streams.append(stream);
        return stream;
    }
    QCoro::Task<std::optional<DiscoveredDevice>> fetchAmpDevice(QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> localAddress(std::optional<QString>) override
    {
        localAddressCalls++;
        co_return localIp;
    }
    void forgetMdnsAddress(const QString &address) override { forgotten.append(address); }

    // The newest run's stream; null before the first.
    [[nodiscard]] std::shared_ptr<DeviceStream> last() const
    {
        // Also null once the newest run has dropped its stream, because lock() cannot revive it.
        return streams.isEmpty() ? nullptr : streams.last().lock();
    }

    // Filled by discover() and discoverAmps() alike, in call order, so the newest entry may belong
    // to either kind of search.
    QList<std::weak_ptr<DeviceStream>> streams;
    QHash<QString, std::optional<DiscoveredDevice>> answers;
    QHash<QString, std::optional<DiscoveredDevice>> byId;
    // When set, fetchDevice waits for it.
    std::optional<Completer<std::optional<DiscoveredDevice>>> pendingFetch;
    QStringList fetched;
    QStringList lookedUpIds;
    std::optional<QString> localIp;
    int localAddressCalls = 0;
    // The addresses whose mDNS entries were to go, in call order.
    QStringList forgotten;
};

inline DiscoveredDevice streamer(
    QString ip, QString name, QString id = {}, QString type = QStringLiteral("TK1000"))
{
    return DiscoveredDevice{.ip = std::move(ip),
        .name = std::move(name),
        .deviceType = std::move(type),
        .deviceVersion = QStringLiteral("3.1"),
        .deviceID = std::move(id),
        .isHttps = true,
        .apiVersion = 9};
}

} // namespace orvia::test
