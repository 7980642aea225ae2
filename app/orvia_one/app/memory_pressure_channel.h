#pragma once

#include <functional>

namespace orvia::engine {
class Messenger;
} // namespace orvia::engine

namespace orvia {

// The runner's way to ask the app to give memory back: the channel "orvia/memory". Every call
// is answered with no result; "evictImageCache" first runs the eviction. The start-up keeps
// one and installs it once; later installs change nothing.
class MemoryPressureChannel
{
public:
    static constexpr auto ChannelName = "orvia/memory";

    // False when this one was installed already (the first handler stays).
    bool install(engine::Messenger &messenger, std::function<void()> evictImageCache);
    [[nodiscard]] bool isInstalled() const { return m_installed; }

private:
    bool m_installed = false;
};

} // namespace orvia
