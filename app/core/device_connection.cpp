/*
 * Derives everything the app needs from one streamer record: base addresses for its services,
 * access-point checks, a display address and a hash. The base getters all end in baseOf(), which
 * refuses a record without an address and passes the host through normalizeHost(), so scheme and
 * port are the only things they choose. The record is a plain value; copyWith() returns a changed
 * copy and leaves the original alone.
 */
#include "core/device_connection.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Absent when the record is not connected.
std::optional<QString> baseOf(const DeviceConnection &connection, bool https, int port)
{
    // This check also guards the dereference of ip below.
    if (!connection.isConnected())
        return std::nullopt;
    return (https ? u"https://"_s : u"http://"_s) + DeviceConnection::normalizeHost(*connection.ip)
        + u':' + QString::number(port);
}

// Tethering and hotspot networks of phones and PCs, tested in this order.
const QStringList SoftApLanPrefixes
    = {u"192.168.43."_s, u"192.168.49."_s, u"192.168.137."_s, u"192.168.42."_s, u"172.20.10."_s};

const QString SoftApHostAddress = u"0.0.0.0"_s;

} // namespace ORVIA_UNIT
} // namespace

// Presence in the patch decides, not content: an empty string replaces the old text, while an
// absent field leaves it.
DeviceConnection DeviceConnection::copyWith(const Patch &patch) const
{
    DeviceConnection next = *this;
    if (patch.ip)
        next.ip = patch.ip;
    if (patch.orviaToken)
        next.orviaToken = patch.orviaToken;
    if (patch.name)
        next.name = patch.name;
    if (patch.type)
        next.type = patch.type;
    if (patch.version)
        next.version = patch.version;
    if (patch.deviceId)
        next.deviceId = patch.deviceId;
    // Tests whether the optional is set, so a patch holding false does switch https off.
    if (patch.useHttps)
        next.useHttps = patch.useHttps;
    if (patch.apiVersion)
        next.apiVersion = patch.apiVersion;
    return next;
}

bool DeviceConnection::isConnected() const
{
    return ip && !ip->trimmed().isEmpty();
}

std::optional<QString> DeviceConnection::controlApiBase() const
{
    return ORVIA_UNIT::baseOf(*this, useHttps.value_or(true), ControlPort);
}

std::optional<QString> DeviceConnection::playApiBase() const
{
    return ORVIA_UNIT::baseOf(*this, false, ControlPort);
}

std::optional<QString> DeviceConnection::musicApiBase() const
{
    return ORVIA_UNIT::baseOf(*this, false, MusicDatabasePort);
}

std::optional<QString> DeviceConnection::queueFileBase() const
{
    return ORVIA_UNIT::baseOf(*this, false, QueueFilePort);
}

std::optional<QString> DeviceConnection::statePollingApiBase() const
{
    const int version = apiVersion.value_or(0);
    if (version >= 9)
        return ORVIA_UNIT::baseOf(*this, false, StatePollingPort);
    if (version >= 8)
        return ORVIA_UNIT::baseOf(*this, false, LegacyStatePollingPort);
    // Unlike the two polling ports above, this fallback honours useHttps: version 7 with useHttps
    // absent gives https on 9283.
    return controlApiBase();
}

bool DeviceConnection::isSoftApHost() const
{
    return ip.value_or(QString()).trimmed() == ORVIA_UNIT::SoftApHostAddress;
}

bool DeviceConnection::isOnSoftApLan() const
{
    return isSoftApLanIp(ip);
}

std::optional<QString> DeviceConnection::displayIp() const
{
    return softApDisplayIp(ip);
}

bool DeviceConnection::isSoftApLanIp(const std::optional<QString> &address)
{
    // Absent and blank addresses both become the empty string and are rejected next.
    const QString trimmed = address.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return false;
    if (trimmed == ORVIA_UNIT::SoftApHostAddress)
        return true;
    for (const QString &prefix : ORVIA_UNIT::SoftApLanPrefixes) {
        // This is a text comparison, and the dot that ends each prefix matters: without it,
        // "172.20.10" would also match a third number of 100.
        if (trimmed.startsWith(prefix))
            return true;
    }
    return false;
}

std::optional<QString> DeviceConnection::softApDisplayIp(const std::optional<QString> &address)
{
    // A blank address comes back as a present, empty string, so a value here does not mean the
    // record is connected.
    if (!address)
        return std::nullopt;
    return address->trimmed();
}

QString DeviceConnection::normalizeHost(const QString &address)
{
    QString host = address.trimmed();
    // The zone is cut before brackets are added, so "fe80::1%3" becomes "fe80::1" and then
    // "[fe80::1]".
    const qsizetype zone = host.indexOf(u'%');
    if (zone >= 0) {
        // A bracketed address keeps its closing bracket: [fe80::1%3] becomes [fe80::1].
        const bool bracketed = host.startsWith(u'[');
        host.truncate(zone);
        if (bracketed)
            host.append(u']');
    }
    // A colon is taken as the mark of an IPv6 address, so the input must not carry a port.
    if (host.contains(u':') && !host.startsWith(u'['))
        host = u'[' + host + u']';
    return host;
}

size_t qHash(const DeviceConnection &connection, size_t seed) noexcept
{
    // Absent and empty must hash apart, as they compare apart.
    const auto part = [](const auto &field) -> size_t {
        // The + 1 keeps a present value whose hash is 0 apart from an absent one, which gives 0.
        // The leading :: is needed because orvia::qHash hides the global overloads that bool and
        // int use.
        return field ? ::qHash(*field, size_t(0)) * 31 + 1 : 0;
    };
    // Equal records must hash alike, so pass only fields that operator== compares.
    return qHashMulti(seed, part(connection.ip), part(connection.orviaToken), part(connection.name),
        part(connection.type), part(connection.version), part(connection.deviceId),
        part(connection.useHttps), part(connection.apiVersion));
}

std::optional<DeviceConnection> loadedConnection(const DeviceConnectionState &state)
{
    // Hands out a copy of the connection; the playback target is not part of the result.
    if (const auto *loaded = std::get_if<DeviceConnectionLoadedState>(&state))
        return loaded->connection;
    return std::nullopt;
}

} // namespace orvia
