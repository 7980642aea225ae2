/*
 * Turns the streamer's stored chain into an HwEqAdvancedState, applies changes to it and builds
 * the JSON commands that send it back. Reading uses small helpers that give each value a default
 * and, where needed, a range. For a change, applyHwEqPatch first yields the complete next state;
 * uiAdvancedToApiPartial then takes the values from that state and uses the patch only to choose
 * the groups to send. Compressor and limiter pass through their normalise functions both when read
 * and when patched.
 */
#include "usecases/hw_eq_chain.h"

#include "core/lenient_json.h"

#include <algorithm>
#include <utility>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

double numOr(const Json *value, double fallback)
{
    return value && value->is_number() ? value->get<double>() : fallback;
}

// A level written as 80 means -80 dBFS.
double normDbFs(const Json *value, double fallback, double low, double high)
{
    // The sign is turned before the clamp. With limits -100 and -50, a level of 80 thus becomes
    // -80; clamped first, it would end at -50.
    double level = numOr(value, fallback);
    if (level > 0)
        level = -level;
    return std::clamp(level, low, high);
}

// The object under `key`; an empty object when absent or of another type.
const Json &objectAt(const Json &chain, std::string_view key)
{
    // Static because the function returns a reference, which must stay valid after the call.
    // Otherwise the result points into `chain`, so it must not be used longer than `chain` lives.
    static const Json empty = Json::object();
    const Json *value = member(chain, key);
    return value && value->is_object() ? *value : empty;
}

// One of the three simple groups, grouped or flat.
std::pair<bool, double> parseEnableValue(const Json &chain, std::string_view group,
    std::string_view flatEnable, std::string_view flatValue, double low, double high,
    double fallback)
{
    const Json *object = member(chain, group);
    // One known key is enough to choose the grouped form, and the flat keys are then ignored:
    // {"value": 0.7} reads as switched off at 0.7. An object with none of these keys falls back to
    // the flat form.
    const bool grouped = object && object->is_object()
        && (object->contains("isEnabled") || object->contains("value")
            || object->contains("enable"));
    bool enabled = false;
    const Json *source = nullptr;
    if (grouped) {
        enabled = isTrue(member(*object, "isEnabled")) || isTrue(member(*object, "enable"));
        source = member(*object, "value");
    } else {
        enabled = isTrue(member(chain, flatEnable));
        source = member(chain, flatValue);
    }
    return {enabled, std::clamp(numOr(source, fallback), low, high)};
}

