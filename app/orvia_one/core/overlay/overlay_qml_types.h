#pragma once

namespace orvia {

// Makes the suppression and notice types known to QML as the module "Orvia.Overlay" 1.0:
// OverlaySuppressor and HiddenWhileSuppressed (creatable), OverlaySuppressionRegistry,
// DeviceErrorOverlayTracker, DeviceUiNotiController, ForceUpdateOverlayState and
// NewStorageOverlayState (read only). The app layer has no QML plugin of its own, so the app
// calls this once before it loads its first QML file; later calls do nothing.
void registerOverlayQmlTypes();

} // namespace orvia
