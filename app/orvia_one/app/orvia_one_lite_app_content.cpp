#include "orvia_one/app/orvia_one_lite_app.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "core/equalizer_local_store.h"
#include "core/intro_store.h"
#include "core/orvia_preferences.h"
#include "core/playback_settings_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/content_screens_wiring.h"
#include "orvia_one/app/detail_wiring.h"
#include "orvia_one/app/device_branch.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/app/feed_compose_wiring.h"
#include "orvia_one/app/home_feed_wiring.h"
#include "orvia_one/app/home_wiring.h"
#include "orvia_one/app/more_sheet_wiring.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/service_login_wiring.h"
#include "orvia_one/app/service_lyrics_source.h"
#include "orvia_one/app/share_link_sources.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/noti/device_noti_coordinator.h"
#include "orvia_one/app_state/util/portal_file_chooser.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/features/cd/bloc/cd_screens.h"
#include "orvia_one/features/content_actions/bloc/playlist_screens.h"
#include "orvia_one/features/detail/sync/playlist_sync_host.h"
#include "orvia_one/features/device_settings/bloc/device_settings_screens.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_leave_guard.h"
#include "orvia_one/features/home/bloc/feed_compose_screens.h"
#include "orvia_one/features/home/bloc/home_screens.h"
#include "orvia_one/features/intro/bloc/intro_screens.h"
#include "orvia_one/features/library/bloc/library_screens.h"
#include "orvia_one/features/media_library/bloc/media_library_screens.h"
#include "orvia_one/features/now_playing/bloc/kugou_playing_vip_banner_controller.h"
#include "orvia_one/features/now_playing/bloc/lyric_line.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/player_panels.h"
#include "orvia_one/features/now_playing/related/playing_related_bloc.h"
#include "orvia_one/features/now_playing/related/playing_related_panel.h"
#include "orvia_one/features/remote/bloc/remote_control_screen.h"
#include "orvia_one/features/remote/bloc/remote_screens.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/cards/content_row_marks.h"
#include "orvia_one/shared/content/cards/media_playability.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content/my_playlist_covers.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content_actions/content_favorite_controls.h"
#include "orvia_one/shared/content_actions/favorite_ratings.h"
#include "orvia_one/shared/social/user_profile_opener.h"
#include "services/dio_services.h"
#include "sources/apple_music/apple_music_source.h"
#include "sources/bugs/bugs_source.h"
#include "sources/content_artist_image_fill.h"
#include "sources/cross_service_album_finder.h"
#include "sources/kugou/kugou_source.h"
#include "sources/music/music_source.h"
#include "sources/qobuz/qobuz_source.h"
#include "sources/tidal/tidal_source.h"
#include "sources/tube/tube_source.h"
#include "sources/video/video_source.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/amp_use_cases.h"
#include "usecases/playlist/playlist_add_use_cases.h"
#include "usecases/social_feed_use_cases.h"

#include <QDesktopServices>
#include <QJSEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The favourite hearts and like buttons beside items, the playlist screens, the feed's compose
// pages and the item sheet, over the member's ratings and cloud playlists.
void OrviaOneLiteApp::setUpPlaylistScreens()
{
    m_playlistParts = makePlaylistParts({.app = scope(),
        .ratings = m_content->ratings(),
        .loginGuard = &serviceLoginGuard(),
        .sections = m_content->sections(),
        .fileChooser =
            [this] {
                const std::unique_ptr<PortalFileChooser> &chooser = m_library->fileChooser();
                return chooser ? chooser->asFileChooser() : LegacyGalleryPick::FileChooser{};
            },
        .mediaLibraryScreens = [this] { return m_library->mediaLibraryScreens(); }});
}

// The view-all lists of every branch and the genre pages; their pages were named with the
// others, and the screens are made from here on.
void OrviaOneLiteApp::setUpContentListScreens()
{
    m_content->setUpListScreens(scope(),
        ContentListWiring{.guard = &serviceLoginGuard(),
            .folders = &m_library->libraryScreens(),
            .moreSheet = m_playlistParts.itemSheet(),
            .cardHoverActions = m_playlistParts.hoverActions()});
}

// The detail pages of every branch, over the list screens' neighbours: the sections, the row
// marks, the sync host's services and the navigation's sign-in check. Their Kugou page reports
// are the services branch's, made before; the pages go with the window's items, before this
// object and so before the branch.
void OrviaOneLiteApp::setUpDetailScreens()
{
    m_content->setUpDetailScreens(scope(),
        DetailScreenWiring{.detail = detailServices(),
            .signInGuard =
                [guard = QPointer(&serviceLoginGuard())](ContentItem item, QString providerSource) {
                    return guardedByTheApp(guard, std::move(item), std::move(providerSource));
                },
            .moreSheet = m_playlistParts.itemSheet(),
            .favorites = m_playlistParts.favoriteControls.get(),
            .kugouReports = &m_services->kugouPageReports()},
        m_playlistParts.memberId, &m_shell->profiles());
    // A post's page, once the item sheet its track rows and more menu use is there.
    if (HomeScreens *home = m_home->homeScreens().get())
        home->setFeedDetailServices(feedDetailServicesOf({.root = *m_inputs.dependencies,
            .loginGuard = &serviceLoginGuard(),
            .marks = m_content->rowMarks(),
            .dialogs = &m_overlays->dialogs(),
            .suppression = m_inputs.suppression,
            .clock = m_inputs.clock,
            .menu = m_playlistParts.morePopup(),
            .itemSheet = m_playlistParts.itemSheet(),
            .compose = m_playlistParts.feedCompose.get()}));
}

PlaylistScreenOpener &OrviaOneLiteApp::playlistScreens() const
{
    return *m_playlistParts.playlistScreens;
}

ContentMoreSheet &OrviaOneLiteApp::contentMoreSheet() const
{
    return *m_playlistParts.itemSheet();
}

DetailServices OrviaOneLiteApp::detailServices() const
{
    return detailServicesOf(*m_inputs.dependencies, m_content->ratings(), m_inputs.events,
        m_playlistParts.listView.get());
}

// The intro, CD, device settings and remote screens' inputs, the track rows' marks, and the
// player's video, subtitle and lyrics panels.
void OrviaOneLiteApp::setUpContentScreens()
{
    m_device->setUpFeatureScreens(scope(), &m_shell->hwEqLeaveGuard());
    m_content->setUpRowMarks(scope(), m_shell->identity());
    m_playerPanels = makePlayerPanelParts(
        scope(), [this] { detach(m_services->openKugouVipPayment(), u"kugou.openVip"_s); });
}

} // namespace orvia
