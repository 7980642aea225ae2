#include "orvia_one/app_state/connection/device_info_lookup.h"

#include "core/detach.h"
#include "core/device_connection.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/discovery/device_payload.h"
#include "data/discovery/verified_https_devices.h"
#include "orvia_one/app_state/connection/device_connect_calls.h"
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

std::optional<QString> tokenOf(const Json &info)
{
    const auto token = info.find("deviceOrviaToken");
    if (token == info.end() || token->is_null())
        return std::nullopt;
    return stringOrJsonText(*token);
}

// What the streamer's own answer gave: its token, the scheme it answered over, and whether it
// is one that speaks https only.
struct InfoAnswer
{
    std::optional<QString> token;
    std::optional<bool> answeredHttps;
    bool httpsOnly = false;
};

// Asks the streamer at `address` over each scheme of `candidates` in turn, until one answers.
QCoro::Task<InfoAnswer> askDeviceInfo(std::shared_ptr<HttpClient> client,
    VerifiedHttpsDevices *verified, QString address, QString knownId, QList<bool> candidates)
{
    InfoAnswer answer;
    for (const bool https : std::as_const(candidates)) {
        if (!client)
            break;
        // The streamer speaks https: a connection told otherwise (an older streamer's scheme
        // flip) goes back to it rather than on over plain http.
        if (!https && verified && !verified->mayAskOverPlainHttp(address, knownId)) {
            Logging::w(u"[deviceInfoLookup] "_s + address
                + u" not asked over http: it has answered over verified https"_s);
            answer.httpsOnly = true;
            break;
        }
        std::exception_ptr failure;
        std::optional<Json> info;
        try {
            const QString base = controlBaseOf(address, https);
            info = co_await device_connect::fetchDeviceInfo(client, base, address);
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
            continue;
        }
        const QString answeredId = info ? discovery::payloadDeviceId(*info) : QString();
        if (!https && verified && verified->contains(answeredId)) {
            // A plain answer in the name of a streamer that speaks https: not its own.
            Logging::w(u"[deviceInfoLookup] http answer of "_s + address
                + u" ignored: it names a streamer that speaks https"_s);
            answer.httpsOnly = true;
            break;
        }
        if (https && verified)
            verified->remember(answeredId.isEmpty() ? knownId : answeredId, address);
        answer.answeredHttps = https;
        if (info)
            answer.token = tokenOf(*info);
        break;
    }
    co_return answer;
}

DeviceInfoRecord recordOf(const std::optional<DiscoveredDevice> &device, const InfoAnswer &answer)
{
    DeviceInfoRecord record;
    if (device) {
        if (device->apiVersion > 0)
            record.apiVersion = device->apiVersion;
        record.deviceId = device->deviceID;
        record.name = device->name;
        record.type = device->deviceType;
    }
    record.orviaToken = answer.token;
    if (answer.answeredHttps)
        record.useHttps = answer.answeredHttps;
    else if (answer.httpsOnly)
        record.useHttps = true;
    else if (device)
        record.useHttps = device->isHttps;
    return record;
}

QCoro::Task<std::optional<DeviceInfoRecord>> lookUp(
    DeviceInfoLookupSources sources, QString address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        co_return std::nullopt;

    std::optional<DiscoveredDevice> device;
    if (sources.fetchDevice)
        device = co_await sources.fetchDevice(trimmed);
    // A record for another address describes another box: its id and token are not this one's.
    if (device && !device->ip.trimmed().isEmpty() && !namesSameHost(device->ip, trimmed))
        device.reset();

    QList<bool> candidates;
    for (const bool https : {device ? device->isHttps : true, true, false}) {
        if (!candidates.contains(https))
            candidates.append(https);
    }
    const std::shared_ptr<HttpClient> client = sources.client ? sources.client() : nullptr;
    const QString knownId = device ? device->deviceID : QString();
    QCoro::Task<InfoAnswer> asking
        = askDeviceInfo(client, sources.httpsDevices, trimmed, knownId, candidates);
    const InfoAnswer answer = co_await std::move(asking);
    if (!device && !answer.token && !answer.httpsOnly)
        co_return std::nullopt;
    co_return recordOf(device, answer);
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
    return [sources = std::move(sources)](
               QString address) { return ORVIA_UNIT::lookUpSafely(sources, std::move(address)); };
}

} // namespace orvia
