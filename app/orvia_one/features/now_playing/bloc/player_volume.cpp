/*
 * Turns volume and mute events into new shown states and, for volume, into commands to the
 * streamer. A user's volume is shown first and sent by a detached coroutine, which answers the
 * event's reply when the send ends. Pushed values touch only the shown playback. Every mute path
 * ends in showMuted(), so the use case's overlay and the shown flag change together.
 */
#include "orvia_one/features/now_playing/bloc/player_volume.h"

#include "core/detach.h"
#include "orvia_one/features/now_playing/bloc/player_poll_merge.h"
#include "usecases/player_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

PlayerVolume::PlayerVolume(Inputs inputs, QObject *parent) : QObject(parent), m_inputs(inputs)
{ }

PlayerVolume::~PlayerVolume() = default;

void PlayerVolume::onVolume(PlayerVolumeEvent event, Emitter emitter)
{
    const PlayerBlocHost &host = m_inputs.host;
    // The stamp stored with the local value is what a failed send later hands to the poll merge.
    if (event.applyLocally) {
        emitter(host.loaded(host.shownState().playback.copyWith({.volume = event.value}),
            {.localVolume = event.value, .localVolumeAt = m_inputs.clock.monotonicNow()}));
    }
    // With no send to wait for, the reply is completed here; otherwise sendVolume() completes it.
    if (!event.sendToDevice) {
        safeComplete(event.reply, ResultValue<bool>::fromSuccess(true));
        return;
    }
    // The handler does not wait: a burst of slider steps shows in order while the sends
    // overlap, and the use case sends only the newest of those that queue up.
    const std::optional<Ms> localVolumeAt = host.shownState().localVolumeAt;
    // The stamp is read before the send starts, so a failure releases the value with the stamp
    // shown at this moment, not with that of a later slider step.
    detach(sendVolume(std::move(event), localVolumeAt), u"player.volume"_s);
}

QCoro::Task<> PlayerVolume::sendVolume(PlayerVolumeEvent event, std::optional<Ms> localVolumeAt)
{
    QPointer self(this);
    PlayerUseCases &player = m_inputs.player;
    const QString tag = event.step ? u"player.setVolumeUpDown"_s : u"player.setVolume"_s;
    bool failed = false;
    try {
        // A step takes precedence: when one is set, `event.value` is not sent.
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
    if (self && !m_inputs.host.isHolderClosed())
        m_inputs.merge.releaseLocalVolume(localVolumeAt);
    // A failure answers with a default result that was not built by fromSuccess(). The reply is
    // completed even if the part is gone, because the event lives in the coroutine's own frame.
    safeComplete(event.reply, ResultValue<bool>{});
}

void PlayerVolume::onExternalVolume(PlayerExternalVolumeEvent event, Emitter emitter)
{
    const PlayerBlocHost &host = m_inputs.host;
    // No local volume or stamp is passed along: this value came from outside and is not a user's
    // change to hold.
    emitter(host.loaded(host.shownState().playback.copyWith({.volume = event.value})));
}

void PlayerVolume::onExternalMute(PlayerExternalMuteEvent event, Emitter emitter)
{
    showMuted(event.muted, std::move(emitter));
}

QCoro::Task<> PlayerVolume::onMuteRefresh(PlayerMuteRefreshEvent, Emitter emitter)
{
    QPointer self(this);
    QCoro::Task<std::optional<bool>> reading = m_inputs.player.refreshMuted();
    const std::optional<bool> muted = co_await std::move(reading);
    // An unknown mute state leaves the shown flag as it was.
    if (!self || emitter.isDone() || !muted)
        co_return;
    showMuted(*muted, std::move(emitter));
}

void PlayerVolume::onMuteToggle(PlayerMuteToggleEvent, Emitter emitter)
{
    // Mirrors a mute toggle the caller has already sent and seen succeed.
    showMuted(!m_inputs.host.shownState().playback.muted, std::move(emitter));
}

void PlayerVolume::showMuted(bool muted, Emitter emitter)
{
    m_inputs.player.setOverlayMuted(muted);
    const PlayerBlocHost &host = m_inputs.host;
    emitter(host.loaded(host.shownState().playback.copyWith({.muted = muted})));
}

} // namespace orvia

#include "moc_player_volume.cpp"
