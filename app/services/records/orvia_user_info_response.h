#pragma once

#include "services/records/wire_record.h"

#include <QString>

#include <optional>

namespace orvia {

// The member whose login the streamer holds ("/get_orvia_user_info"). An empty or absent
// `accessKey` means nobody is signed in on the streamer; a `code` of exactly "SLEEP" means the
// streamer is in standby and the answer says nothing about the member.
struct OrviaUserInfoResponse
{
    std::optional<QString> accessKey = {};
    std::optional<QString> email = {};
    std::optional<QString> userName = {};
    std::optional<QString> code = {};

    static constexpr std::string_view WireName = "OrviaUserInfoResponse";
    static constexpr auto fields()
    {
        using R = OrviaUserInfoResponse;
        return std::tuple{
            wireField("accesskey", "accessKey", &R::accessKey),
            wireField("email", &R::email),
            wireField("userName", &R::userName),
            wireField("code", &R::code),
        };
    }

    friend bool operator==(const OrviaUserInfoResponse &, const OrviaUserInfoResponse &) = default;
};

} // namespace orvia
