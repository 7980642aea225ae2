#include "orvia_one/app_state/util/phone_lan_ip.h"

#include "core/clock.h"
#include "core/logging.h"
#include "data/discovery/discovery_address_rules.h"

#include <QObject>

#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr int LocalAddressTries = 3;
constexpr std::chrono::milliseconds RetryStep{250};

QString trimmedWithoutZone(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype percent = trimmed.indexOf(u'%');
    return percent < 0 ? trimmed : trimmed.left(percent);
}

// The subnet the lookup should prefer: the connected streamer's, when it is a plain IPv4
// address a computer can share a LAN with.
std::optional<QString> preferredSubnetOf(const QString &deviceIp)
{
    // No value here means the lookup runs without a preference, not that it is skipped.
    const QString ip = deviceIp.trimmed();
    if (ip.isEmpty() || ip == QLatin1String(NoPhoneLanIp) || ip.contains(u':')
        || ip.startsWith(u"192.0.0."_s))
        return std::nullopt;
    return ip;
}

// Turns a missing source or a thrown exception into "no answer", so the retry loop treats both
// like any other failed try.
QCoro::Task<std::optional<QString>> askLocalAddress(
    LocalClientIpSources sources, std::optional<QString> preferSubnetOf)
{
    if (!sources.localAddress)
        co_return std::nullopt;
    try {
        QCoro::Task<std::optional<QString>> asking
            = sources.localAddress(std::move(preferSubnetOf));
        co_return co_await std::move(asking);
    } catch (const std::exception &error) {
        Logging::caught(u"resolveLocalClientIp"_s, error);
        co_return std::nullopt;
    }
}

} // namespace ORVIA_UNIT
} // namespace

QString normalizePhoneLanIp(const QString &text)
{
    const QString ip = ORVIA_UNIT::trimmedWithoutZone(text);
    if (ip.isEmpty())
        return {};
    // isUsableLanIp also passes IPv6 addresses; only a dotted IPv4 address is ours to send.
    if (!discovery::isDottedIpv4(ip) || !discovery::isUsableLanIp(ip))
        return QString::fromLatin1(NoPhoneLanIp);
    return ip;
}

QString displayPhoneLanIp(const std::optional<QString> &text)
{
    const QString ip = ORVIA_UNIT::trimmedWithoutZone(text.value_or(QString()));
    if (ip.isEmpty())
        return QString::fromLatin1(NoPhoneLanIp);
    const QString normalized = normalizePhoneLanIp(ip);
    return normalized.isEmpty() ? QString::fromLatin1(NoPhoneLanIp) : normalized;
}

bool isUsablePhoneLanIpv4(const QString &text)
{
    const QString normalized = normalizePhoneLanIp(text);
    return !normalized.isEmpty() && normalized != QLatin1String(NoPhoneLanIp);
}

QCoro::Task<QString> resolveLocalClientIp(
    LocalClientIpSources sources, QPointer<QObject> asker, Clock *clock)
{
    using namespace ORVIA_UNIT;
    Q_ASSERT(clock);
    // Read once, so all tries prefer the same subnet even if the streamer's connection changes
    // meanwhile.
    const std::optional<QString> preferSubnetOf
        = preferredSubnetOf(sources.connectedDeviceIp ? sources.connectedDeviceIp() : QString());

    // A caller without a screen passes no asker; only a screen that existed can be gone.
    const bool watchesAsker = !asker.isNull();
    std::optional<QString> lastAnswer;
    for (int attempt = 1; attempt <= LocalAddressTries; ++attempt) {
        QCoro::Task<std::optional<QString>> asking = askLocalAddress(sources, preferSubnetOf);
        lastAnswer = co_await std::move(asking);
        const QString normalized = normalizePhoneLanIp(lastAnswer.value_or(QString()));
        if (isUsablePhoneLanIpv4(normalized))
            co_return normalized;
        // The pause follows the third try too, so a lookup without success waits 250 + 500 + 750 =
        // 1500 ms in total before the health monitor is asked.
        QCoro::Task<> pause = clock->delay(RetryStep * attempt);
        co_await std::move(pause);
        if (watchesAsker && !asker)
            co_return QString::fromLatin1(NoPhoneLanIp);
    }

    // Read after the tries, so an address the monitor learned during the waits still counts.
    const QString healthIp = sources.healthConnectIp ? sources.healthConnectIp() : QString();
    if (!healthIp.trimmed().isEmpty())
        co_return displayPhoneLanIp(healthIp);
    co_return displayPhoneLanIp(lastAnswer);
}

} // namespace orvia
