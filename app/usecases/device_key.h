#pragma once

#include <QString>

#include <optional>

namespace orvia {

// The streamer's key toward the maker's event and app-store services: its device token without
// the last four characters, so the whole token never leaves for the cloud. A token of one to
// four characters is the key as it stands; an absent or empty token gives no key. The token is
// taken as given (callers that trim do so first).
[[nodiscard]] std::optional<QString> deviceKeyOf(const std::optional<QString> &deviceToken);

} // namespace orvia
