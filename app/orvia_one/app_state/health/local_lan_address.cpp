/*
 * Keeps this computer's LAN address, as a supplied lookup callback reports it, and compares it
 * with the streamer's. Control runs from resolve(), which admits one lookup at a time, to
 * resolveOnce(), which stores the answer, and on to noticeNetworkChange(), which checks it against
 * the last address seen. The static helpers work on text alone and read no stored state.
 */
#include "orvia_one/app_state/health/local_lan_address.h"

#include "orvia_one/app_state/util/phone_lan_ip.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

LocalLanAddress::LocalLanAddress(Inputs inputs) : m_in(std::move(inputs)), m_guard(m_in.guard)
{ }

QCoro::Task<> LocalLanAddress::resolve()
{
    if (m_inFlight) {
        // A copy is held across the wait, because the running lookup resets m_inFlight before it
        // completes.
        const Completer<> running = *m_inFlight;
        co_await running.future();
        co_return;
    }
    // This pointer lives in the coroutine, so it can be tested after the wait without touching the
    // object.
    QPointer<QObject> self = m_guard;
    const Completer<> mine;
    m_inFlight = mine;
    try {
        co_await resolveOnce();
    } catch (const std::exception &) { }
    if (!self) {
        mine.safeComplete();
        co_return;
    }
    // Reset before completing: a waiter that asks again on resuming then starts a new lookup.
    m_inFlight.reset();
    noticeNetworkChange();
    mine.safeComplete();
}

QCoro::Task<> LocalLanAddress::resolveOnce()
{
    QPointer<QObject> self = m_guard;
    const DeviceConnection connection = m_in.connection ? m_in.connection() : DeviceConnection{};
    const QString deviceIp = connection.ip.value_or(QString()).trimmed();
    std::optional<QString> preferSubnetOf;
    if (!deviceIp.isEmpty() && DeviceConnection::isSoftApLanIp(deviceIp))
        preferSubnetOf = deviceIp;
    std::optional<QString> answer;
    if (m_in.localAddress)
        answer = co_await m_in.localAddress(preferSubnetOf);
    if (!self)
        co_return;
    // A blank answer keeps a usable earlier address; otherwise the placeholder replaces it.
    if (answer && !answer->trimmed().isEmpty()) {
        m_phoneLanIp = normalizePhoneLanIp(*answer);
    } else if (!isUsablePhoneLanIpv4(m_phoneLanIp)) {
        m_phoneLanIp = QString::fromLatin1(NoPhoneLanIp);
    }
}

void LocalLanAddress::noticeNetworkChange()
{
    const QString now = m_phoneLanIp.trimmed();
    if (now.isEmpty() || (m_lastSeenIp && *m_lastSeenIp == now))
        return;
    const std::optional<QString> before = m_lastSeenIp;
    m_lastSeenIp = now;
    if (!before || before->isEmpty() || prefix24(*before) == prefix24(now))
        return;
    if (m_in.networkChanged)
        m_in.networkChanged();
}

QString LocalLanAddress::prefix24(const QString &address)
{
    const QStringList parts = address.trimmed().split(u'.');
    // Counts the parts without checking that they are numbers.
    if (parts.size() != 4)
        return {};
    return parts.mid(0, 3).join(u'.');
}

bool LocalLanAddress::isIpv4(const QString &text)
{
    static const QRegularExpression pattern(u"^\\d{1,3}(\\.\\d{1,3}){3}$"_s);
    return pattern.match(text.trimmed()).hasMatch();
}

bool LocalLanAddress::isCrossSubnet(const DeviceConnection &connection) const
{
    const QString device = connection.ip.value_or(QString()).trimmed();
    if (device == u"0.0.0.0"_s || DeviceConnection::isSoftApLanIp(device))
        return false;
    if (!isIpv4(device))
        return false;
    const QString phone = m_phoneLanIp.trimmed();
    if (!isIpv4(phone) || phone == u"0.0.0.0"_s)
        return !phone.isEmpty();
    if (device.startsWith(u"169.254."_s))
        return false;
    const QString a = prefix24(device);
    const QString b = prefix24(phone);
    return !a.isEmpty() && !b.isEmpty() && a != b;
}

bool LocalLanAddress::hostsEqual(const QString &a, const QString &b)
{
    // "[FE80::1%eth0]" becomes "fe80::1": the brackets go first, then the zone.
    const auto hostOf = [](const QString &text) {
        QString host = text.trimmed();
        if (host.startsWith(u'[') && host.contains(u']'))
            host = host.mid(1, host.indexOf(u']') - 1);
        if (const auto zone = host.indexOf(u'%'); zone >= 0)
            host.truncate(zone);
        return host.toLower();
    };
    const QString x = hostOf(a);
    const QString y = hostOf(b);
    // Two empty hosts do not count as equal.
    if (x.isEmpty() || y.isEmpty())
        return false;
    if (x == y)
        return true;
    // Different spellings of one IPv6 address, such as "fe80::1" and "fe80:0:0:0:0:0:0:1", match
    // only once parsed.
    if (x.contains(u':') && y.contains(u':')) {
        const QHostAddress first(x);
        const QHostAddress second(y);
        return !first.isNull() && !second.isNull() && first.isEqual(second);
    }
    return false;
}

} // namespace orvia
