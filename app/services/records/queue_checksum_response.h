#pragma once

#include "services/records/wire_record.h"

#include <QString>

#include <optional>

namespace orvia {

// The checksum of the streamer's play queue ("/total_queue_get_checksum"); absent matches no
// cached copy.
struct QueueChecksumResponse
{
    std::optional<QString> checkSum;

    static constexpr std::string_view WireName = "QueueChecksumResponse";
    static constexpr auto fields()
    {
        using R = QueueChecksumResponse;
        return std::tuple{wireField("checkSum", &R::checkSum)};
    }

    friend bool operator==(const QueueChecksumResponse &, const QueueChecksumResponse &) = default;
};

} // namespace orvia
