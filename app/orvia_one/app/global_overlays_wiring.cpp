/*
 * Connects the overlay controllers to the signals and events they react to, and holds no overlay
 * rules of its own. The constructor does the work: given a registry, it installs the busy
 * overlay's query; it then applies the current suppression state to toasts and notices and
 * subscribes both to the bus. From there on, control arrives through signals and event callbacks.
 * The controllers are held by reference, so they must outlive this object.
 */
#include "orvia_one/app/global_overlays_wiring.h"

#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/overlay/hidden_while_suppressed.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/cd/guard/cd_play_block_presenter.h"
#include "ui_kit/busy_overlay_controller.h"
#include "ui_kit/custom_noti_overlay_controller.h"
#include "ui_kit/toast_overlay_controller.h"

#include <QPointer>

namespace orvia {

// The busy overlay follows the suppression registry; the toasts and notices hide with it and
// hear the streamer's notices and the CD guard.
GlobalOverlaysWiring::GlobalOverlaysWiring(Inputs inputs)
    : m_inputs(inputs)
    , m_overlaysHidden(std::make_unique<HiddenWhileSuppressed>(inputs.suppression))
{
    if (OverlaySuppressionRegistry *registry = m_inputs.suppression) {
        if (m_inputs.window)
            registry->setFrameWindow(m_inputs.window);
        // The query may be asked after the registry has gone; the null pointer then answers false,
        // so the busy overlay is not hidden.
        QPointer<OverlaySuppressionRegistry> guarded(registry);
        m_inputs.busy.setSuppressionQuery(
            [guarded] { return guarded && guarded->hidesBusyOverlay(); });
        QObject::connect(registry, &OverlaySuppressionRegistry::changed, &m_inputs.busy,
            &BusyOverlayController::reconcile);
    }
    // The receiver is m_overlaysHidden, which this object owns, so the connection ends before the
    // captured `this` goes stale.
    QObject::connect(m_overlaysHidden.get(), &HiddenWhileSuppressed::hiddenChanged,
        m_overlaysHidden.get(), [this] { followSuppression(); });
    // hiddenChanged reports changes only, so a key already up at this point would be missed
    // without this first call.
    followSuppression();
    listenForDeviceNotices();
    CdPlayBlockPresenter *cdNotice = &m_inputs.cdNotice;
    QObject::connect(cdNotice, &CdPlayBlockPresenter::changed, &m_inputs.toasts,
        [toasts = &m_inputs.toasts, cdNotice] { toasts->setCdNoticeShown(cdNotice->isVisible()); });
}

GlobalOverlaysWiring::~GlobalOverlaysWiring() = default;

void GlobalOverlaysWiring::followSuppression()
{
    const bool hidden = m_overlaysHidden->isHidden();
    m_inputs.toasts.setHiddenBySuppression(hidden);
    m_inputs.notices.setHiddenBySuppression(hidden);
}

// The overlays' rules live with their controllers; this only hands them the bus's events, for
// as long as the overlays exist.
void GlobalOverlaysWiring::listenForDeviceNotices()
{
    if (!m_inputs.events)
        return;
    ToastOverlayController *toasts = &m_inputs.toasts;
    CustomNotiOverlayController *notices = &m_inputs.notices;
    // DeviceNotiEvent is subscribed to twice, here and for the notices below, so one event reaches
    // both controllers.
    m_toastNotiSubscription = m_inputs.events->subscribe<DeviceNotiEvent>(
        toasts, [toasts](const DeviceNotiEvent &event) {
            toasts->handleDeviceNoti(event.messageType, event.body);
        });
    m_reconnectedSubscription = m_inputs.events->subscribe<DeviceReconnectedEvent>(
        toasts, [toasts](const DeviceReconnectedEvent &event) {
            toasts->handleDeviceReconnected(event.label);
        });
    m_certificateSubscription = m_inputs.events->subscribe<DeviceCertificateRejectedEvent>(
        toasts, [toasts](const DeviceCertificateRejectedEvent &) {
            toasts->handleDeviceCertificateRejected();
        });
    m_queueFileSubscription = m_inputs.events->subscribe<QueueFileUnreadableEvent>(toasts,
        [toasts](const QueueFileUnreadableEvent &) { toasts->handleQueueFileUnreadable(); });
    m_customNotiSubscription = m_inputs.events->subscribe<DeviceNotiEvent>(
        notices, [notices](const DeviceNotiEvent &event) {
            notices->handleDeviceNoti(event.messageType, event.body);
        });
}

} // namespace orvia
