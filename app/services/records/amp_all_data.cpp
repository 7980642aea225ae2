/*
 * Turns the amplifier's state reply into a record by way of two tables, which pair a JSON key with
 * the field it fills. The reader first chooses the object that holds the values, then reads the
 * state by itself and walks both tables. A further plain field therefore needs a member in the
 * record and a row in the table of its type.
 */
#include "services/records/amp_all_data.h"

#include "core/lenient_json.h"

#include <string_view>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Holds a pointer to member, so that one loop can fill every field of the same type; Value is the
// type inside the optional.
template<class Value>
struct AmpField
{
    std::string_view key;
    std::optional<Value> AmpAllData::*member;
};

using Amp = AmpAllData;

// The power state has two keys and is read on its own.
constexpr AmpField<qint64> integerFields[] = {
    {"powermode", &Amp::powermode},
    {"errno", &Amp::errno_},
    {"volume", &Amp::volume},
    {"volmin", &Amp::volmin},
    {"volmax", &Amp::volmax},
    {"mute", &Amp::mute},
    {"input", &Amp::input},
    {"volspeed", &Amp::volspeed},
    {"purelock", &Amp::purelock},
    {"apoperiod", &Amp::apoperiod},
    {"funcmode", &Amp::funcmode},
    {"preamp", &Amp::preamp},
    {"tweeter", &Amp::tweeter},
    {"phono", &Amp::phono},
    {"phono_base", &Amp::phono_base},
    {"phono_treble", &Amp::phono_treble},
    {"mmmc", &Amp::mmmc},
    {"pure", &Amp::pure},
    {"btl", &Amp::btl},
    {"speaker", &Amp::speaker},
    {"dimmer", &Amp::dimmer},
    {"subsonic", &Amp::subsonic},
    {"attenuator", &Amp::attenuator},
};

constexpr AmpField<QString> textFields[] = {
    {"fw_version", &Amp::fw_version},
    {"sdk_version", &Amp::sdk_version},
    {"chip_cores", &Amp::chip_cores},
    {"chip_revision", &Amp::chip_revision},
    {"main_mcu_version", &Amp::main_mcu_version},
    {"front_mcu_version", &Amp::front_mcu_version},
    {"addr", &Amp::addr},
    {"ssid", &Amp::ssid},
    {"rssi", &Amp::rssi},
    {"mac", &Amp::mac},
    {"network_data", &Amp::network_data},
    {"iv", &Amp::iv},
};

// The result refers into `reply`, which must outlive it. {"data": {"volume": 20}} gives the inner
// object, while {"volume": 20, "data": {}} gives the reply itself.
const Json &ampStateSource(const Json &reply)
{
    const Json *data = member(reply, "data");
    if (!data || !data->is_object() || firstPresentMember(reply, {"state", "powerstate", "volume"}))
        return reply;
    return *data;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

std::optional<AmpAllData> AmpAllData::fromResponse(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const Json &source = ampStateSource(value);
    AmpAllData data;
    data.state = roundedInteger(member(source, "state"));
    // A "state" that yields no integer falls through to the second key, just as an absent one
    // does.
    if (!data.state)
        data.state = roundedInteger(member(source, "powerstate"));
    for (const auto &field : integerFields)
        data.*field.member = roundedInteger(member(source, field.key));
    for (const auto &field : textFields) {
        // An absent or null key leaves the field null, which keeps it distinct from an empty text.
        if (const Json *present = presentMember(source, field.key))
            data.*field.member = lenientTextForm(*present);
    }
    return data;
}

} // namespace orvia
