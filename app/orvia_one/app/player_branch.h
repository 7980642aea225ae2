#pragma once

// The player's part of the app object: the related content of the playing track and the
// maker of the player screens with what they ask of the app.

#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/player_screen_support_wiring.h"

#include <QString>

#include <memory>

namespace orvia {

class ContentSectionServices;
class FavoriteRatings;
class PlayerScreens;
class PlayingRelatedBloc;
class PlayingRelatedPanels;
class ServicesBloc;

// Makes and keeps the player's related content and the player screens' maker for the app
// object, which calls its set-ups in order and hands on what they make. Everything it is
// handed outlives it.
class PlayerBranch
{
public:
    // The app's scope, the connectivity and the item sheet, as its player screens read them.
    using Inputs = AppPlayerScreenSupport::Inputs;

    explicit PlayerBranch(Inputs inputs);
    ~PlayerBranch();
    PlayerBranch(const PlayerBranch &) = delete;
    PlayerBranch &operator=(const PlayerBranch &) = delete;

    // The related content of the playing track and its panels, once the module sections exist.
    void setUpRelatedContent(ContentSectionServices *sections);
    // The player screens' maker, after the related content; `services` is the shell's
    // services menu, `ratings` the member's star ratings (null: no hearts).
    PlayerScreens &setUpPlayerScreens(ServicesBloc *services, FavoriteRatings *ratings);

private:
    Inputs m_inputs;
    // What the player screens ask of the app; it outlives their maker.
    std::unique_ptr<AppPlayerScreenSupport> m_playerScreenSupport;
    std::unique_ptr<PlayerScreens> m_playerScreens;
    // The related content of the playing track: its state holder, asked again whenever the
    // player's track changes (the text last asked for), and what the player's related panels
    // share. The panels go first: they read the state holder.
    std::unique_ptr<PlayingRelatedBloc> m_playingRelated;
    QString m_playingRelatedAsked;
    std::unique_ptr<PlayingRelatedPanels> m_relatedPanels;
};

} // namespace orvia
