#pragma once

#include "core/completer.h"
#include "data/discovery/device_discovery.h"
#include "data/discovery/device_stream.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>

namespace orvia::test {

// A discovery the amplifier tests drive by hand: the amplifier searches are streams the test
// feeds, the information of an address is answered from a table (or held, or failed), and this
// computer's address is answered from a list. No network.
class LinkDiscovery final : public DeviceDiscovery
{
public:
    [[nodiscard]] std::shared_ptr<DeviceStream> discover() override
    {
        return std::make_shared<DeviceStream>();
    }
    QCoro::Task<std::optional<DiscoveredDevice>> fetchDevice(
        QString, std::chrono::milliseconds) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<DiscoveredDevice>> findIpByDeviceId(
        QString, std::chrono::milliseconds, bool, bool) override
    {
        co_return std::nullopt;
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
        ampSearches.append(stream);
        return stream;
    }
    QCoro::Task<std::optional<DiscoveredDevice>> fetchAmpDevice(QString address) override
    {
        infoAsked.append(address);
        if (failInfo)
            throw std::runtime_error("information read broke");
        if (heldInfo)
            co_return co_await heldInfo->future();
        co_return info.value(address);
    }
    QCoro::Task<std::optional<QString>> localAddress(std::optional<QString> prefer) override
    {
        hints.append(prefer);
        if (localAnswers.empty())
            co_return localIp;
        const std::optional<QString> next = localAnswers.front();
        localAnswers.pop_front();
        co_return next;
    }

    // The newest amplifier search; null before the first.
    [[nodiscard]] std::shared_ptr<DeviceStream> lastSearch() const
    {
        return ampSearches.isEmpty() ? nullptr : ampSearches.last().lock();
    }

    QList<std::weak_ptr<DeviceStream>> ampSearches;
    QHash<QString, std::optional<DiscoveredDevice>> info;
    // When set, fetchAmpDevice waits for it.
    std::optional<Completer<std::optional<DiscoveredDevice>>> heldInfo;
    bool failInfo = false;
    QStringList infoAsked;
    // Answered in turn; afterwards `localIp`.
    std::deque<std::optional<QString>> localAnswers;
    std::optional<QString> localIp;
    QList<std::optional<QString>> hints;
};

// An amplifier record as the search reports it.
inline DiscoveredDevice ampRecord(
    QString ip, QString model = QStringLiteral("TB190"), QString name = {})
{
    return DiscoveredDevice{.ip = std::move(ip),
        .name = name.isEmpty() ? model + QStringLiteral("-7F3A") : name,
        .deviceType = QStringLiteral("AMP"),
        .deviceVersion = model,
        .deviceID = {},
        .isHttps = true,
        .apiVersion = 0};
}

} // namespace orvia::test
