/*
 * Finds an amplifier again by its MAC after its address changed. The search's callbacks put found
 * devices into a shared feed, and the coroutine in search takes them out one at a time, asks each
 * suitable one for its MAC through reportedMac and stops at the first match. When the feed is
 * empty the coroutine sleeps until a callback wakes it.
 */
#include "usecases/amp_mac_finder.h"

#include "core/completer.h"
#include "core/lenient_json.h"
#include "data/discovery/device_discovery.h"
#include "services/records/amp_network_crypto.h"

#include <QList>
#include <QSet>

#include <memory>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The amplifiers found by one search, one at a time as they arrive.
struct AmpFeed
{
    // Devices queue here in order of arrival, since more can turn up while an earlier one is being
    // asked.
    QList<DiscoveredDevice> waiting;
    bool ended = false;
    // Set while the walk sleeps on an empty queue; without it poke does nothing.
    std::optional<Completer<>> wake;

    void poke()
    {
        if (wake)
            wake->safeComplete();
    }
};

// Stops the search however the walk through its results ends.
struct StreamGuard
{
    std::shared_ptr<DeviceStream> stream;
    ~StreamGuard() { stream->cancel(); }
};

} // namespace ORVIA_UNIT
} // namespace

AmpMacFinder::AmpMacFinder(const AmpRepository &repository, const AmpNetworkCrypto *crypto)
    : m_repository(repository), m_crypto(crypto)
{ }

QString AmpMacFinder::normalizeMac(const QString &mac)
{
    // Separators and case drop out, so "AA:BB:0C" and "aa-bb-0c" both become "aabb0c" and compare
    // equal.
    QString digits;
    for (const QChar c : mac.toLower()) {
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))
            digits.append(c);
    }
    return digits;
}

QCoro::Task<std::optional<QString>> AmpMacFinder::reportedMac(QString ampIp)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QCoro::Task<ResultValue<AmpAllData>> allCall = m_repository.fetchAmpAll(ampIp);
    const ResultValue<AmpAllData> all = co_await std::move(allCall);
    if (!alive || !all.data)
        co_return std::nullopt;
    QString mac;
    if (m_crypto) {
        const std::optional<Json> network
            = m_crypto->decryptNetworkData(all.data->network_data, all.data->iv);
        if (network && network->is_object()) {
            if (const Json *value = presentMember(*network, "mac"))
                mac = lenientTextForm(*value);
        }
    }
    // The plain MAC is the fallback for no cipher, a block that does not open and a block without
    // a MAC.
    if (mac.isEmpty())
        mac = all.data->mac.value_or(QString());
    mac = mac.trimmed();
    if (mac.isEmpty())
        co_return std::nullopt;
    co_return mac;
}

QCoro::Task<std::optional<AmpConnectData>> AmpMacFinder::search(AmpConnectData amp, QString mac,
    QString streamer, std::chrono::milliseconds timeout, DeviceDiscovery &discovery)
{
    using ORVIA_UNIT::AmpFeed;
    const std::optional<QString> prefer
        = streamer.isEmpty() ? std::nullopt : std::optional(streamer);
    // Lives as long as the coroutine, so every co_return below cancels the search.
    const ORVIA_UNIT::StreamGuard guard{discovery.discoverAmps(timeout, prefer)};
    const auto feed = std::make_shared<AmpFeed>();
    // Both callbacks share ownership of the feed, so a late call still finds it after the walk has
    // returned.
    guard.stream->listen(
        [feed](const DiscoveredDevice &device) {
            feed->waiting.append(device);
            feed->poke();
        },
        [feed] {
            feed->ended = true;
            feed->poke();
        });
    const Lifetime::Guard alive = m_lifetime.guard();
    // Starting with the old address rules it out; after that no address is asked twice.
    QSet<QString> seen{amp.ip};
    while (true) {
        if (feed->waiting.isEmpty()) {
            // The end counts only once the queue is empty, so devices that arrived just before it
            // are still asked.
            if (feed->ended)
                co_return std::nullopt;
            feed->wake.emplace();
            const Completer<> wake = *feed->wake;
            co_await wake.future();
            feed->wake.reset();
            if (!alive)
                co_return std::nullopt;
            continue;
        }
        const DiscoveredDevice device = feed->waiting.takeFirst();
        if (seen.contains(device.ip))
            continue;
        seen.insert(device.ip);
        // The model travels as the device version; one of another model is not asked.
        if (!device.deviceVersion.isEmpty() && device.deviceVersion != amp.model)
            continue;
        QCoro::Task<std::optional<QString>> reportedCall = reportedMac(device.ip);
        const std::optional<QString> reported = co_await std::move(reportedCall);
        if (!alive)
            co_return std::nullopt;
        // `mac` must come in normalized already, because only the reported side is normalized
        // here.
        if (reported && normalizeMac(*reported) == mac)
            co_return AmpConnectData{.ip = device.ip, .mac = *reported};
    }
}

} // namespace orvia
