#pragma once

#include "services/records/wire_record.h"

#include <QString>

#include <optional>

namespace orvia {

// Tidal's session lookup ("/v1/sessions"). Without a non-empty `sessionId` there is no
// session to keep.
struct TidalSessionResponse
{
    std::optional<QString> sessionId = {};
    std::optional<QString> userId = {};
    std::optional<QString> countryCode = {};

    static constexpr std::string_view WireName = "TidalSessionResponse";
    static constexpr auto fields()
    {
        using R = TidalSessionResponse;
        return std::tuple{
            wireField("sessionId", &R::sessionId),
            wireField("userId", &R::userId),
            wireField("countryCode", &R::countryCode),
        };
    }

    friend bool operator==(const TidalSessionResponse &, const TidalSessionResponse &) = default;
};

} // namespace orvia
