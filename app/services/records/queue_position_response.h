#pragma once

#include "services/records/wire_record.h"

#include <QString>

#include <optional>

namespace orvia {

// The current entry of the streamer's play queue ("/total_queue_get").
struct QueuePositionResponse
{
    // Index as decimal text.
    std::optional<QString> position;
    std::optional<QString> playType;

    static constexpr std::string_view WireName = "QueuePositionResponse";
    static constexpr auto fields()
    {
        using R = QueuePositionResponse;
        return std::tuple{wireField("position", &R::position), wireField("playType", &R::playType)};
    }

    friend bool operator==(const QueuePositionResponse &, const QueuePositionResponse &) = default;
};

} // namespace orvia
