/*
 * Chooses the PC's own IPv4 address and lets callers with the same question share one lookup.
 * localAddressOf joins a pending lookup or starts runLocalAddressLookup, which has
 * localAddressImpl collect candidates in a CandidateList and pick the best score, near a preferred
 * address if one is given. Waiters get the outcome through a SharedResult; a failed lookup reaches
 * them as an empty address, not as an exception.
 */
#include "data/discovery/orvia_device_discovery_p.h"

#include "core/detach.h"
#include "core/logging.h"
#include "data/discovery/discovery_address_rules.h"
#include "data/discovery/local_network_ips.h"
#include "data/discovery/network_interface_source.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia::discovery_run_detail {

struct Candidate
{
    QString ifName;
    QString ip;
    int score = 0;
};

struct CandidateList
{
    QList<Candidate> candidates;
    // Name and address together, so one address on two interfaces stays two candidates, each with
    // its own score.
    QSet<QString> keys;
    std::optional<QString> clatFallback;

    void add(const QString &rawAddress, const QString &name, NetworkInterfaceKind kind)
    {
        if (rawAddress.contains(u':'))
            return;
        const QString address = rawAddress.trimmed();
        // Must come before isUsableLanIp, which refuses this range. The first such address is set
        // aside unscored, for use when there is no real candidate.
        if (address.startsWith(u"192.0.0."_s)) {
            if (!clatFallback)
                clatFallback = address;
            return;
        }
        if (!discovery::isUsableLanIp(address))
            return;
        const QString key = name + u'|' + address;
        if (keys.contains(key))
            return;
        keys.insert(key);
        const QString lowered = name.toLower();
        candidates.append({lowered, address, interfaceScore({lowered, address, kind})});
    }

    [[nodiscard]] static std::optional<QString> best(const QList<Candidate> &list)
    {
        const Candidate *winner = nullptr;
        for (const Candidate &candidate : list) {
            // The strict comparison keeps the earlier candidate when scores are equal.
            if (!winner || candidate.score > winner->score)
                winner = &candidate;
        }
        return winner ? std::optional<QString>(winner->ip) : std::nullopt;
    }

    // The prefix has to end with a dot, or "192.168.1" would also match 192.168.10.5.
    [[nodiscard]] QList<Candidate> withPrefix(const QString &prefix) const
    {
        QList<Candidate> narrowed;
        for (const Candidate &candidate : candidates) {
            if (candidate.ip.startsWith(prefix))
                narrowed.append(candidate);
        }
        return narrowed;
    }
};

QCoro::Task<std::optional<QString>> localAddressImpl(
    SharedPtr shared, std::optional<QString> preferSubnetOf)
{
    CandidateList list;
    // A failure here is not final: candidates added before it are kept, and with none the second
    // source is asked.
    try {
        const auto addresses = shared->network->ipv4Addresses();
        for (const NetworkInterfaceAddress &entry : addresses)
            list.add(entry.ip, entry.name, entry.kind);
    } catch (const std::exception &error) {
        Logging::e(u"[discovery] NetworkInterface.list failed: "_s + Logging::describe(error));
    }
    // An address set aside as CLAT fallback does not count as a candidate, so the second source is
    // still tried. It gives no interface kind.
    if (list.candidates.isEmpty()) {
        try {
            const auto entries = co_await shared->localIps->list();
            for (const LocalNetworkIps::Entry &entry : entries)
                list.add(entry.ip, entry.name, NetworkInterfaceKind::Unknown);
        } catch (const std::exception &) { }
    }
    if (list.candidates.isEmpty()) {
        if (list.clatFallback) {
            shared->noAddressLogged = false;
            Logging::w(u"[discovery] localAddress: CLAT fallback "_s + *list.clatFallback);
            co_return list.clatFallback;
        }
        // Logged once per spell without an address; the flag is cleared as soon as a lookup finds
        // one.
        if (!std::exchange(shared->noAddressLogged, true))
            Logging::e(u"[discovery] localAddress: no IPv4 candidates"_s);
        co_return std::nullopt;
    }
    shared->noAddressLogged = false;
    const QString prefer = preferSubnetOf.value_or(QString()).trimmed();
    const bool ignored = prefer.isEmpty() || prefer == u"0.0.0.0"_s || prefer.contains(u':')
        || prefer.startsWith(u"192.0.0."_s);
    if (!ignored) {
        const QStringList parts = prefer.split(u'.');
        if (parts.size() == 4) {
            const auto sameThree = list.withPrefix(parts.first(3).join(u'.') + u'.');
            if (!sameThree.isEmpty())
                co_return CandidateList::best(sameThree);
            const auto sameTwo = list.withPrefix(parts.first(2).join(u'.') + u'.');
            if (!sameTwo.isEmpty())
                co_return CandidateList::best(sameTwo);
        }
    }
    co_return CandidateList::best(list.candidates);
}

QCoro::Task<> runLocalAddressLookup(SharedPtr shared, std::optional<QString> preferSubnetOf,
    discovery::SharedResult<std::optional<QString>> result)
{
    std::optional<QString> address;
    // Exceptions must be caught here so that result.set is reached; otherwise the waiters would
    // never resume.
    try {
        address = co_await localAddressImpl(shared, std::move(preferSubnetOf));
    } catch (const std::exception &error) {
        Logging::e(u"[discovery] localAddress failed: "_s + Logging::describe(error));
    }
    // Cleared before the result is set, so a caller that resumes and asks again starts a new
    // lookup. The comparison leaves alone a newer lookup that has replaced this one.
    if (shared->pendingLocalAddress && shared->pendingLocalAddress->result == result)
        shared->pendingLocalAddress.reset();
    result.set(address);
}

QCoro::Task<std::optional<QString>> localAddressOf(
    SharedPtr shared, std::optional<QString> preferSubnetOf)
{
    const QString key = preferSubnetOf.value_or(QString()).trimmed();
    if (shared->pendingLocalAddress && shared->pendingLocalAddress->key == key) {
        // Copied, because the pending entry may be reset while this caller waits.
        const auto pending = shared->pendingLocalAddress->result;
        co_return co_await pending.wait();
    }
    const discovery::SharedResult<std::optional<QString>> result;
    // Stored before the lookup starts, because the coroutine may finish at once; its reset would
    // then find nothing, and the finished lookup would stay pending.
    shared->pendingLocalAddress = OrviaDeviceDiscovery::Shared::PendingLookup{key, result};
    detach(runLocalAddressLookup(shared, std::move(preferSubnetOf), result),
        u"discovery.localAddress"_s);
    co_return co_await result.wait();
}

} // namespace orvia::discovery_run_detail
