#pragma once

#include "core/device_connection.h"
#include "orvia_one/features/now_playing/bloc/equalizer_shortcut_icon.h"
#include "orvia_one/features/now_playing/bloc/playing_artist_picker.h"
#include "orvia_one/features/now_playing/bloc/playing_drag_value_overlay.h"
#include "orvia_one/features/now_playing/bloc/playing_small_controls.h"
#include "orvia_one/features/now_playing/bloc/playing_track_view.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <memory>

namespace orvia {

class Clock;
class OrviaPreferences;
class PlayerBloc;
class ToastBloc;

// Makes the per-screen controllers of the player's track views and of its equaliser icon, each
// a child of the `page` passed (the item that shows it), and owns the window's one value pill
// and the Spotify button's controller.
class PlayingControls : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the app object")

    Q_PROPERTY(orvia::PlayingDragValueOverlay *overlay READ overlay CONSTANT)
    Q_PROPERTY(orvia::PlayingOpenSpotifyButtonController *spotifyButton READ spotifyButton CONSTANT)

public:
    struct Inputs
    {
        // Required, and all must outlive the controls and what they make.
        PlayerBloc &player;
        Clock &clock;
        // Optional.
        ToastBloc *toasts = nullptr;
        // The connected streamer, for its type; absent: no type.
        std::function<DeviceConnection()> connection = {};
        // Opens a URL in an external application; absent: the Spotify button opens nothing.
        std::function<bool(const QUrl &)> openExternally = {};
        // The equaliser icon's use cases, where its settings are saved and the router that
        // opens them; without the use cases there is no icon.
        EqualizerUseCases *equalizer = nullptr;
        HwEqualizerUseCases *hwEqualizer = nullptr;
        OrviaPreferences *preferences = nullptr;
        UrlRouter *router = nullptr;
    };

    explicit PlayingControls(Inputs inputs, QObject *parent = nullptr);
    ~PlayingControls() override;

    [[nodiscard]] PlayingDragValueOverlay *overlay() const { return m_overlay.get(); }
    [[nodiscard]] PlayingOpenSpotifyButtonController *spotifyButton() const
    {
        return m_spotifyButton.get();
    }

    Q_INVOKABLE orvia::PlayingTrackView *createTrackView(QObject *page);
    // Null without the equaliser use cases.
    Q_INVOKABLE orvia::EqualizerShortcutIconController *createEqualizerShortcut(QObject *page);

private:
    Q_DISABLE_COPY_MOVE(PlayingControls)

    Inputs m_inputs;
    std::unique_ptr<PlayingDragValueOverlay> m_overlay;
    std::unique_ptr<PlayingOpenSpotifyButtonController> m_spotifyButton;
};

} // namespace orvia
