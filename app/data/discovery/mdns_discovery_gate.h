#pragma once

#include "core/completer.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace orvia {

// Lets one mDNS browse of the app run at a time. Browses queue in call order; whoever needs
// the gate soon may ask the browse that holds it to stop (the browse polls for that itself).
// The root keeps one for the app and hands it to every browse and to the health checks that
// stop one; it must outlive the runs it admits.
class MdnsDiscoveryGate
{
public:
    using Action = std::function<QCoro::Task<>()>;

    MdnsDiscoveryGate();
    MdnsDiscoveryGate(const MdnsDiscoveryGate &) = delete;
    MdnsDiscoveryGate &operator=(const MdnsDiscoveryGate &) = delete;

    // Runs `action` when every earlier call has ended, whether it succeeded or failed, and
    // passes its failure on after releasing the gate. `onAcquired` runs once the gate is
    // taken, just before the action; when it throws, the action does not run.
    QCoro::Task<> runExclusive(Action action, std::function<void()> onAcquired = {});

    // True while a run holds the gate and has been asked to stop.
    [[nodiscard]] bool isCancelRequested() const;
    // Asks the run holding the gate to stop; nothing when the gate is free. Runs still queued
    // are not affected.
    void cancelCurrent();

private:
    struct CancelSignal
    {
        bool fired = false;
    };

    Completer<> m_tail;
    std::shared_ptr<CancelSignal> m_current;
};

} // namespace orvia
