#pragma once

#include "services/records/wire_record.h"

#include <QString>

#include <optional>

namespace orvia {

// The Tidal account a token belongs to: the "user" object of the token answer.
struct TidalTokenUserDTO
{
    std::optional<QString> userId = {};
    std::optional<QString> username = {};
    std::optional<QString> countryCode = {};

    static constexpr std::string_view WireName = "TidalTokenUserDTO";
    static constexpr auto fields()
    {
        using R = TidalTokenUserDTO;
        return std::tuple{
            wireField("userId", &R::userId),
            wireField("username", &R::username),
            wireField("countryCode", &R::countryCode),
        };
    }

    friend bool operator==(const TidalTokenUserDTO &, const TidalTokenUserDTO &) = default;
};

} // namespace orvia
