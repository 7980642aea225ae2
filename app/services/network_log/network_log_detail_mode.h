#pragma once

namespace orvia {

// How much the network log captures. The numbers are what "settings.networkLogDetailMode"
// stores.
enum class NetworkLogDetailMode {
    Basic = 1, // neither request nor answer text
    RequestBody = 2, // the request text only
    ResponseBody = 3, // the answer body only
    Full = 4, // both
};

// The mode stored as `value`; any number but 1 to 4 reads as Basic.
[[nodiscard]] constexpr NetworkLogDetailMode networkLogDetailModeFromValue(int value)
{
    return value >= 1 && value <= 4 ? NetworkLogDetailMode(value) : NetworkLogDetailMode::Basic;
}

[[nodiscard]] constexpr bool capturesRequests(NetworkLogDetailMode mode)
{
    return mode == NetworkLogDetailMode::RequestBody || mode == NetworkLogDetailMode::Full;
}

[[nodiscard]] constexpr bool capturesResponses(NetworkLogDetailMode mode)
{
    return mode == NetworkLogDetailMode::ResponseBody || mode == NetworkLogDetailMode::Full;
}

} // namespace orvia
