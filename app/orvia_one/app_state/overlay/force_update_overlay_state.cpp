/*
 * Combines the controller's flag with the suppression state and stores no result: isShown() works
 * it out on each call, and a change in either source is passed on as changed(). The signal can
 * therefore arrive with the answer unchanged, for example when only the new-storage notice moved.
 */
#include "orvia_one/app_state/overlay/force_update_overlay_state.h"

#include "orvia_one/app_state/overlay/device_ui_noti_controller.h"
#include "orvia_one/app_state/overlay/hidden_while_suppressed.h"

namespace orvia {

ForceUpdateOverlayState::ForceUpdateOverlayState(
    DeviceUiNotiController *controller, OverlaySuppressionRegistry *registry, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_suppression(new HiddenWhileSuppressed(registry, this))
{
    connect(m_suppression, &HiddenWhileSuppressed::hiddenChanged, this,
        &ForceUpdateOverlayState::changed);
    if (m_controller) {
        connect(m_controller, &DeviceUiNotiController::changed, this,
            &ForceUpdateOverlayState::changed);
    }
}

ForceUpdateOverlayState::~ForceUpdateOverlayState() = default;

bool ForceUpdateOverlayState::isShown() const
{
    // A null or destroyed controller reads as not shown.
    return m_controller && m_controller->isForceUpdate() && !m_suppression->isHidden();
}

} // namespace orvia

#include "moc_force_update_overlay_state.cpp"
