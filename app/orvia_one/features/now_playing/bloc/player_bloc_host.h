#pragma once

#include "core/bloc.h"
#include "orvia_one/shared/player/player_bloc_state.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace orvia {

// What a loaded state of PlayerBloc is built from besides its playback; absent fields take
// the defaults of PlayerBlocHost::loaded().
struct PlayerLoadedParts
{
    std::optional<bool> isOptimisticHold = {};
    std::optional<int> localVolume = {};
    std::optional<std::chrono::milliseconds> localVolumeAt = {};
    std::optional<QSet<QString>> optimisticIds = {};
    std::optional<QStringList> tubeAudioTracks = {};
    std::optional<QString> tubeAudioLang = {};
};

// `parts` with the local volume and its time of `state`, for the emissions that keep the hold.
[[nodiscard]] inline PlayerLoadedParts keepingLocalVolume(
    const PlayerBlocState &state, PlayerLoadedParts parts = {})
{
    parts.localVolume = state.localVolume;
    parts.localVolumeAt = state.localVolumeAt;
    return parts;
}

// What hands a handler's new states to PlayerBloc.
using PlayerEmitter = Bloc<PlayerBlocState>::Emitter;

// What the parts of PlayerBloc (its polling, its transport commands, its volume) reach of the
// holder that publishes the state: that state, how a loaded state is built, the two events they
// raise, and the one sink of refused commands. PlayerBloc is the only implementation; the parts
// live exactly as long as it does.
class PlayerBlocHost
{
public:
    [[nodiscard]] virtual const PlayerBlocState &shownState() const = 0;
    // Every loaded state is built here, without touching the holder: it ends an expired
    // optimistic mark, takes given audio tracks over (else keeps the current ones), makes the
    // art safe to show, and drops a local volume that is not passed.
    [[nodiscard]] virtual PlayerBlocState loaded(
        PlaybackState playback, PlayerLoadedParts parts = {}) const = 0;
    [[nodiscard]] virtual bool isHolderClosed() const = 0;
    // One state poll, as an event of the holder (restartable: a newer poll takes over).
    virtual void requestPoll() = 0;
    // A start of polling for the app-resume fetch `epoch`.
    virtual void requestResumeStart(int epoch) = 0;
    // A transport command or a seek was refused with a reason to show: its toast key.
    virtual void tellRefused(const QString &toastKey) = 0;

protected:
    ~PlayerBlocHost() = default;
};

} // namespace orvia
