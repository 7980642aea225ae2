/*
 * Fills the audio-language fields of the shown state for the current playback, or clears them. The
 * check handler notes the playback's identity, awaits the tracks from the use case and emits them
 * only if the identity still matches afterwards. The language handler changes just the picked
 * entry among tracks already shown. The part keeps no state besides its inputs.
 */
#include "orvia_one/features/now_playing/bloc/player_tube_audio.h"

#include "core/detach.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "usecases/player_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

PlayerTubeAudio::PlayerTubeAudio(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

PlayerTubeAudio::~PlayerTubeAudio() = default;

QCoro::Task<> PlayerTubeAudio::onTubeAudioCheck(PlayerTubeAudioCheckEvent, Emitter emitter)
{
    const PlayerBlocHost &host = m_inputs.host;
    const PlaybackState playback = host.shownState().playback;
    const QString identity = playerTubeAudioIdentity(playback);
    const DeviceConnection connection
        = m_inputs.connection ? m_inputs.connection() : DeviceConnection{};
    // An unknown API version counts as 0 and fails like version 9; 10 is the first to pass.
    const bool usesStateApiV10 = connection.isConnected() && connection.apiVersion.value_or(0) > 9;
    if (usesStateApiV10 && isZiruzIruzPlayType(playback.playType)) {
        QPointer self(this);
        std::optional<PlayerUseCases::TubeAudioTrack> answer;
        try {
            QCoro::Task<std::optional<PlayerUseCases::TubeAudioTrack>> reading
                = m_inputs.player.fetchTubeAudioTracks();
            answer = co_await std::move(reading);
        } catch (...) {
            logCaught(u"player.tubeAudio"_s, std::current_exception());
        }
        // `self` must be tested first: the host is only sure to live as long as the part.
        if (!self || emitter.isDone()
            || playerTubeAudioIdentity(host.shownState().playback) != identity)
            co_return;
        const QStringList tracks = answer ? answer->audioTrack : QStringList();
        // Built on the playback shown now, since the copy taken before the wait may be stale in
        // other fields. A failed read gives an empty list and so clears both fields.
        emitter(host.loaded(host.shownState().playback,
            {.tubeAudioTracks = tracks,
                .tubeAudioLang = tracks.isEmpty() ? QString() : answer->lang}));
        co_return;
    }
    const PlayerBlocState &shown = host.shownState();
    // With both fields already empty there is nothing to clear, so no state is emitted.
    if (shown.tubeAudioTracks.isEmpty() && shown.tubeAudioLang.isEmpty())
        co_return;
    emitter(host.loaded(playback, {.tubeAudioTracks = QStringList(), .tubeAudioLang = QString()}));
}

void PlayerTubeAudio::onTubeAudioLang(PlayerTubeAudioLangEvent event, Emitter emitter)
{
    const PlayerBlocState &shown = m_inputs.host.shownState();
    if (!shown.tubeAudioTracks.contains(event.language))
        return;
    emitter(m_inputs.host.loaded(shown.playback,
        {.tubeAudioTracks = shown.tubeAudioTracks, .tubeAudioLang = std::move(event.language)}));
}

} // namespace orvia

#include "moc_player_tube_audio.cpp"
