/*
 * Sets up the window's frame wait and the volume wiring, then the player screen and the page that
 * shows it. The volume step reads the router and the root's dependencies, while the player step
 * also needs the shell, the content, device and overlay parts, the player panels and the player
 * branch. The page is described by a QML address and a map of named objects, which the app
 * object's parts and the root keep alive.
 */
#include "orvia_one/app/orvia_one_lite_app.h"

#include "core/clock.h"
#include "core/detach.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/device_branch.h"
#include "orvia_one/app/home_feed_wiring.h"
#include "orvia_one/app/more_sheet_wiring.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/player_branch.h"
#include "orvia_one/app/service_login_wiring.h"
#include "orvia_one/app/volume_media_wiring.h"
#include "orvia_one/app/window_volume_wiring.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/media/mpris_media_controls.h"
#include "orvia_one/app_state/overlay/overlay_suppression_registry.h"
#include "orvia_one/features/cd/bloc/cd_screens.h"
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

// The window's frame wait, and what steers the volume: the volume keys once the first frame is
// shown (over the amplifier's one state holder), and the desktop's media controls.
void OrviaOneLiteApp::setUpVolume()
{
    AppDependencies *root = m_inputs.dependencies;
    if (m_inputs.window) {
        // The wait can be called long after this method, so it holds the window through a
        // QPointer, which turns null if the window is destroyed. The clock is a plain pointer and
        // has to outlive every copy of the wait.
        QPointer<QQuickWindow> frameWindow(m_inputs.window);
        Clock *clock = m_inputs.clock;
        m_frameWait = [frameWindow, clock] { return awaitWindowFrame(frameWindow, clock); };
    }
    // The frame wait is passed by its present value, so it has to be assigned above this line.
    // With no window it is handed on as it stood before.
    m_volume = std::make_unique<WindowVolumeWiring>(WindowVolumeWiring::Inputs{.root = *root,
        .router = *m_router,
        .toasts = toastBloc(),
        .clock = m_inputs.clock,
        .window = m_inputs.window,
        .frameWait = m_frameWait,
        .mediaControlsBus = m_inputs.mediaControlsBus});
}

// The player screen's page: its controllers come from the player screen maker, which also
// takes the mini player's requests for the queue or lyrics tab of an open player.
UrlRouter::ScreenPage OrviaOneLiteApp::setUpPlayerScreen()
{
    // The property map built at the end carries plain QObject pointers and owns none of them, so
    // each object named there has to live as long as the page that uses it.
    AppDependencies &root = *m_inputs.dependencies;
    // The ratings are set up before the next statement asks for them and hands them to the player
    // screens.
    m_content->setUpRatings(scope());
    PlayerScreens &screens
        = m_player->setUpPlayerScreens(&m_shell->desktopShell().services(), m_content->ratings());
    // The screens are the receiver, so Qt drops this connection by itself when either they or the
    // mini player are destroyed.
    connect(&m_shell->miniPlayer(), &PcMiniPlayerController::playerTabRequested, &screens,
        &PlayerScreens::requestTab);
    // The player feature's page with the queue and CD panes (PlayerPage.qml of the root's module).
    return {u"qrc:/Orvia/App/PlayerPage.qml"_s,
        {{u"playerScreens"_s, QVariant::fromValue<QObject *>(&screens)},
            {u"playerBloc"_s, QVariant::fromValue<QObject *>(&root.playerBloc())},
            {u"playingControls"_s, QVariant::fromValue<QObject *>(&m_shell->playingControls())},
            {u"playerPanels"_s, QVariant::fromValue<QObject *>(m_playerPanels.panels.get())},
            {u"cdScreens"_s, QVariant::fromValue<QObject *>(&m_device->cdScreens())},
            {u"miniPlayer"_s, QVariant::fromValue<QObject *>(&m_shell->miniPlayer())},
            {u"miniPlayerVolume"_s, QVariant::fromValue<QObject *>(&m_shell->miniPlayerVolume())},
            {u"toast"_s, QVariant::fromValue<QObject *>(&toastBloc())},
            {u"dialogs"_s, QVariant::fromValue<QObject *>(&m_overlays->dialogs())},
            {u"deviceHealth"_s, QVariant::fromValue<QObject *>(&root.deviceHealthBloc())}}};
}

} // namespace orvia
