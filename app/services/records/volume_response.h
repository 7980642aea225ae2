#pragma once

#include "services/records/wire_record.h"

#include <QString>

#include <optional>

namespace orvia {

// The typed form of the volume answer; the level as decimal text.
struct VolumeResponse
{
    std::optional<QString> volumeValue;

    static constexpr std::string_view WireName = "VolumeResponse";
    static constexpr auto fields()
    {
        using R = VolumeResponse;
        return std::tuple{wireField("volumeValue", &R::volumeValue)};
    }

    friend bool operator==(const VolumeResponse &, const VolumeResponse &) = default;
};

} // namespace orvia
