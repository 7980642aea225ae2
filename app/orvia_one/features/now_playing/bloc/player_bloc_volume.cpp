// PlayerBloc: the volume and mute flag the user sets, the streamer pushes or the app reads.
#include "orvia_one/features/now_playing/bloc/player_bloc.h"

#include "core/detach.h"
#include "interceptors/player_interceptor.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

void PlayerBloc::onVolume(PlayerVolumeEvent event, Emitter emitter)
{
    if (event.applyLocally) {
        emitter(loaded(state().playback.copyWith({.volume = event.value}),
            {.localVolume = event.value, .localVolumeAt = now()}));
    }
    if (!event.sendToDevice) {
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
        return;
    }
    // The handler does not wait: a burst of slider steps shows in order while the sends
    // overlap, and the use case sends only the newest of those that queue up.
    const std::optional<Ms> localVolumeAt = state().localVolumeAt;
    detach(sendVolume(std::move(event), localVolumeAt), u"player.volume"_s);
}

QCoro::Task<> PlayerBloc::sendVolume(PlayerVolumeEvent event, std::optional<Ms> localVolumeAt)
{
    QPointer self(this);
    PlayerInterceptor &player = m_inputs.player;
    const QString tag = event.step ? u"player.setVolumeUpDown"_s : u"player.setVolume"_s;
    bool failed = false;
    try {
        if (event.step)
            co_await player.setVolumeUpDown(*event.step == PlayerVolumeStep::Up);
        else
            co_await player.setVolume(event.value, !event.applyLocally);
    } catch (...) {
        logCaught(tag, std::current_exception());
        failed = true;
    }
    if (!failed) {
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
        co_return;
    }
    // The next poll then drops the local value instead of holding it against the streamer.
    if (self && !isClosed())
        m_localVolumeReleaseAt = localVolumeAt;
    safeComplete(event.reply, ResultValue<bool>{});
}

void PlayerBloc::onExternalVolume(PlayerExternalVolumeEvent event, Emitter emitter)
{
    emitter(loaded(state().playback.copyWith({.volume = event.value})));
}

void PlayerBloc::onExternalMute(PlayerExternalMuteEvent event, Emitter emitter)
{
    showMuted(event.muted, std::move(emitter));
}

QCoro::Task<> PlayerBloc::onMuteRefresh(PlayerMuteRefreshEvent, Emitter emitter)
{
    QPointer self(this);
    QCoro::Task<std::optional<bool>> reading = m_inputs.player.refreshMuted();
    const std::optional<bool> muted = co_await std::move(reading);
    if (!self || emitter.isDone() || !muted)
        co_return;
    showMuted(*muted, std::move(emitter));
}

void PlayerBloc::onMuteToggle(PlayerMuteToggleEvent, Emitter emitter)
{
    // Mirrors a mute toggle the caller has already sent and seen succeed.
    showMuted(!state().playback.muted, std::move(emitter));
}

void PlayerBloc::showMuted(bool muted, Emitter emitter)
{
    m_inputs.player.setOverlayMuted(muted);
    emitter(loaded(state().playback.copyWith({.muted = muted})));
}

} // namespace orvia
