#pragma once

#include "core/clock.h"
#include "orvia_one/shared/shell/music_service.h"

#include <QObject>

#include <functional>

namespace orvia {

class CurrentBranchTracker;
class EventController;
class OrviaPreferences;
class UrlRouter;

// Pops branch `branch`'s stack to its first page; nothing when the branch has no stack.
void popServiceBranchToRoot(UrlRouter &router, int branch);
// The services hub's stack mode ("settings.minimizeBottomBars"): the services run as pages of
// the hub's branch ("/services/tidal") instead of branches of their own.
[[nodiscard]] bool isServiceHubStackMode(OrviaPreferences &preferences);

// Opens the services of the hub: the service's branch at its first page, or in the hub's
// stack mode the hub's copy of the service's root on the hub's branch. Made once by the
// composition root.
class ServiceNavigator : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        // All must outlive the navigator.
        UrlRouter &router;
        Clock &clock;
        // The shell's branch switch (it honours pending resets); empty: the router's.
        std::function<void(int)> switchBranch = {};
        // Null: no branch is recorded or announced.
        CurrentBranchTracker *branch = nullptr;
        EventController *events = nullptr;
        // Whether the hub runs the services as its own pages; empty: never.
        std::function<bool()> hubStackMode = {};
    };

    explicit ServiceNavigator(Inputs inputs, QObject *parent = nullptr);
    ~ServiceNavigator() override;

    void open(MusicService service);
    // Records `branch` as the one shown and announces it (BottomTabChangedEvent) after the
    // switch has settled.
    void notifyServiceBranchOpened(int branch);

private:
    Q_DISABLE_COPY_MOVE(ServiceNavigator)

    Inputs m_inputs;
    TimerHandle m_announce;
};

} // namespace orvia
