/*
 * Builds the JSON login body for the streamer from the stored Qobuz account, working on copies so
 * that the account stays unchanged.
 */
#include "models/qobuz_user.h"

#include "core/lenient_json.h"

#include <array>

namespace orvia {

Json QobuzUser::toLoginUserItem() const
{
    static constexpr std::array<const char *, 7> rightKeys{
        "hfp_purchase",
        "hires_purchases_streaming",
        "hires_streaming",
        "lossless_streaming",
        "lossy_streaming",
        "mobile_streaming",
        "offline_streaming",
    };
    // Other credential keys pass through as stored; only "parameters" is rebuilt below.
    Json sentCredential = credential.is_object() ? credential : Json::object();
    const Json *stored = member(credential, "parameters");
    Json parameters = Json::object();
    for (const char *key : rightKeys) {
        const Json *value = stored && stored->is_object() ? member(*stored, key) : nullptr;
        // A default Json is null, so a missing right is still sent as a key, and keys outside the
        // list are dropped.
        parameters[key] = value ? *value : Json();
    }
    sentCredential["parameters"] = std::move(parameters);

    Json id;
    // The empty id is handled first, so it goes out as the number 0 and not as an empty text.
    if (userId.isEmpty())
        id = 0;
    else if (const auto number = parseIntegerText(userId))
        id = *number;
    else
        id = userId;

    Json user = Json::object();
    user["credential"] = std::move(sentCredential);
    user["email"] = email;
    user["id"] = std::move(id);

    Json body = Json::object();
    body["user"] = std::move(user);
    body["user_auth_token"] = authToken;
    body["user_expires_in"] = expiresIn;
    body["user_refresh_token"] = refreshToken;
    return body;
}

} // namespace orvia
