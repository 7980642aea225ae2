#pragma once

#include "services/records/tidal_token_user_dto.h"
#include "services/records/wire_record.h"

#include <QString>

#include <optional>

namespace orvia {

// Tidal's OAuth token answer, for a code exchange and for a refresh alike. `expiresIn` is
// text: a lifetime sent as a number arrives as its digits.
struct TidalTokenResponse
{
    std::optional<QString> accessToken = {};
    std::optional<QString> refreshToken = {};
    std::optional<QString> tokenType = {};
    std::optional<QString> expiresIn = {};
    std::optional<TidalTokenUserDTO> user = {};

    static constexpr std::string_view WireName = "TidalTokenResponse";
    static constexpr auto fields()
    {
        using R = TidalTokenResponse;
        return std::tuple{
            wireField("access_token", "accessToken", &R::accessToken),
            wireField("refresh_token", "refreshToken", &R::refreshToken),
            wireField("token_type", "tokenType", &R::tokenType),
            wireField("expires_in", "expiresIn", &R::expiresIn),
            wireField("user", &R::user),
        };
    }

    friend bool operator==(const TidalTokenResponse &, const TidalTokenResponse &) = default;
};

} // namespace orvia
