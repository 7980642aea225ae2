/*
 * Registers the overlay types with the QML engine's type system, once per process.
 */
#include "orvia_one/core/overlay/overlay_qml_types.h"

#include "orvia_one/core/overlay/device_error_overlay_tracker.h"
#include "orvia_one/core/overlay/device_ui_noti_controller.h"
#include "orvia_one/core/overlay/force_update_overlay_state.h"
#include "orvia_one/core/overlay/hidden_while_suppressed.h"
#include "orvia_one/core/overlay/new_storage_overlay_state.h"
#include "orvia_one/core/overlay/overlay_suppression_registry.h"
#include "orvia_one/core/overlay/overlay_suppressor.h"

#include <QQmlEngine>

namespace orvia {

void registerOverlayQmlTypes()
{
    // The initialiser of a function-local static runs only on the first call, even if several
    // threads arrive together.
    static const bool registered = [] {
        qmlRegisterTypesAndRevisions<OverlaySuppressor, HiddenWhileSuppressed,
            OverlaySuppressionRegistry, DeviceErrorOverlayTracker, DeviceUiNotiController,
            ForceUpdateOverlayState, NewStorageOverlayState>("Orvia.Overlay", 1);
        // Declares version 1.0 itself, so that importing it does not depend on the revisions the
        // types carry.
        qmlRegisterModule("Orvia.Overlay", 1, 0);
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace orvia
