/*
 * Finds out who answers at an address by combining the discovery's record with a direct
 * device-info request, which supplies the token. The request tries the discovery's scheme first
 * and then the other, unless the verified-https list or a failed certificate check ends the
 * attempts. The scheme that answered goes into the record and, for https, the device is noted in
 * that list. lookUpSafely() wraps the whole run, so a failure is logged and becomes an empty
 * result.
 */
#include "orvia_one/core/connection/device_info_lookup.h"

#include "core/detach.h"
#include "core/device_connection.h"
#include "core/logging.h"
#include "data/discovery/device_payload.h"
#include "data/discovery/verified_https_devices.h"
#include "orvia_one/core/connection/device_connect_calls.h"
#include "services/http/http_client.h"

#include <QList>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QString controlBaseOf(const QString &address, bool https)
{
    return (https ? u"https://"_s : u"http://"_s) + DeviceConnection::normalizeHost(address) + u':'
        + QString::number(DeviceConnection::ControlPort);
}

bool namesSameHost(const QString &a, const QString &b)
{
    return DeviceConnection::normalizeHost(a).compare(
               DeviceConnection::normalizeHost(b), Qt::CaseInsensitive)
        == 0;
}

// A token that is not a string is kept as its JSON text, so the number 42 becomes "42"; a missing
// or null one gives nullopt.
std::optional<QString> tokenOf(const Json &info)
{
    const auto token = info.find("deviceOrviaToken");
    if (token == info.end() || token->is_null())
        return std::nullopt;
    if (token->is_string())
        return QString::fromStdString(token->get<std::string>());
    return QString::fromStdString(token->dump());
}

QCoro::Task<std::optional<DeviceInfoRecord>> lookUp(
    DeviceInfoLookupSources sources, QString address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        co_return std::nullopt;

    std::optional<DiscoveredDevice> device;
    // The discovery is optional: without it, or without its answer, the direct request alone
    // decides.
    if (sources.fetchDevice)
        device = co_await sources.fetchDevice(trimmed);
    // A record for another address describes another box: its id and token are not this one's.
    if (device && !device->ip.trimmed().isEmpty() && !namesSameHost(device->ip, trimmed))
        device.reset();

    QList<bool> candidates;
    // Puts the discovery's scheme first without repeating one: a plain http record gives http,
    // https; an https record or none gives https, http.
    for (const bool https : {device ? device->isHttps : true, true, false}) {
        if (!candidates.contains(https))
            candidates.append(https);
    }

    const std::shared_ptr<HttpClient> client = sources.client ? sources.client() : nullptr;
    VerifiedHttpsDevices *verified = sources.httpsDevices;
    const QString knownId = device ? device->deviceID : QString();
    std::optional<QString> token;
    std::optional<bool> answeredHttps;
    // The streamer speaks https: a connection told otherwise (an older streamer's scheme flip)
    // goes back to it rather than on over plain http.
    bool httpsOnly = false;
    for (const bool https : std::as_const(candidates)) {
        if (!client)
            break;
        if (!https && verified && !verified->mayAskOverPlainHttp(trimmed, knownId)) {
            Logging::w(u"[deviceInfoLookup] "_s + trimmed
                + u" not asked over http: it has answered over verified https"_s);
            httpsOnly = true;
            break;
        }
        std::exception_ptr failure;
        std::optional<Json> info;
        try {
            const QString base = controlBaseOf(trimmed, https);
            info = co_await device_connect::fetchDeviceInfo(client, base, trimmed);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // A certificate that did not verify is not "unreachable": asking the same address
            // over plain http would hand the token to whoever answers there.
            if (https && device_connect::isTlsVerificationFailure(failure)) {
                logCaught(u"deviceInfoLookup.tls"_s, failure);
                break;
            }
            // Other failures rule out this scheme only, and the loop goes on with the next
            // candidate.
            continue;
        }
        const QString answeredId = info ? discovery::payloadDeviceId(*info) : QString();
        if (!https && verified && verified->contains(answeredId)) {
            // A plain answer in the name of a streamer that speaks https: not its own.
            Logging::w(u"[deviceInfoLookup] http answer of "_s + trimmed
                + u" ignored: it names a streamer that speaks https"_s);
            httpsOnly = true;
            break;
        }
        // The id in the answer is preferred; the discovery's id stands in when the answer names
        // none.
        if (https && verified)
            verified->remember(answeredId.isEmpty() ? knownId : answeredId, trimmed);
        // Set even when the reply held no info: the scheme is known then, while the token stays
        // empty.
        answeredHttps = https;
        if (info)
            token = tokenOf(*info);
        break;
    }

    // A token or the https-only finding is enough for a record without the discovery; the name,
    // type, id and API version then stay unset.
    if (!device && !token && !httpsOnly)
        co_return std::nullopt;
    DeviceInfoRecord record;
    if (device) {
        if (device->apiVersion > 0)
            record.apiVersion = device->apiVersion;
        record.deviceId = device->deviceID;
        record.name = device->name;
        record.type = device->deviceType;
    }
    record.orviaToken = token;
    // Strongest evidence first: the scheme that answered, then the https-only finding, then the
    // discovery's word.
    if (answeredHttps)
        record.useHttps = answeredHttps;
    else if (httpsOnly)
        record.useHttps = true;
    else if (device)
        record.useHttps = device->isHttps;
    co_return record;
}

QCoro::Task<std::optional<DeviceInfoRecord>> lookUpSafely(
    DeviceInfoLookupSources sources, QString address)
{
    std::exception_ptr failure;
    try {
        co_return co_await lookUp(std::move(sources), std::move(address));
    } catch (...) {
        failure = std::current_exception();
    }
    logCaught(u"deviceInfoLookup"_s, failure);
    co_return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

DeviceInfoLookup makeDeviceInfoLookup(DeviceInfoLookupSources sources)
{
    // A call copies sources into the coroutine, so a running lookup does not depend on this lambda
    // staying alive.
    return [sources = std::move(sources)](
               QString address) { return ORVIA_UNIT::lookUpSafely(sources, std::move(address)); };
}

} // namespace orvia
