#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace orvia {

// The current audio signal path, the "item" object of the streamer's "/signal.path.get"
// answer. Texts are absent when the key is missing or null; the two maps are absent unless
// the streamer sent a non-empty object. The answer's other keys are not kept.
struct SignalPathData
{
    std::optional<QString> source = {};
    std::optional<QString> playType = {};
    std::optional<QString> model = {};
    std::optional<QString> output = {};
    std::optional<Json> hwEqBand = {};
    std::optional<Json> hwSetting = {};

    // Never fails: a value that is not an object gives every field absent.
    [[nodiscard]] static SignalPathData fromJson(const Json &map);

    friend bool operator==(const SignalPathData &, const SignalPathData &) = default;
};

// The signal path of an answer body: absent unless the body is an object whose "item" is one.
[[nodiscard]] std::optional<SignalPathData> signalPathDataFromResponse(const Json &body);

} // namespace orvia
