#pragma once

#include "orvia_one/app_state/volume/volume_hardware_platform.h"

#include <QPointer>

namespace orvia {

// The volume-key service of this platform: the keyboard's volume keys while the app's window
// has the focus. While the last configuration is enabled it takes the keys (the window's other
// handlers never see them) and reports each press, repeat and release; while it is disabled the
// keys pass on untouched. A press reports the volume its overlay would show next: the
// configuration's volume one step on (a TB290 amplifier's 0..100 in sixtieths, else single
// steps), kept within 0 … "maximumVolume".
class WindowVolumeKeys : public VolumeHardwarePlatform
{
    Q_OBJECT

public:
    using VolumeHardwarePlatform::VolumeHardwarePlatform;

    QCoro::Task<> configureNativeVolume(QVariantMap configuration) override;

    // Watches `target`'s key events (the main window) until it or this service goes.
    void attach(QObject *target);

    [[nodiscard]] const QVariantMap &configuration() const { return m_configuration; }
    [[nodiscard]] bool isEnabled() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariantMap m_configuration;
    QPointer<QObject> m_target;
};

} // namespace orvia
