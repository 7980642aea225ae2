#pragma once

#include "services/records/wire_record.h"

#include <QString>

#include <optional>

namespace orvia {

// The mute state ("/mute.state.get"): 0 not muted, any other value muted. Only a whole
// number is read; absent leaves the last known state as it is.
struct MuteResponse
{
    std::optional<int> mute;

    static constexpr std::string_view WireName = "MuteResponse";
    static constexpr auto fields()
    {
        using R = MuteResponse;
        return std::tuple{wireField("mute", &R::mute)};
    }

    friend bool operator==(const MuteResponse &, const MuteResponse &) = default;
};

} // namespace orvia
