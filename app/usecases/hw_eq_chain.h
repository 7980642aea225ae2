#pragma once

#include "core/json.h"

#include <optional>

namespace orvia {

// The streamer's dynamic range compressor behind the equaliser. Fields carry their JSON keys'
// names; times in ms, thresholds in dBFS, ratios n:1, offsets in dB.
struct HwEqDrcState
{
    bool isEnabled = false;
    double tc = 100;
    double atc = 10;
    double rtc = 100;
    double d1 = -80;
    double d2 = -20;
    double r1 = 1;
    double r2 = 2;
    double o1 = 0;
    double o2 = 0;

    // {"isEnabled", "tc", "atc", "rtc", "d1", "d2", "r1", "r2", "o1", "o2"}, the switch a bool
    // and the others reals.
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const HwEqDrcState &, const HwEqDrcState &) = default;
};

// The automatic gain limiter: times in ms, threshold in dBFS.
struct HwEqAglState
{
    bool isEnabled = false;
    double tc = 100;
    double atc = 10;
    double rtc = 100;
    double th = -20;

    // {"isEnabled", "tc", "atc", "rtc", "th"}.
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const HwEqAglState &, const HwEqAglState &) = default;
};

// Thresholds into -100..-50 and -100..-20 with d2 at least d1 + 1; times 1..1000 ms; ratios
// 1..16; offsets -12..+12 dB.
[[nodiscard]] HwEqDrcState normalizeHwEqDrc(HwEqDrcState drc);
// Times 1..500 ms; threshold -24..0 dBFS.
[[nodiscard]] HwEqAglState normalizeHwEqAgl(HwEqAglState agl);

// The processing chain behind the ten bands: balance (0 left .. 1 right), gain (dB), DC block
// (cut-off Hz), compressor and limiter.
struct HwEqAdvancedState
{
    bool balanceEnabled = false;
    double balance = 0.5;
    bool gainEnabled = false;
    double gain = 0;
    bool dcBlockEnabled = false;
    double dcBlock = 10;
    HwEqDrcState drc = {};
    HwEqAglState agl = {};

    // The store command: {"type": 2, "balance", "gain", "dcBlock", "drc", "agl"}, complete.
    [[nodiscard]] Json toSetJson() const;

    friend bool operator==(const HwEqAdvancedState &, const HwEqAdvancedState &) = default;
};

// Every section off at its default: what a chain reset stores and what stands in for a chain
// not read yet.
inline const HwEqAdvancedState hwEqAdvancedDefaults{};

// The streamer's stored chain, read tolerantly: a group may say "enable" for "isEnabled", the
// three simple groups may come flat ("balanceEnable", "balanceValue" and the like), only the
// JSON `true` switches a section on, a value of the wrong JSON type is its default, a positive
// dBFS level is taken as negative, and "drc" or "agl" that is no object is absent. None: the
// defaults.
[[nodiscard]] HwEqAdvancedState apiAdvancedToUi(const std::optional<Json> &chain);

// A change asked for by one control of the chain view; an absent field leaves its setting.
struct HwEqAdvancedPatch
{
    std::optional<bool> balanceEnabled = {};
    std::optional<double> balance = {};
    std::optional<bool> gainEnabled = {};
    std::optional<double> gain = {};
    std::optional<bool> dcBlockEnabled = {};
    std::optional<double> dcBlockCutoff = {};
    std::optional<bool> drcEnabled = {};
    std::optional<double> drcTc = {};
    std::optional<double> drcAtc = {};
    std::optional<double> drcRtc = {};
    std::optional<double> drcD1 = {};
    std::optional<double> drcD2 = {};
    std::optional<double> drcR1 = {};
    std::optional<double> drcR2 = {};
    std::optional<double> drcO1 = {};
    std::optional<double> drcO2 = {};
    std::optional<bool> aglEnabled = {};
    std::optional<double> aglTc = {};
    std::optional<double> aglTh = {};
    std::optional<double> aglAtc = {};
    std::optional<double> aglRtc = {};

    [[nodiscard]] bool touchesDrc() const;
    [[nodiscard]] bool touchesAgl() const;
    // It switches one of the five sections on.
    [[nodiscard]] bool switchesOn() const;

    friend bool operator==(const HwEqAdvancedPatch &, const HwEqAdvancedPatch &) = default;
};

// `base` with the patch: the compressor and limiter normalised after their fields are set, the
// balance, gain and DC-block values taken as given (their controls keep them in range).
[[nodiscard]] HwEqAdvancedState applyHwEqPatch(
    const HwEqAdvancedState &base, const HwEqAdvancedPatch &patch);

// The live command of a patch: {"type": 0} with only the groups it touched, each whole ("drc"
// and "agl" as the new records; a simple group with both its halves from `next` where the patch
// gave one).
[[nodiscard]] Json uiAdvancedToApiPartial(
    const HwEqAdvancedPatch &patch, const HwEqAdvancedState &next);

} // namespace orvia
