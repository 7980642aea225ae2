#pragma once

#include "core/device_connection.h"
#include "orvia_one/features/now_playing/bloc/player_bloc_host.h"
#include "orvia_one/shared/player/player_events.h"

#include <QCoroTask>
#include <QObject>

#include <functional>

namespace orvia {

class PlayerUseCases;

// The audio languages the streamer offers for the video playing, and the one picked. They are
// read when the streamer starts a queue item and dropped when no video plays; a streamer below
// API version 10 offers none. An answer for a video that stopped playing meanwhile is not shown.
//
// A part of PlayerBloc, which registers the handlers below and lives exactly as long.
class PlayerTubeAudio : public QObject
{
    Q_OBJECT

public:
    using Emitter = PlayerEmitter;

    struct Inputs
    {
        // Both must outlive the part.
        PlayerBlocHost &host;
        PlayerUseCases &player;
        // The connected streamer, read at the time of use. Absent: no streamer.
        std::function<DeviceConnection()> connection = {};
    };

    explicit PlayerTubeAudio(Inputs inputs, QObject *parent = nullptr);
    ~PlayerTubeAudio() override;

    QCoro::Task<> onTubeAudioCheck(PlayerTubeAudioCheckEvent event, Emitter emitter);
    void onTubeAudioLang(PlayerTubeAudioLangEvent event, Emitter emitter);

private:
    Q_DISABLE_COPY_MOVE(PlayerTubeAudio)

    Inputs m_inputs;
};

} // namespace orvia
