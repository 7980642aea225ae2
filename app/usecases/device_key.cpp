/*
 * Cuts the last four characters off a device token: "abcdef" gives "ab", but "abcd" stays whole
 * rather than becoming empty.
 */
#include "usecases/device_key.h"

namespace orvia {

std::optional<QString> deviceKeyOf(const std::optional<QString> &deviceToken)
{
    if (!deviceToken || deviceToken->isEmpty())
        return std::nullopt;
    if (deviceToken->size() <= 4)
        return deviceToken;
    return deviceToken->chopped(4);
}

} // namespace orvia
