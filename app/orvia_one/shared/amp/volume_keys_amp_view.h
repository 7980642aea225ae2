#pragma once

#include "orvia_one/app_state/volume/volume_hardware_controller.h"

#include <QPointer>

namespace orvia {

class RemoteAmpBloc;
struct RemoteAmpState;

// The amplifier as the volume keys read it.
[[nodiscard]] VolumeHardwareController::AmpView volumeKeysAmpView(const RemoteAmpState &amp);

// The volume keys' side of the amplifier, over its state holder: its state, its changes, its
// volume and steps, the volume host made sure of and the link read again. Once the holder
// went, it reads as no amplifier and steers nothing.
class RemoteAmpVolumeKeys final : public VolumeKeysAmp
{
public:
    explicit RemoteAmpVolumeKeys(RemoteAmpBloc &amp);
    ~RemoteAmpVolumeKeys() override;
    RemoteAmpVolumeKeys(const RemoteAmpVolumeKeys &) = delete;
    RemoteAmpVolumeKeys &operator=(const RemoteAmpVolumeKeys &) = delete;

    [[nodiscard]] VolumeKeysAmpView state() const override;
    QMetaObject::Connection subscribe(QObject *context, std::function<void()> onChange) override;
    void setVolume(int ui) override;
    void stepVolume(int direction) override;
    QCoro::Task<> ensurePlaybackHost(bool refreshSelect) override;
    void hostSync() override;

private:
    QPointer<RemoteAmpBloc> m_bloc;
};

} // namespace orvia
