/*
 * Answers every storefront request with an exception, which the caller meets when it awaits the
 * task.
 */
#include "sources/apple_music/apple_music_native_bridge.h"

#include <stdexcept>

namespace orvia {

QCoro::Task<QString> AppleMusicNativeBridge::storefrontCountryCode() const
{
    throw std::runtime_error("no handler on the orvia/apple_music channel");
    // Never reached, but it makes the function a coroutine.
    co_return QString();
}

} // namespace orvia
