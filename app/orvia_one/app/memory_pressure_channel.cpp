/*
 * Registers, once per object, the handler that empties the image cache on request.
 */
#include "orvia_one/app/memory_pressure_channel.h"

#include "engine/method_channel.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

bool MemoryPressureChannel::install(
    engine::Messenger &messenger, std::function<void()> evictImageCache)
{
    if (m_installed)
        return false;
    m_installed = true;
    engine::MethodChannel channel(messenger, QString::fromLatin1(ChannelName));
    channel.setMethodCallHandler(
        [evict = std::move(evictImageCache)](
            const engine::MethodCall &call, const engine::MethodResponder &responder) {
            // An empty eviction function is allowed: the call then evicts nothing and is still
            // answered with success, as are calls of other methods.
            if (call.method == u"evictImageCache"_s && evict)
                evict();
            responder.success();
        });
    return true;
}

} // namespace orvia
