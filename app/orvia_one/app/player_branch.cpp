/*
 * Makes and owns what the player screen needs: the related content of the playing track, the
 * panels that show it, and the player screens themselves. setUpRelatedContent has to run before
 * setUpPlayerScreens, which hands the finished panels on. From then on the player's state changes
 * drive the related content through a key that filters out changes of no interest to it. The rest
 * comes from the root and the app scope as plain pointers or references and has to outlive this
 * object.
 */
#include "orvia_one/app/player_branch.h"

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/player_screen_support_wiring.h"
#include "orvia_one/app/share_link_sources.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/player_screen_controller.h"
#include "orvia_one/features/now_playing/related/playing_related_bloc.h"
#include "orvia_one/features/now_playing/related/playing_related_panel.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "sources/apple_music/apple_music_source.h"
#include "sources/bugs/bugs_source.h"
#include "sources/content_artist_image_fill.h"
#include "sources/cross_service_album_finder.h"
#include "sources/music/music_source.h"
#include "sources/qobuz/qobuz_source.h"
#include "sources/tidal/tidal_source.h"
#include "sources/tube/tube_source.h"
#include "ui_kit/toast_bloc.h"

#include <QQmlEngine>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The related content of the playing track, over the sources that know related items.
std::unique_ptr<PlayingRelatedBloc> makePlayingRelated(const AppScope &app)
{
    AppDependencies &root = app.root;
    auto related = std::make_unique<PlayingRelatedBloc>(
        PlayingRelatedBloc::Inputs{.sources = {.bugs = &root.bugsSource(),
                                       .tidal = &root.tidalSource(),
                                       .qobuz = &root.qobuzSource(),
                                       .appleMusic = &root.appleMusicSource(),
                                       .tube = &root.tubeSource(),
                                       .music = &root.musicSource(),
                                       .albumFinder = &root.crossServiceAlbumFinder()},
            .imageFill = &root.artistImageFill(),
            .clock = app.clock,
            .load = {}});
    // A unique_ptr owns this object and it has no parent set here. Marking it as owned by C++
    // keeps the QML engine from deleting it as garbage, which would end in a second delete.
    QQmlEngine::setObjectOwnership(related.get(), QQmlEngine::CppOwnership);
    return related;
}

// What the player's related panels share: the actions, the navigation and the video site's
// channel check.
std::unique_ptr<PlayingRelatedPanels> makeRelatedPanels(
    const AppScope &app, PlayingRelatedBloc &related, ContentSectionServices *sections)
{
    AppDependencies &root = app.root;
    TubeSource *tube = &root.tubeSource();
    auto panels
        = std::make_unique<PlayingRelatedPanels>(PlayingRelatedPanels::Inputs{.related = &related,
            .actions = &root.contentActionsServices(),
            .navigator = &root.contentNavigator(),
            .sectionServices = sections,
            .sources = root.contentSources(),
            .music = &root.musicSource(),
            .router = &app.router,
            .ziruzIruzInstalled = {},
            .channelAvailable = [tube, busy = &root.busyController(),
                                    toasts = QPointer<ToastBloc>(app.toasts)](QString channelId) {
                // The check may be asked for late in a panel's life, so the toasts are held by a
                // QPointer, while the video source and busy controller are the root's and held
                // plainly.
                return ensureZiruzIruzChannelAvailable(tube, busy, toasts, std::move(channelId));
            }});
    // The panels reach QML as well, so they need the same ownership mark as the related content
    // above.
    QQmlEngine::setObjectOwnership(panels.get(), QQmlEngine::CppOwnership);
    return panels;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

PlayerBranch::PlayerBranch(Inputs inputs) : m_inputs(std::move(inputs))
{ }

PlayerBranch::~PlayerBranch() = default;

// The related content of the playing track, fetched as soon as a track starts whether a
// panel shows it or not: asked once now and again whenever the play type, the track id or the
// source's own record of the track changes.
void PlayerBranch::setUpRelatedContent(ContentSectionServices *sections)
{
    m_playingRelated = makePlayingRelated(m_inputs.app);
    PlayerBloc *player = &m_inputs.app.root.playerBloc();
    // Signals tell only of later changes, so a track already playing is asked for here. This first
    // request leaves m_playingRelatedAsked untouched, so the next state change is compared with
    // the key held before.
    m_playingRelated->blocToEnsureLoaded(player->state().playback);
    // The related content is the connection's context object: once it is destroyed the handler is
    // no longer called, and so cannot use it after its end.
    QObject::connect(player, &BlocBase::stateChanged, m_playingRelated.get(), [this, player] {
        // While the player has no loaded state, a default PlaybackState stands in, so losing the
        // track also changes the key and is passed on.
        const PlaybackState playback
            = player->isLoaded() ? player->state().playback : PlaybackState{};
        // The bars keep the fields apart: without them "1" with "23" and "12" with "3" would both
        // read "123", while here they give "1|23" and "12|3". With type "a", track "7" and record
        // "{}" the key is "a|7|{}"; a change that leaves these three alone gives the same key and
        // stops below, while track "8" gives "a|8|{}" and is asked for.
        const QString asked
            = playback.playType + u'|' + playback.trackId + u'|' + playback.subAppJson;
        if (asked == m_playingRelatedAsked)
            return;
        // The key is stored before the request, so a state change raised during the request for
        // the same track returns early instead of asking twice.
        m_playingRelatedAsked = asked;
        m_playingRelated->blocToEnsureLoaded(playback);
    });
    // The panels take the related content by reference, so they are made after it.
    m_relatedPanels = makeRelatedPanels(m_inputs.app, *m_playingRelated, sections);
}

// The player screens' maker over the root's player, with what its screens ask of the app.
PlayerScreens &PlayerBranch::setUpPlayerScreens(ServicesBloc *services, FavoriteRatings *ratings)
{
    AppDependencies &root = m_inputs.app.root;
    // One support object serves as both screenSupport and tabSupport below. It is passed as a
    // plain pointer, so it is made first and kept in a member.
    m_playerScreenSupport = std::make_unique<AppPlayerScreenSupport>(m_inputs);
    m_playerScreens = std::make_unique<PlayerScreens>();
    // The related panels are passed as they stand now: if setUpRelatedContent has not run, the
    // pointer is null, and running it later does not update these inputs.
    m_playerScreens->setInputs({.player = &root.playerBloc(),
        .busy = &root.busyController(),
        .events = m_inputs.app.events,
        .interceptor = &root.playerUseCases(),
        .shazam = &root.shazamController(),
        .dialogs = m_inputs.app.dialogs,
        .router = &m_inputs.app.router,
        .clock = m_inputs.app.clock,
        .toasts = m_inputs.app.toasts,
        .volume = &root.volumeHardware(),
        .services = services,
        .ratings = ratings,
        .related = m_relatedPanels.get(),
        .screenSupport = m_playerScreenSupport.get(),
        .tabSupport = m_playerScreenSupport.get()});
    // The branch keeps ownership, so the reference holds until the branch is destroyed or this
    // method runs again and replaces the screens.
    return *m_playerScreens;
}

} // namespace orvia
