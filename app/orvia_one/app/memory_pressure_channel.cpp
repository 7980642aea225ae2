#include "orvia_one/app/memory_pressure_channel.h"

#include "engine/method_channel.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

bool &installed()
{
    static bool value = false;
    return value;
}

} // namespace ORVIA_UNIT
} // namespace

bool MemoryPressureChannel::install(
    engine::Messenger &messenger, std::function<void()> evictImageCache)
{
    if (ORVIA_UNIT::installed())
        return false;
    ORVIA_UNIT::installed() = true;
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
    return ORVIA_UNIT::installed();
}

void MemoryPressureChannel::resetForTest()
{
    ORVIA_UNIT::installed() = false;
}

} // namespace orvia
