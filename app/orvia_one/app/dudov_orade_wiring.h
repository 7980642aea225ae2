#pragma once

#include <QCoroTask>

#include <functional>
#include <memory>

namespace orvia {

class AppDependencies;
class Clock;
class CurrentBranchTracker;
class DialogService;
class DudovOradeScreens;
class DudovOradeUpdateOverlayState;
class DudovOradeWaiting;
class DudovOradeWaitingOverlayState;
class EventController;
class OverlaySuppressionRegistry;
class PcSettingsNav;
class ToastBloc;
class UrlRouter;
struct DudovOradeCache;

// The streamer's app store: the store pane's maker, the one list every pane starts from, the
// one waiting flag and the two overlays of the window (the waiting overlay and the store
// notice).
struct DudovOradeWiring
{
    DudovOradeWiring();
    ~DudovOradeWiring();
    DudovOradeWiring(const DudovOradeWiring &) = delete;
    DudovOradeWiring &operator=(const DudovOradeWiring &) = delete;

    std::unique_ptr<DudovOradeCache> cache;
    std::unique_ptr<DudovOradeWaiting> waiting;
    std::unique_ptr<DudovOradeScreens> screens;
    std::unique_ptr<DudovOradeWaitingOverlayState> waitingOverlay;
    std::unique_ptr<DudovOradeUpdateOverlayState> updateOverlay;
};

struct DudovOradeWiringInputs
{
    // All must outlive the wiring, as must every non-null pointer below.
    AppDependencies &root;
    EventController &events;
    Clock &clock;
    UrlRouter *router = nullptr;
    PcSettingsNav *nav = nullptr;
    CurrentBranchTracker *branch = nullptr;
    OverlaySuppressionRegistry *suppression = nullptr;
    DialogService *dialogs = nullptr;
    ToastBloc *toasts = nullptr;
    std::function<QCoro::Task<>()> nextFrame = {};
};

[[nodiscard]] std::unique_ptr<DudovOradeWiring> makeDudovOradeWiring(
    const DudovOradeWiringInputs &inputs);

} // namespace orvia
