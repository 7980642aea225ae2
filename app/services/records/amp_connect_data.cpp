/*
 * Builds the linked amplifier's record from the streamer's JSON or from a LAN search result, and
 * writes it back as JSON. One check on address and model decides what counts as a linked
 * amplifier: the JSON readers return nothing when it fails, and isTbAmp() asks it again for
 * records made or changed in other ways.
 */
#include "services/records/amp_connect_data.h"

#include "core/lenient_json.h"
#include "models/discovered_device.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Shared by fromJson() and isTbAmp(), so that the two agree. An address with the model "tb190"
// passes; the same model with an empty address does not.
bool isMakersAmplifier(const QString &ip, const QString &model)
{
    return !ip.isEmpty() && model.toUpper().contains(u"TB"_s);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::optional<AmpConnectData> AmpConnectData::fromJson(const Json &map)
{
    AmpConnectData data;
    data.ip = memberText(map, "ip");
    data.model = memberText(map, "model");
    if (!isMakersAmplifier(data.ip, data.model))
        return std::nullopt;
    data.name = memberText(map, "name");
    // Older streamers and the app's own older copies spell the setting differently.
    data.maxOutputValue = roundedInteger(
        firstPresentMember(map, {"max_output_value", "maxOutputValue", "max_output"}))
                              .value_or(0);
    data.isPowerLink = isTrue(member(map, "isPowerLink"));
    data.input = roundedInteger(member(map, "input")).value_or(0);
    data.mac = memberText(map, "mac");
    return data;
}

std::optional<AmpConnectData> AmpConnectData::fromResponse(const Json &value)
{
    const Json &payload = dataPayload(value);
    if (!payload.is_object())
        return std::nullopt;
    return fromJson(payload);
}

// Nothing is checked here, so the caller has to ask isTbAmp() about the result. The power link,
// the input and the MAC keep their defaults.
AmpConnectData AmpConnectData::fromDiscoveredDevice(const DiscoveredDevice &device)
{
    AmpConnectData data;
    data.ip = device.ip;
    // The device type stands in for an empty version. The maximum output below compares the exact
    // letters: "TB190" gives 32, "tb190" gives 0.
    data.model = device.deviceVersion.isEmpty() ? device.deviceType : device.deviceVersion;
    data.name = device.name;
    // Only the TB190's maximum output is known before the amplifier reports its own.
    data.maxOutputValue = data.model == u"TB190"_s ? 32 : 0;
    return data;
}

Json AmpConnectData::toJson() const
{
    Json json = Json::object();
    json["ip"] = ip;
    json["model"] = model;
    json["name"] = name;
    // Of the three spellings fromJson() accepts, this is the one it looks for first.
    json["max_output_value"] = maxOutputValue;
    json["isPowerLink"] = isPowerLink;
    json["input"] = input;
    if (!mac.isEmpty())
        json["mac"] = mac;
    return json;
}

Json AmpConnectData::toRequestBody() const
{
    Json body = Json::object();
    body["data"] = toJson();
    return body;
}

bool AmpConnectData::isTbAmp() const
{
    return isMakersAmplifier(ip, model);
}

// A value in the patch replaces the field even when it is empty: an `ip` of "" unlinks the
// amplifier, as isTbAmp() is then false. A null entry keeps the old value.
AmpConnectData AmpConnectData::copyWith(const Patch &p) const
{
    AmpConnectData next = *this;
    if (p.ip)
        next.ip = *p.ip;
    if (p.maxOutputValue)
        next.maxOutputValue = *p.maxOutputValue;
    if (p.input)
        next.input = *p.input;
    if (p.mac)
        next.mac = *p.mac;
    return next;
}

} // namespace orvia
