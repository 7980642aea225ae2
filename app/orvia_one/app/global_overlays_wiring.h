#pragma once

// What the app's global overlays follow: the suppression keys, the streamer's notices and the
// CD notice.

#include "core/event_controller.h"

#include <memory>

class QQuickWindow;

namespace orvia {

class BusyOverlayController;
class CdPlayBlockPresenter;
class CustomNotiOverlayController;
class HiddenWhileSuppressed;
class OverlaySuppressionRegistry;
class ToastOverlayController;

// Hands the busy overlay the suppression registry's verdict, hides the toasts and the custom
// notices while a suppression key is up, passes them the bus's device notices, and tells the
// toasts whether the CD notice is up. The app object makes one once its overlays exist; it
// goes before them.
class GlobalOverlaysWiring
{
public:
    struct Inputs
    {
        BusyOverlayController &busy;
        ToastOverlayController &toasts;
        CustomNotiOverlayController &notices;
        CdPlayBlockPresenter &cdNotice;
        // Null: nothing hides the overlays, and the busy overlay asks no registry.
        OverlaySuppressionRegistry *suppression = nullptr;
        // Null: no device notices.
        EventController *events = nullptr;
        // The registry's frame window; null: none.
        QQuickWindow *window = nullptr;
    };

    explicit GlobalOverlaysWiring(Inputs inputs);
    ~GlobalOverlaysWiring();
    GlobalOverlaysWiring(const GlobalOverlaysWiring &) = delete;
    GlobalOverlaysWiring &operator=(const GlobalOverlaysWiring &) = delete;

private:
    void followSuppression();
    void listenForDeviceNotices();

    Inputs m_inputs;
    std::unique_ptr<HiddenWhileSuppressed> m_overlaysHidden;
    // The streamer's toasts and notices, and the reconnection toast.
    EventSubscription m_toastNotiSubscription;
    EventSubscription m_reconnectedSubscription;
    EventSubscription m_certificateSubscription;
    EventSubscription m_queueFileSubscription;
    EventSubscription m_customNotiSubscription;
};

} // namespace orvia
