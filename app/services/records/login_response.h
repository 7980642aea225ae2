#pragma once

#include "services/records/wire_record.h"

#include <QString>

#include <optional>

namespace orvia {

// The cloud's answer to a member login. A `code` of exactly "200" means signed in; otherwise
// `message` (trimmed) is the reason to show. `accessToken` is a JWT whose "id" claim is the
// member id; an absent `email` leaves the address the user typed.
struct LoginResponse
{
    std::optional<QString> accessToken = {};
    std::optional<QString> email = {};
    std::optional<QString> userName = {};
    std::optional<QString> profileImage = {};
    std::optional<QString> code = {};
    std::optional<QString> message = {};

    static constexpr std::string_view WireName = "LoginResponse";
    static constexpr auto fields()
    {
        using R = LoginResponse;
        return std::tuple{
            wireField("accessToken", &R::accessToken),
            wireField("email", &R::email),
            wireField("userName", &R::userName),
            wireField("profileImage", &R::profileImage),
            wireField("code", &R::code),
            wireField("message", &R::message),
        };
    }

    friend bool operator==(const LoginResponse &, const LoginResponse &) = default;
};

} // namespace orvia
