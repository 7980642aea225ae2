#pragma once

#include "services/records/wire_record.h"

#include <QString>

#include <optional>

namespace orvia {

// The streamer's health check ("/check_server"). A `code` of exactly "error" means unhealthy;
// "SLEEP" (after trimming and upper-casing) or `isSleep` means standby.
struct DeviceHealthResponse
{
    std::optional<QString> code;
    std::optional<bool> isSleep;

    static constexpr std::string_view WireName = "DeviceHealthResponse";
    static constexpr auto fields()
    {
        using R = DeviceHealthResponse;
        return std::tuple{wireField("code", &R::code), wireField("isSleep", &R::isSleep)};
    }

    friend bool operator==(const DeviceHealthResponse &, const DeviceHealthResponse &) = default;
};

} // namespace orvia
