#pragma once

#include "core/completer.h"
#include "services/records/amp_connect_data.h"
#include "usecases/amp_use_cases.h"

#include <optional>

namespace orvia {

// The amplifier linked to the connected streamer as every volume control and the remote
// control see it. Compared over all twelve fields, in order.
struct RemoteAmpState
{
    // The linked amplifier; none when nothing is linked, when the link is not one of the
    // maker's amplifiers, or while the linked one does not answer.
    std::optional<AmpConnectData> connectAmp = {};
    // The amplifier reports standby with no power mode: its link is broken.
    bool isAmpConnectError = false;
    // The streamer's volume steering drives the amplifier (the amplifier is the volume host).
    bool isAmpSelected = false;
    // In the model's UI steps: 0..60 on a TB290, 0..99 on every other model.
    int ampUiVolume = 0;
    bool isAmpMuted = false;
    // The raw range the amplifier reported ("volmin", "volmax"); none until reported.
    std::optional<int> volMin = {};
    std::optional<int> volMax = {};
    // The UI index of the stored maximum output.
    int maxOutputIndex = 0;
    bool isLoading = false;
    bool isAmpPowerOn = false;
    // "powermode" of the last full read; none until read. 0 cannot be woken over the network.
    std::optional<int> ampPowerMode = {};
    // Zero-based index of the selected input; none when unknown.
    std::optional<int> ampInput = {};

    // A linked amplifier of the maker's (an address and a "TB" model).
    [[nodiscard]] bool hasAmpConnect() const;
    // The volume controls show and drive the amplifier: linked, the volume host, its link not
    // broken, and powered on.
    [[nodiscard]] bool displayIsAmp() const;

    // Every field but ampPowerMode: the power mode is set only by a complete read of the
    // amplifier, and every copy carries it over.
    struct Patch
    {
        std::optional<AmpConnectData> connectAmp = {};
        std::optional<bool> isAmpConnectError = {};
        std::optional<bool> isAmpSelected = {};
        std::optional<int> ampUiVolume = {};
        std::optional<bool> isAmpMuted = {};
        std::optional<int> volMin = {};
        std::optional<int> volMax = {};
        std::optional<int> maxOutputIndex = {};
        std::optional<bool> isLoading = {};
        std::optional<bool> isAmpPowerOn = {};
        std::optional<int> ampInput = {};
    };

    // Sets what `p` holds and keeps the rest; never clears a field.
    [[nodiscard]] RemoteAmpState copyWith(const Patch &p) const;

    friend bool operator==(const RemoteAmpState &, const RemoteAmpState &) = default;
};

// The events of RemoteAmpBloc. Those with a completer are answered on every path.
struct RemoteAmpLoadEvent
{
};

// The streamer's link or the connection changed: the link and the volume host read again.
struct RemoteAmpHostSyncEvent
{
};

// Makes sure the volume host matches the amplifier's power; `refreshSelect` reads the
// streamer's selection again, else only the amplifier's power is looked at.
struct RemoteAmpEnsurePlaybackHostEvent
{
    Completer<bool> completer = {};
    bool refreshSelect = false;
};

// The streamer's own volume becomes the volume host.
struct RemoteAmpSelectOrviaVolumeEvent
{
    Completer<bool> completer = {};
};

struct RemoteAmpSelectAmpVolumeEvent
{
    Completer<bool> completer = {};
};

// In UI steps; shown at once and sent.
struct RemoteAmpSetVolumeEvent
{
    int volume = 0;
};

// In UI steps; shown only (a dragged slider).
struct RemoteAmpPreviewVolumeEvent
{
    int volume = 0;
};

// +1 one step up, -1 one step down.
struct RemoteAmpStepVolumeEvent
{
    int step = 0;
};

// The amplifier's volume read back.
struct RemoteAmpSyncVolumeEvent
{
};

struct RemoteAmpToggleMuteEvent
{
};

struct RemoteAmpTogglePowerEvent
{
    Completer<AmpPowerToggleResult> completer = {};
};

// `input`: the amplifier's input number, 1-based.
struct RemoteAmpSetInputEvent
{
    int input = 0;
    Completer<bool> completer = {};
};

struct RemoteAmpCheckPowerEvent
{
    Completer<bool> completer = {};
};

struct RemoteAmpSetMaxOutputIndexEvent
{
    int index = 0;
};

// The maximum output read again from the streamer's link.
struct RemoteAmpSyncMaxOutputEvent
{
};

} // namespace orvia
