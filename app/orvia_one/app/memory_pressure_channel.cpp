#include "orvia_one/app/memory_pressure_channel.h"

#include "engine/method_channel.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace memory_pressure_detail {

bool &installed()
{
    static bool value = false;
    return value;
}

} // namespace memory_pressure_detail

bool MemoryPressureChannel::install(
    engine::Messenger &messenger, std::function<void()> evictImageCache)
{
    if (memory_pressure_detail::installed())
        return false;
    memory_pressure_detail::installed() = true;
    engine::MethodChannel channel(messenger, QString::fromLatin1(ChannelName));
    channel.setMethodCallHandler([evict = std::move(evictImageCache)](
                                     const engine::MethodCall &call,
                                     const engine::MethodResponder &responder) {
        if (call.method == u"evictImageCache"_s && evict)
            evict();
        responder.success();
    });
    return true;
}

bool MemoryPressureChannel::isInstalled()
{
    return memory_pressure_detail::installed();
}

void MemoryPressureChannel::resetForTest()
{
    memory_pressure_detail::installed() = false;
}

} // namespace orvia
