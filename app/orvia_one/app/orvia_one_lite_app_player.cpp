#include "orvia_one/app/orvia_one_lite_app.h"

#include "core/clock.h"
#include "core/detach.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/home_feed_wiring.h"
#include "orvia_one/app/more_sheet_wiring.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/player_screen_support_wiring.h"
#include "orvia_one/app/service_login_wiring.h"
#include "orvia_one/app/volume_media_wiring.h"
#include "orvia_one/core/events/refresh_hooks.h"
#include "orvia_one/core/health/device_health_bloc.h"
#include "orvia_one/core/media/mpris_media_controls.h"
#include "orvia_one/core/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/cd/bloc/cd_screens.h"
#include "orvia_one/features/content_actions/bloc/orvia_rating_favorites.h"
#include "orvia_one/features/now_playing/bloc/pc_mini_player_controller.h"
#include "orvia_one/features/now_playing/bloc/pc_mini_player_volume.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/player_panels.h"
#include "orvia_one/features/now_playing/bloc/player_reply_toast.h"
#include "orvia_one/features/now_playing/bloc/player_screen_controller.h"
#include "orvia_one/features/now_playing/bloc/playing_artist_names.h"
#include "orvia_one/features/now_playing/bloc/playing_controls.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/features/shell/bloc/desktop_shell.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/window_frame_wait.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/content_nav.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"

#include <QQuickWindow>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The volume keys are taken once the window has shown its first frame.
QCoro::Task<> startAfterFrame(
    QPointer<VolumeHardwareScope> scope, std::function<QCoro::Task<>()> frameWait)
{
    co_await frameWait();
    if (scope)
        scope->start();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The window's frame wait, and what steers the volume: the volume keys once the first frame is
// shown (over the amplifier's one state holder), and the desktop's media controls.
void OrviaOneLiteApp::setUpVolume()
{
    AppDependencies *root = m_inputs.dependencies;
    if (m_inputs.window) {
        QPointer<QQuickWindow> frameWindow(m_inputs.window);
        Clock *clock = m_inputs.clock;
        m_frameWait = [frameWindow, clock] { return awaitWindowFrame(frameWindow, clock); };
    }
    // The refusals of the player's commands, from the mini player, the player tab, the
    // keyboard and the media keys alike.
    showPlayerRefusals(root->playerBloc(), *m_toastBloc);
    m_volumeScope = std::make_unique<VolumeHardwareScope>(
        VolumeHardwareScope::Inputs{.controller = root->volumeHardware(),
            .router = *m_router,
            .amp = root->remoteAmpBloc(),
            .toasts = m_toastBloc.get(),
            .window = m_inputs.window});
    if (m_frameWait)
        detach(startAfterFrame(m_volumeScope.get(), m_frameWait), u"volumeKeys.start"_s);
    if (m_inputs.mediaControlsBus) {
        std::function<void()> raise;
        if (m_inputs.window)
            raise = [window = QPointer<QQuickWindow>(m_inputs.window)] { raiseMainWindow(window); };
        m_mediaControls = publishMediaControls(
            root->mediaController(), *m_inputs.mediaControlsBus, std::move(raise), m_inputs.clock);
    }
}

// The player screen's page: its controllers come from the player screen maker, which also
// takes the mini player's requests for the queue or lyrics tab of an open player.
UrlRouter::ScreenPage OrviaOneLiteApp::setUpPlayerScreen()
{
    AppDependencies &root = *m_inputs.dependencies;
    m_favoriteRatings = std::make_unique<OrviaRatingFavorites>(root.ratingInterceptor());
    m_playerScreenSupport = std::make_unique<AppPlayerScreenSupport>(AppPlayerScreenSupport::Inputs{
        .app = scope(), .connectivity = m_inputs.connectivity, .moreSheet = m_moreSheet});
    m_playerScreens = std::make_unique<PlayerScreens>();
    m_playerScreens->setInputs({.player = &root.playerBloc(),
        .busy = &root.busyController(),
        .events = m_inputs.events,
        .interceptor = &root.playerInterceptor(),
        .shazam = &root.shazamController(),
        .dialogs = m_dialogs.get(),
        .router = m_router.get(),
        .clock = m_inputs.clock,
        .toasts = m_toastBloc.get(),
        .volume = &root.volumeHardware(),
        .services = &m_desktopShell->services(),
        .ratings = m_favoriteRatings.get(),
        .related = m_relatedPanels.get(),
        .screenSupport = m_playerScreenSupport.get(),
        .tabSupport = m_playerScreenSupport.get()});
    connect(m_miniPlayer.get(), &PcMiniPlayerController::playerTabRequested, m_playerScreens.get(),
        &PlayerScreens::requestTab);
    // The player feature's page with the queue and CD panes (PlayerPage.qml of the root's module).
    return {u"qrc:/Orvia/App/PlayerPage.qml"_s,
        {{u"playerScreens"_s, QVariant::fromValue<QObject *>(m_playerScreens.get())},
            {u"playerBloc"_s, QVariant::fromValue<QObject *>(&root.playerBloc())},
            {u"playingControls"_s, QVariant::fromValue<QObject *>(m_playingControls.get())},
            {u"playerPanels"_s, QVariant::fromValue<QObject *>(m_playerPanels.get())},
            {u"cdScreens"_s, QVariant::fromValue<QObject *>(m_cdScreens.get())},
            {u"miniPlayer"_s, QVariant::fromValue<QObject *>(m_miniPlayer.get())},
            {u"miniPlayerVolume"_s, QVariant::fromValue<QObject *>(m_miniPlayerVolume.get())},
            {u"toast"_s, QVariant::fromValue<QObject *>(m_toastBloc.get())},
            {u"dialogs"_s, QVariant::fromValue<QObject *>(m_dialogs.get())},
            {u"deviceHealth"_s, QVariant::fromValue<QObject *>(&root.deviceHealthBloc())}}};
}

} // namespace orvia
