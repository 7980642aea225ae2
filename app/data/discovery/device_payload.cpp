/*
 * Reads the loosely typed JSON in which a device describes itself and turns it into a
 * DiscoveredDevice. A payload first passes a gate on its type and identifying keys, then
 * mapPayload() picks one address and fills the other fields, with defaults for absent ones.
 * deviceFromData() and ampDeviceFromData() share that mapping but not the gate. No state is kept
 * between calls; acceptDeviceNamePayload() alone edits the payload it is given, so it has to run
 * before the mapping.
 */
#include "data/discovery/device_payload.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "data/discovery/discovery_address_rules.h"

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia::discovery {

std::optional<Json> parseSearchAnswer(const QByteArray &datagram)
{
    std::optional<Json> value = parseJson(QString::fromUtf8(datagram));
    if (!value)
        return std::nullopt;
    // {"data":{"deviceName":"A"}} gives the inner object, while a null "data" leaves the outer one
    // in place. A "data" of another type, such as a text, also replaces the outer object and then
    // fails the last check, so the whole answer is dropped.
    if (value->is_object()) {
        const Json *data = member(*value, "data");
        if (data && !data->is_null())
            value = Json(*data);
    }
    if (!value->is_object())
        return std::nullopt;
    return value;
}

namespace {
namespace ORVIA_UNIT {

QString blankOr(const Json *value)
{
    if (!value || value->is_null())
        return {};
    return lenientTextForm(*value).trimmed();
}

// Whatever cannot be read as an int becomes 0: 7.9 gives 7, the text " 12 " gives 12, the text
// "1.5" gives 0.
int apiVersionOf(const Json *value)
{
    if (!value || value->is_null())
        return 0;
    if (value->is_number_integer())
        return narrowToInt(clampedInteger(*value)).value_or(0);
    if (value->is_number_float()) {
        const double number = std::trunc(value->get<double>());
        // Floats outside the int range give 0 instead of the nearest int, as do NaN and infinity.
        return std::isfinite(number) && std::abs(number) <= std::numeric_limits<int>::max()
            ? clampedInt(number)
            : 0;
    }
    bool ok = false;
    const int parsed = lenientTextForm(*value).trimmed().toInt(&ok, 10);
    return ok ? parsed : 0;
}

// An absent flag counts as HTTPS. A value that is not a boolean is compared with "true" exactly,
// without trimming or ignoring case.
bool httpsFlagOf(const Json *value)
{
    if (!value)
        return true;
    if (value->is_boolean())
        return value->get<bool>();
    return lenientTextForm(*value) == u"true"_s;
}

} // namespace ORVIA_UNIT
} // namespace

QString payloadText(const Json &payload, std::string_view key)
{
    return ORVIA_UNIT::blankOr(presentMember(payload, key));
}

QString payloadDeviceId(const Json &payload)
{
    return attr(payload, u"deviceID"_s).value_or(attr(payload, u"deviceId"_s).value_or(QString()));
}

std::optional<QString> attr(const Json &attributes, const QString &key)
{
    if (!attributes.is_object())
        return std::nullopt;
    const QString exact = ORVIA_UNIT::blankOr(presentMember(attributes, toStd(key)));
    if (!exact.isEmpty())
        return exact;
    // Reached for a blank exact match too: {"deviceID":"","DEVICEID":"a1"} gives "a1" for
    // "deviceID". Blank entries are passed over, so they do not hide a later one with text.
    const QString wanted = key.toLower();
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        if (fromStd(it.key()).toLower() != wanted)
            continue;
        const QString value = ORVIA_UNIT::blankOr(&it.value());
        if (!value.isEmpty())
            return value;
    }
    return std::nullopt;
}

namespace {
namespace ORVIA_UNIT {

// At least one of the identifying keys is not blank.
bool namesADevice(const Json &payload)
{
    // The mere presence of "deviceID" shuts out "deviceId", even when its value is blank. The
    // payload must be an object, which the callers check first.
    const Json *id
        = payload.contains("deviceID") ? &payload.at("deviceID") : member(payload, "deviceId");
    return !payloadText(payload, "deviceIP").isEmpty() || !ORVIA_UNIT::blankOr(id).isEmpty()
        || !payloadText(payload, "deviceType").isEmpty()
        || !payloadText(payload, "deviceName").isEmpty()
        || !payloadText(payload, "deviceVersion").isEmpty();
}

bool isAmpPayload(const Json &payload)
{
    return payloadText(payload, "deviceType").toUpper() == u"AMP"_s;
}

std::optional<DiscoveredDevice> mapPayload(
    const Json &payload, const std::optional<QString> &fallback, bool preferConnectable);

} // namespace ORVIA_UNIT
} // namespace

