#pragma once

#include <QCoroTask>

#include <functional>

namespace orvia {

// Lets one mDNS browse of the app run at a time. Browses queue in call order; whoever needs
// the gate soon may ask the browse that holds it to stop (the browse polls for that itself).
class MdnsDiscoveryGate
{
public:
    using Action = std::function<QCoro::Task<>()>;

    // Runs `action` when every earlier call has ended, whether it succeeded or failed, and
    // passes its failure on after releasing the gate. `onAcquired` runs once the gate is
    // taken, just before the action; when it throws, the action does not run.
    static QCoro::Task<> runExclusive(Action action, std::function<void()> onAcquired = {});

    // True while a run holds the gate and has been asked to stop.
    [[nodiscard]] static bool isCancelRequested();
    // Asks the run holding the gate to stop; nothing when the gate is free. Runs still queued
    // are not affected.
    static void cancelCurrent();
};

} // namespace orvia