Json group(bool enabled, double value)
{
    Json object = Json::object();
    object["isEnabled"] = enabled;
    object["value"] = value;
    return object;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

Json HwEqDrcState::toJson() const
{
    Json object = Json::object();
    object["isEnabled"] = isEnabled;
    object["tc"] = tc;
    object["atc"] = atc;
    object["rtc"] = rtc;
    object["d1"] = d1;
    object["d2"] = d2;
    object["r1"] = r1;
    object["r2"] = r2;
    object["o1"] = o1;
    object["o2"] = o2;
    return object;
}

Json HwEqAglState::toJson() const
{
    Json object = Json::object();
    object["isEnabled"] = isEnabled;
    object["tc"] = tc;
    object["atc"] = atc;
    object["rtc"] = rtc;
    object["th"] = th;
    return object;
}

HwEqDrcState normalizeHwEqDrc(HwEqDrcState drc)
{
    // d1 is settled first because d2 is measured against it.
    drc.d1 = std::clamp(drc.d1, -100.0, -50.0);
    drc.d2 = std::clamp(drc.d2, -100.0, -20.0);
    // d1 is at most -50 by now, so d1 + 1 is at most -49 and lies inside d2's own range; the clamp
    // cannot undo the gap. For example, d1 -60 with d2 -70 moves d2 to -59.
    if (drc.d2 < drc.d1 + 1)
        drc.d2 = std::clamp(drc.d1 + 1, -100.0, -20.0);
    drc.tc = std::clamp(drc.tc, 1.0, 1000.0);
    drc.atc = std::clamp(drc.atc, 1.0, 1000.0);
    drc.rtc = std::clamp(drc.rtc, 1.0, 1000.0);
    drc.r1 = std::clamp(drc.r1, 1.0, 16.0);
    drc.r2 = std::clamp(drc.r2, 1.0, 16.0);
    drc.o1 = std::clamp(drc.o1, -12.0, 12.0);
    drc.o2 = std::clamp(drc.o2, -12.0, 12.0);
    return drc;
}

HwEqAglState normalizeHwEqAgl(HwEqAglState agl)
{
    // The times end at 500 here, so a "tc" of 800 that the compressor would keep comes out as 500.
    agl.tc = std::clamp(agl.tc, 1.0, 500.0);
    agl.atc = std::clamp(agl.atc, 1.0, 500.0);
    agl.rtc = std::clamp(agl.rtc, 1.0, 500.0);
    agl.th = std::clamp(agl.th, -24.0, 0.0);
    return agl;
}

Json HwEqAdvancedState::toSetJson() const
{
    Json object = Json::object();
    // The number tells the commands apart: 2 stores the whole chain, 0 in uiAdvancedToApiPartial
    // changes parts of it live, and 1 in hwEqBandCommand sets a band.
    object["type"] = 2;
    object["balance"] = group(balanceEnabled, balance);
    object["gain"] = group(gainEnabled, gain);
    object["dcBlock"] = group(dcBlockEnabled, dcBlock);
    object["drc"] = drc.toJson();
    object["agl"] = agl.toJson();
    return object;
}

HwEqAdvancedState apiAdvancedToUi(const std::optional<Json> &chain)
{
    if (!chain || !chain->is_object())
        return hwEqAdvancedDefaults;
    HwEqAdvancedState state;
    // std::tie unpacks the returned pair into the switch and its value. The last three arguments
    // are the lower limit, the upper limit and the default.
    std::tie(state.balanceEnabled, state.balance)
        = parseEnableValue(*chain, "balance", "balanceEnable", "balanceValue", 0, 1, 0.5);
    std::tie(state.gainEnabled, state.gain)
        = parseEnableValue(*chain, "gain", "gainEnable", "gainValue", -24, 24, 0);
    std::tie(state.dcBlockEnabled, state.dcBlock)
        = parseEnableValue(*chain, "dcBlock", "dcBlockEnable", "dcBlockValue", 0.01, 10, 10);

    const Json &drc = objectAt(*chain, "drc");
    // A default-constructed record supplies the fallbacks, so the default numbers stay in the
    // struct alone.
    const HwEqDrcState drcDefaults;
    // Normalising comes after the signs are settled, since it compares d1 with d2. Stored levels
    // of 60 and 70 read as -60 and -70, and d2 then ends at -59.
    state.drc = normalizeHwEqDrc({.isEnabled = isTrue(member(drc, "isEnabled")),
        .tc = numOr(member(drc, "tc"), drcDefaults.tc),
        .atc = numOr(member(drc, "atc"), drcDefaults.atc),
        .rtc = numOr(member(drc, "rtc"), drcDefaults.rtc),
        .d1 = normDbFs(member(drc, "d1"), drcDefaults.d1, -100, -50),
        .d2 = normDbFs(member(drc, "d2"), drcDefaults.d2, -100, -20),
        .r1 = numOr(member(drc, "r1"), drcDefaults.r1),
        .r2 = numOr(member(drc, "r2"), drcDefaults.r2),
        .o1 = numOr(member(drc, "o1"), drcDefaults.o1),
        .o2 = numOr(member(drc, "o2"), drcDefaults.o2)});

    const Json &agl = objectAt(*chain, "agl");
    const HwEqAglState aglDefaults;
    state.agl = normalizeHwEqAgl({.isEnabled = isTrue(member(agl, "isEnabled")),
        .tc = numOr(member(agl, "tc"), aglDefaults.tc),
        .atc = numOr(member(agl, "atc"), aglDefaults.atc),
        .rtc = numOr(member(agl, "rtc"), aglDefaults.rtc),
        .th = normDbFs(member(agl, "th"), aglDefaults.th, -24, 0)});
    return state;
}

bool HwEqAdvancedPatch::touchesDrc() const
{
    // Tests whether a field is given, not its value: a switch set to false or an offset of 0
    // counts as touched.
    return drcEnabled || drcTc || drcAtc || drcRtc || drcD1 || drcD2 || drcR1 || drcR2 || drcO1
        || drcO2;
}

bool HwEqAdvancedPatch::touchesAgl() const
{
    return aglEnabled || aglTc || aglTh || aglAtc || aglRtc;
}

bool HwEqAdvancedPatch::switchesOn() const
{
    // Here the value counts: a switch that is absent and one that is set to off both give false.
    return balanceEnabled.value_or(false) || gainEnabled.value_or(false)
        || dcBlockEnabled.value_or(false) || drcEnabled.value_or(false)
        || aglEnabled.value_or(false);
}

HwEqAdvancedState applyHwEqPatch(const HwEqAdvancedState &base, const HwEqAdvancedPatch &patch)
{
    HwEqAdvancedState next = base;
    next.balanceEnabled = patch.balanceEnabled.value_or(base.balanceEnabled);
    next.balance = patch.balance.value_or(base.balance);
    next.gainEnabled = patch.gainEnabled.value_or(base.gainEnabled);
    next.gain = patch.gain.value_or(base.gain);
    next.dcBlockEnabled = patch.dcBlockEnabled.value_or(base.dcBlockEnabled);
    next.dcBlock = patch.dcBlockCutoff.value_or(base.dcBlock);

    const HwEqDrcState &drc = base.drc;
    // The merged record is normalised as a whole, so a patch of one field can move another. With
    // d1 -80 and d2 -70, a patch setting d1 to -55 also lifts d2 to -54.
    next.drc = normalizeHwEqDrc({.isEnabled = patch.drcEnabled.value_or(drc.isEnabled),
        .tc = patch.drcTc.value_or(drc.tc),
        .atc = patch.drcAtc.value_or(drc.atc),
        .rtc = patch.drcRtc.value_or(drc.rtc),
        .d1 = patch.drcD1.value_or(drc.d1),
        .d2 = patch.drcD2.value_or(drc.d2),
        .r1 = patch.drcR1.value_or(drc.r1),
        .r2 = patch.drcR2.value_or(drc.r2),
        .o1 = patch.drcO1.value_or(drc.o1),
        .o2 = patch.drcO2.value_or(drc.o2)});

    const HwEqAglState &agl = base.agl;
    next.agl = normalizeHwEqAgl({.isEnabled = patch.aglEnabled.value_or(agl.isEnabled),
        .tc = patch.aglTc.value_or(agl.tc),
        .atc = patch.aglAtc.value_or(agl.atc),
        .rtc = patch.aglRtc.value_or(agl.rtc),
        .th = patch.aglTh.value_or(agl.th)});
    return next;
}

Json uiAdvancedToApiPartial(const HwEqAdvancedPatch &patch, const HwEqAdvancedState &next)
{
    // `next` must be the result of applying this same patch, because no value is taken from the
    // patch itself. An empty patch gives {"type": 0} alone.
    Json command = Json::object();
    command["type"] = 0;
    if (patch.balanceEnabled || patch.balance)
        command["balance"] = group(next.balanceEnabled, next.balance);
    if (patch.gainEnabled || patch.gain)
        command["gain"] = group(next.gainEnabled, next.gain);
    if (patch.dcBlockEnabled || patch.dcBlockCutoff)
        command["dcBlock"] = group(next.dcBlockEnabled, next.dcBlock);
    // The full record goes out because normalising may have moved a field that the patch does not
    // name, such as d2 after a change of d1.
    if (patch.touchesDrc())
        command["drc"] = next.drc.toJson();
    if (patch.touchesAgl())
        command["agl"] = next.agl.toJson();
    return command;
}

} // namespace orvia
