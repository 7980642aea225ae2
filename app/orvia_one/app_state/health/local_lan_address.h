#pragma once

#include "core/completer.h"
#include "core/device_connection.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace orvia {

// The streamer's address without surrounding blanks; empty when it has none.
[[nodiscard]] inline QString trimmedIp(const DeviceConnection &connection)
{
    return connection.ip.value_or(QString()).trimmed();
}

// This computer's LAN address as the health monitor uses it: resolved on demand (one lookup at
// a time; whoever asks meanwhile waits for it), remembered between lookups, and compared with
// the streamer's. It notices when the address moves to another /24 and says so once per move.
class LocalLanAddress
{
public:
    using LocalAddress
        = std::function<QCoro::Task<std::optional<QString>>(std::optional<QString> preferSubnetOf)>;

    struct Inputs
    {
        // Discovery's lookup of this computer's address; empty: the address stays unresolved.
        LocalAddress localAddress = {};
        // The streamer now in use; a SoftAP streamer's subnet is preferred.
        std::function<DeviceConnection()> connection = {};
        // Called after a lookup that found this computer on another /24 than the one before
        // (never for the first address seen), before the lookup's waiters resume.
        std::function<void()> networkChanged = {};
        // The lookups end quietly once it is gone; must outlive this object otherwise.
        QObject *guard = nullptr;
    };

    explicit LocalLanAddress(Inputs inputs);

    // Resolves the address once more; never throws.
    QCoro::Task<> resolve();

    // The last address resolved ("0.0.0.0" when none was usable); empty before any lookup.
    [[nodiscard]] const QString &phoneLanIp() const { return m_phoneLanIp; }
    // What the screens show in its place until the next lookup.
    void setPhoneLanIp(QString address) { m_phoneLanIp = std::move(address); }

    // The streamer of `connection` lies on another /24 than this computer. A SoftAP, link-local
    // or "0.0.0.0" streamer never does; without a usable own address any non-empty one counts.
    [[nodiscard]] bool isCrossSubnet(const DeviceConnection &connection) const;

    // "a.b.c" of a dotted address; empty for anything else.
    [[nodiscard]] static QString prefix24(const QString &address);
    [[nodiscard]] static bool isIpv4(const QString &text);
    // The same host: brackets and zone ids left out, IPv6 compared as addresses.
    [[nodiscard]] static bool hostsEqual(const QString &a, const QString &b);

private:
    QCoro::Task<> resolveOnce();
    void noticeNetworkChange();

    Inputs m_in;
    QPointer<QObject> m_guard;
    QString m_phoneLanIp;
    std::optional<QString> m_lastSeenIp;
    std::optional<Completer<>> m_inFlight;
};

} // namespace orvia
