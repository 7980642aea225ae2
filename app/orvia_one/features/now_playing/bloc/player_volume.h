#pragma once

#include "core/clock.h"
#include "orvia_one/features/now_playing/bloc/player_bloc_host.h"
#include "orvia_one/shared/player/player_events.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <optional>

namespace orvia {

class PlayerUseCases;
class PlayerPollMerge;

// The volume and mute flag PlayerBloc shows: set by the user here, pushed by the streamer, or
// read from it. A volume set here is shown at once and held against the polls until the
// streamer agrees; a send that fails lets the next poll drop it.
//
// A part of PlayerBloc, which registers the handlers below and lives exactly as long.
class PlayerVolume : public QObject
{
    Q_OBJECT

public:
    using Emitter = PlayerEmitter;

    struct Inputs
    {
        // All must outlive the part.
        PlayerBlocHost &host;
        PlayerUseCases &player;
        PlayerPollMerge &merge;
        Clock &clock;
    };

    explicit PlayerVolume(Inputs inputs, QObject *parent = nullptr);
    ~PlayerVolume() override;

    void onVolume(PlayerVolumeEvent event, Emitter emitter);
    void onExternalVolume(PlayerExternalVolumeEvent event, Emitter emitter);
    void onExternalMute(PlayerExternalMuteEvent event, Emitter emitter);
    QCoro::Task<> onMuteRefresh(PlayerMuteRefreshEvent event, Emitter emitter);
    void onMuteToggle(PlayerMuteToggleEvent event, Emitter emitter);

private:
    Q_DISABLE_COPY_MOVE(PlayerVolume)

    using Ms = std::chrono::milliseconds;

    QCoro::Task<> sendVolume(PlayerVolumeEvent event, std::optional<Ms> localVolumeAt);
    // Hands `muted` to the use case, which lays it over the polls, and shows it.
    void showMuted(bool muted, Emitter emitter);

    Inputs m_inputs;
};

} // namespace orvia
