#pragma once

#include <functional>

namespace orvia::engine {
class Messenger;
} // namespace orvia::engine

namespace orvia {

// The runner's way to ask the app to give memory back: the channel "orvia/memory". Every call
// is answered with no result; "evictImageCache" first runs the eviction. Installed once per
// process; later installs change nothing.
class MemoryPressureChannel
{
public:
    static constexpr auto ChannelName = "orvia/memory";

    // False when the channel was installed already (the first handler stays).
    static bool install(engine::Messenger &messenger, std::function<void()> evictImageCache);
    [[nodiscard]] static bool isInstalled();

    // Forgets the installation, for tests that install on a messenger of their own.
    static void resetForTest();
};

} // namespace orvia
