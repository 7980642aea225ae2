#pragma once

#include <QString>

#include <optional>

namespace orvia {

// The player's state as the volume keys read it; not loaded reads as the empty playback.
struct VolumeKeysPlayerView
{
    bool loaded = false;
    int volume = 0;
    std::optional<int> localVolume = {};
    QString playType = QStringLiteral("NONE");
};

// The linked amplifier as the volume keys read it.
struct VolumeKeysAmpView
{
    // The amplifier is the volume host (linked, selected, powered and reachable).
    bool displayIsAmp = false;
    // A linked amplifier record exists.
    bool linked = false;
    QString ip = {};
    std::optional<QString> model = {};
    bool isTbAmp = false;
    bool isLoading = false;
    int uiVolume = 0;
    int maxOutputIndex = 0;
    std::optional<int> volMax = {};
    std::optional<int> volMin = {};
};

// What the volume keys' event handling (VolumeKeyEvents) reaches of VolumeHardwareController:
// the targets' states, the streamer's volume capabilities, the holds, the toasts and the
// volume orders. VolumeHardwareController is the only implementation; it owns the handling.
class VolumeKeysHost
{
public:
    // The streamer's full volume scale.
    static constexpr int StreamerMax = 99;

    [[nodiscard]] virtual VolumeKeysAmpView amp() const = 0;
    [[nodiscard]] virtual VolumeKeysPlayerView player() const = 0;
    [[nodiscard]] virtual bool isReachable() const = 0;
    [[nodiscard]] virtual int volumeNotSupported() const = 0;
    [[nodiscard]] virtual bool preoutBlocked() const = 0;
    [[nodiscard]] virtual int maxVolume() const = 0;
    [[nodiscard]] virtual bool usbEnabled() const = 0;
    virtual void toast(const QString &key) = 0;
    virtual void beginHardwareVolumeHold() = 0;
    virtual void endHardwareVolumeHold() = 0;
    // The amplifier's volume in UI steps, sent at most once per send gap.
    virtual void sendAmpVolume(int ui) = 0;
    // One step of the amplifier's own volume: +1 up, -1 down.
    virtual void stepAmpVolume(int direction) = 0;
    // See VolumeKeysStreamer::sendPlayerVolume.
    virtual void sendPlayerVolume(int value, std::optional<int> step) = 0;

protected:
    ~VolumeKeysHost() = default;
};

} // namespace orvia
