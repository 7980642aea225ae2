/*
 * Builds the player panels' controllers on demand, each parented to the page that asks for it.
 * setInputs must have run before any factory that reads the inputs, since most of the pointers are
 * dereferenced unchecked; only the lyrics source and the notification coordinator may be null.
 * Controllers that follow the player get its current value first and are then updated by its
 * signals, with the controller as connection context, so the updates end when the page takes it
 * down.
 */
#include "orvia_one/features/now_playing/bloc/player_panels.h"

#include "orvia_one/app_state/noti/device_noti_coordinator.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"

namespace orvia {

PlayerPanels::PlayerPanels(QObject *parent) : QObject(parent)
{ }

PlayerPanels::~PlayerPanels() = default;

PlayingVideoVlcCubit *PlayerPanels::createVideoVlc(QObject *page)
{
    auto *vlc = new PlayingVideoVlcCubit(*m_inputs.videoSettings, page);
    PlayerBloc *player = m_inputs.player;
    // Set by hand once, because the signal reports only later changes and the player may already
    // be playing.
    vlc->syncForPlayType(player->playType());
    connect(player, &PlayerBloc::playbackChanged, vlc,
        [vlc, player] { vlc->syncForPlayType(player->playType()); });
    return vlc;
}

PlayingVideoSettingsDialogs *PlayerPanels::createVideoSettingsDialogs(
    QObject *page, PlayingVideoVlcCubit *vlc)
{
    return new PlayingVideoSettingsDialogs({.dialogs = *m_inputs.dialogs,
                                               .toasts = *m_inputs.toasts,
                                               .settings = *m_inputs.videoSettings,
                                               .vlc = *vlc,
                                               .clock = *m_inputs.clock},
        page);
}

// Follows two sources: the player's playback and, where there is a coordinator, the subtitle
// revision.
RerovoveSubtitleButtonController *PlayerPanels::createSubtitleButton(QObject *page)
{
    // Copied so that the callback below does not depend on this object. It is called anew at each
    // request for the base, so a later connection is picked up; an empty function gives no base.
    const std::function<DeviceConnection()> connection = m_inputs.connection;
    auto *button = new RerovoveSubtitleButtonController(
        {.services = *m_inputs.services,
            .dialogs = *m_inputs.dialogs,
            .controlBase
            = [connection] { return connection ? connection().controlApiBase() : std::nullopt; }},
        page);
    PlayerBloc *player = m_inputs.player;
    button->setPlayback(player->state().playback);
    connect(player, &PlayerBloc::playbackChanged, button,
        [button, player] { button->setPlayback(player->state().playback); });
    if (DeviceNotiCoordinator *noti = m_inputs.deviceNoti) {
        button->setSubtitleRevision(noti->subtitleRevision());
        connect(noti, &DeviceNotiCoordinator::subtitleRevisionChanged, button,
            &RerovoveSubtitleButtonController::setSubtitleRevision);
    }
    return button;
}

LyricsScaleController *PlayerPanels::createLyricsScale(QObject *page)
{
    return new LyricsScaleController(*m_inputs.preferences, page);
}

// The caller must cope with null.
BugsLyricsController *PlayerPanels::createLyrics(QObject *page)
{
    if (!m_inputs.lyrics)
        return nullptr;
    auto *lyrics = new BugsLyricsController(*m_inputs.lyrics, *m_inputs.clock, page);
    PlayerBloc *player = m_inputs.player;
    lyrics->setPlayback(player->state().playback);
    // Shared by both signals: progressChanged is needed as well so that the lyrics get position
    // updates, and the state is read at the time of the signal.
    const auto follow = [lyrics, player] { lyrics->setPlayback(player->state().playback); };
    connect(player, &PlayerBloc::playbackChanged, lyrics, follow);
    connect(player, &PlayerBloc::progressChanged, lyrics, follow);
    return lyrics;
}

} // namespace orvia

#include "moc_player_panels.cpp"
