#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace orvia {

// The message to show for a failed playlist search that the cloud refused for asking too often:
// an HTTP client failure answered with status 429 whose JSON body has the "code" "429.1"
// gives the body's trimmed "message"; std::nullopt when that is blank or absent, and for every
// other error.
[[nodiscard]] std::optional<QString> playlistSearchRateLimitMessage(std::exception_ptr error);

} // namespace orvia