bool isOrviaDevicePayload(const Json &payload)
{
    return payload.is_object() && !ORVIA_UNIT::isAmpPayload(payload)
        && ORVIA_UNIT::namesADevice(payload);
}

std::optional<DiscoveredDevice> deviceFromData(
    const Json &payload, const std::optional<QString> &fallback, bool preferConnectable)
{
    if (!isOrviaDevicePayload(payload))
        return std::nullopt;
    return ORVIA_UNIT::mapPayload(payload, fallback, preferConnectable);
}

std::optional<DiscoveredDevice> ampDeviceFromData(
    const Json &payload, const std::optional<QString> &fallback)
{
    if (!payload.is_object() || !ORVIA_UNIT::namesADevice(payload))
        return std::nullopt;
    return ORVIA_UNIT::mapPayload(payload, fallback, false);
}

std::optional<DiscoveredDevice> ORVIA_UNIT::mapPayload(
    const Json &payload, const std::optional<QString> &fallback, bool preferConnectable)
{
    const QString d = payloadText(payload, "deviceIP");
    const QString c = payloadText(payload, "connectIP");
    const QString f = fallback.value_or(QString()).trimmed();
    QString address;
    if (!preferConnectable) {
        if (d == u"0.0.0.0"_s)
            address = d;
        else if (isUsableDeviceIp(d))
            address = d;
        else if (isConnectableIp(c))
            address = c;
        else if (isUsableDeviceIp(f))
            address = f;
    } else {
        if (isConnectableIp(c))
            address = c;
        else if (isConnectableIp(f))
            address = f;
        else if (isUsableDeviceIp(d) && d != u"0.0.0.0"_s)
            address = d;
    }
    if (address.isEmpty())
        return std::nullopt;

    // Unlike payloadText() this does not trim, and the defaults below apply to absent keys: a
    // "deviceName" of "" does not turn into the address.
    const auto text = [&payload](std::string_view key) {
        const Json *value = presentMember(payload, key);
        return value ? std::optional<QString>(lenientTextForm(*value)) : std::nullopt;
    };
    DiscoveredDevice device;
    device.ip = address;
    device.name = text("deviceName").value_or(address);
    device.deviceType = text("deviceType").value_or(QString());
    device.deviceVersion = text("deviceVersion").value_or(QString());
    device.deviceID = text("deviceID").value_or(QString());
    device.isHttps = ORVIA_UNIT::httpsFlagOf(presentMember(payload, "isHttps"));
    device.apiVersion = ORVIA_UNIT::apiVersionOf(presentMember(payload, "apiVersion"));
    return device;
}

std::optional<QString> connectHostFromAttrs(const Json &attributes, const QString &resolvedHost)
{
    for (const auto &candidate : {attr(attributes, u"connectIP"_s), attr(attributes, u"deviceIP"_s),
             std::optional<QString>(resolvedHost)}) {
        if (isConnectableIp(candidate))
            return candidate;
    }
    return std::nullopt;
}

bool acceptDeviceNamePayload(Json &payload, const QString &host)
{
    if (!payload.is_object())
        return false;
    const QString ip = payloadText(payload, "deviceIP");
    // Must precede the check below, because the address written here counts as an identifying key.
    // It stays in the payload even when the payload is then rejected.
    if ((ip.isEmpty() || !isUsableDeviceIp(ip)) && isUsableDeviceIp(host))
        payload["deviceIP"] = toStd(host);
    if (isOrviaDevicePayload(payload))
        return true;
    Logging::d(u"[discovery] drop "_s + host + u" (non-orvia payload)"_s);
    return false;
}

Json payloadFromAttributes(const QList<std::pair<QString, QString>> &attributes)
{
    // Starts as an object so that an empty list gives {} and not null. A repeated key keeps its
    // last value.
    Json payload = Json::object();
    for (const auto &[key, value] : attributes)
        payload[toStd(key)] = toStd(value);
    return payload;
}

} // namespace orvia::discovery
