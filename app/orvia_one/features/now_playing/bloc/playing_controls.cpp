/*
 * Builds the small controllers around the player view from one set of inputs. The overlay and the
 * Spotify button are made with the object and live as long as it does; track views and equaliser
 * shortcuts are made on request and parented to the page, which deletes them.
 */
#include "orvia_one/features/now_playing/bloc/playing_controls.h"

#include "core/equalizer_local_store.h"

namespace orvia {

// The two controllers are built from `m_inputs`, so it must stay declared before them.
PlayingControls::PlayingControls(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_overlay(std::make_unique<PlayingDragValueOverlay>(m_inputs.clock))
    , m_spotifyButton(std::make_unique<PlayingOpenSpotifyButtonController>(m_inputs.openExternally))
{ }

PlayingControls::~PlayingControls() = default;

PlayingTrackView *PlayingControls::createTrackView(QObject *page)
{
    return new PlayingTrackView(
        {.player = &m_inputs.player, .connection = m_inputs.connection}, page);
}

EqualizerShortcutIconController *PlayingControls::createEqualizerShortcut(QObject *page)
{
    // Both use cases are needed, as the controller takes them by reference.
    if (!m_inputs.equalizer || !m_inputs.hwEqualizer)
        return nullptr;
    OrviaPreferences *preferences = m_inputs.preferences;
    // The callback captures the preferences pointer by value rather than `this`, and loads the
    // saved settings anew at each call. Without preferences or a saved snapshot it reports false.
    return new EqualizerShortcutIconController(
        {.equalizer = *m_inputs.equalizer,
            .hwEqualizer = *m_inputs.hwEqualizer,
            .connection = m_inputs.connection,
            .savedEnable =
                [preferences] {
                    if (!preferences)
                        return false;
                    const std::optional<EqualizerLocalSnapshot> saved
                        = EqualizerLocalStore(*preferences).load();
                    return saved && saved->enable;
                },
            .router = m_inputs.router,
            .toasts = m_inputs.toasts},
        page);
}

} // namespace orvia

#include "moc_playing_controls.cpp"
