#pragma once

#include "orvia_one/app_state/volume/volume_keys_host.h"

#include <QVariant>

namespace orvia {

// The native volume-key service's events turned into orders: a key press or a drag of the
// service's overlay becomes a volume for the amplifier while it is the volume host, else for
// the streamer, or a toast where the streamer's volume cannot move ("max_vol_check",
// "disable_preout_level", "str_volume_not_supported"); a release ends the hold.
//
// A part of VolumeHardwareController, which lives exactly as long.
class VolumeKeyEvents
{
public:
    // `host` must outlive the part.
    explicit VolumeKeyEvents(VolumeKeysHost &host) : m_host(host) { }

    // One event of the native service; a null event is skipped.
    void handleNativeEvent(const QVariant &event);
    // `fraction` 0..1 of the target's full scale, taken as a drag of the service's overlay.
    void dragTo(double fraction);

private:
    Q_DISABLE_COPY_MOVE(VolumeKeyEvents)

    VolumeKeysHost &m_host;
};

} // namespace orvia
