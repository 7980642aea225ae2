#pragma once

#include "core/clock.h"
#include "core/event_controller.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

namespace orvia {

class CurrentBranchTracker;
class DeviceSessionController;
class UrlRouter;

// Puts the shell's branch stacks back to a known place: after a change of streamer every
// branch but home is reset and home is shown, and a member signed out of a streaming service
// while on its pages is brought back to the service's first page (which then asks to sign in).
// A branch whose stack could not be reset yet stays pending until the member opens it. Made
// once by the composition root.
class ServiceStackReconciler
{
public:
    struct Inputs
    {
        // All must outlive the reconciler; each may be null.
        UrlRouter *router = nullptr;
        CurrentBranchTracker *branch = nullptr;
        DeviceSessionController *session = nullptr;
        // Whether a shared link is being routed now; empty: never.
        std::function<bool()> shareRouteHeld = {};
    };

    explicit ServiceStackReconciler(Inputs inputs);

    // Whether `branch` was pending; it is not afterwards. The shell asks when the member picks
    // a branch: a pending one opens at its first page.
    bool consumePendingReset(int branch);
    [[nodiscard]] bool isPending(int branch) const { return m_pending.contains(branch); }

    // Every branch but home pending and popped to its first page, maybe a new device session,
    // then home. Unforced, nothing while a shared link is routed.
    void resetToHome(bool bumpSession, bool force = false);
    // On the service's own branch, or below `serviceRoot` ("/tidal") or its hub copy
    // ("/services/tidal") on the hub or another service branch: everything above the shell and
    // the service's pages go, back to the service's root.
    void resetToServiceLogin(const QString &serviceRoot);

private:
    Inputs m_inputs;
    QSet<int> m_pending;
};

// The reconciler's listener for the whole run: a streamer chosen anew (a device switch) sends
// every branch home after the next frame, unless a shared link is being routed. Shows nothing.
class ServiceStackReconcileHost : public QObject
{
    Q_OBJECT

public:
    // All must outlive the host.
    ServiceStackReconcileHost(ServiceStackReconciler &reconciler, EventController &events,
        Clock &clock, QObject *parent = nullptr);
    ~ServiceStackReconcileHost() override;

private:
    Q_DISABLE_COPY_MOVE(ServiceStackReconcileHost)

    ServiceStackReconciler &m_reconciler;
    Clock &m_clock;
    EventSubscription m_deviceChanges;
    TimerHandle m_nextFrame;
};

} // namespace orvia
