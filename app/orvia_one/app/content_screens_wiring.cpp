/*
 * Connects the device screens, the playlist and sheet parts, the row marks and the player panels
 * to the root's blocs, stores and sources. The device screens already exist and only receive
 * inputs; the other functions make objects and return them to the caller, who owns them. Parts of
 * one bundle point at each other with raw pointers, which stay valid when the bundle is moved
 * because the objects themselves stay on the heap. Values that can change while the app runs are
 * mostly passed as callbacks and read at the time of use.
 */
#include "orvia_one/app/content_screens_wiring.h"

#include "core/equalizer_local_store.h"
#include "core/intro_store.h"
#include "core/playback_settings_store.h"
#include "models/list_view_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/detail_wiring.h"
#include "orvia_one/app/device_control_wiring.h"
#include "orvia_one/app/feed_compose_wiring.h"
#include "orvia_one/app/more_sheet_wiring.h"
#include "orvia_one/app/service_lyrics_source.h"
#include "orvia_one/app_state/connection/connection_bloc.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/app_state/health/device_health_bloc.h"
#include "orvia_one/app_state/noti/device_noti_coordinator.h"
#include "orvia_one/app_state/volume/volume_hardware_controller.h"
#include "orvia_one/features/cd/bloc/cd_screens.h"
#include "orvia_one/features/content_actions/bloc/playlist_screens.h"
#include "orvia_one/features/device_settings/bloc/device_settings_screens.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_leave_guard.h"
#include "orvia_one/features/home/bloc/feed_compose_screens.h"
#include "orvia_one/features/intro/bloc/intro_screens.h"
#include "orvia_one/features/now_playing/bloc/kugou_playing_vip_banner_controller.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "orvia_one/features/now_playing/bloc/player_panels.h"
#include "orvia_one/features/remote/bloc/remote_control_screen.h"
#include "orvia_one/features/remote/bloc/remote_screens.h"
#include "orvia_one/features/service_auth/bloc/kugou_auth_bloc.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/amp/remote_amp_bloc.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/content/action_sheet/card_hover_actions.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/cards/content_row_marks.h"
#include "orvia_one/shared/content/my_playlist_covers.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content_actions/content_favorite_controls.h"
#include "orvia_one/shared/content_actions/favorite_ratings.h"
#include "services/dio_services.h"
#include "sources/bugs/bugs_source.h"
#include "sources/kugou/kugou_source.h"
#include "sources/music/music_source.h"
#include "sources/qobuz/qobuz_source.h"
#include "sources/tidal/tidal_source.h"
#include "sources/video/video_source.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/amp_use_cases.h"
#include "usecases/playlist/playlist_add_use_cases.h"
#include "usecases/social_feed_use_cases.h"

#include <QJSEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// These four are defaulted here because the header only forward-declares the held types, and
// unique_ptr needs them complete wherever it may delete one.
PlaylistParts::PlaylistParts() = default;
PlaylistParts::PlaylistParts(PlaylistParts &&) noexcept = default;
PlaylistParts &PlaylistParts::operator=(PlaylistParts &&) noexcept = default;
PlaylistParts::~PlaylistParts() = default;

// Kept out of the header for the same reason as the PlaylistParts members above.
PlayerPanelParts::PlayerPanelParts() = default;
PlayerPanelParts::PlayerPanelParts(PlayerPanelParts &&) noexcept = default;
PlayerPanelParts &PlayerPanelParts::operator=(PlayerPanelParts &&) noexcept = default;
PlayerPanelParts::~PlayerPanelParts() = default;

// Gives a borrowed pointer that lives as long as these parts keep their moreSheet. The two getters
// below follow the same pattern.
ContentMoreSheet *PlaylistParts::itemSheet() const
{
    return moreSheet ? moreSheet->sheet.get() : nullptr;
}

CardHoverActions *PlaylistParts::hoverActions() const
{
    return moreSheet ? moreSheet->hover.get() : nullptr;
}

ContentMorePopup *PlaylistParts::morePopup() const
{
    return moreSheet ? moreSheet->popup.get() : nullptr;
}

// The intro, cd, deviceSettings and remote pointers must be set, as they are used without a check;
// equalizerStore and leaveGuard are passed on as they are.
void setDeviceFeatureInputs(const AppScope &app, const DeviceFeatureScreens &screens)
{
    AppDependencies &root = app.root;
    PlayerAwareGoRouter *router = &app.router;
    screens.intro->setInputs({
        .introStore = &root.introStore(),
        .router = router,
        .suppression = app.suppression,
    });
    // The CD bloc is made through a callback, so nothing is created until a screen asks. The
    // settings store is captured by value and queried on each call. The branch callback guards the
    // router with a QPointer and answers -1 once the router is gone.
    screens.cd->setInputs({.makeCdBloc = [&root] { return root.createCdBloc(); },
        .session = &root.deviceSession(),
        .player = &root.playerBloc(),
        .currentPlayTrackShow
        = [playback = PlaybackSettingsStore(
               root.preferences())] { return playback.currentPlayTrackShow(); },
        .clock = app.clock,
        .dialogs = app.dialogs,
        .events = app.events,
        .currentBranch = [router = QPointer<PlayerAwareGoRouter>(
                              router)] { return router ? router->currentBranch() : -1; }});
    // The equaliser, hardware equaliser and in/out setting all come from the root's device
    // control, which must outlive the screens.
    screens.deviceSettings->setInputs({.equalizer = &root.deviceControl().equalizer(),
        .equalizerStore = screens.equalizerStore,
        .clock = app.clock,
        .toasts = app.toasts,
        .dialogs = app.dialogs,
        .router = router,
        .hwEqualizer = &root.deviceControl().hwEqualizer(),
        .leaveGuard = screens.leaveGuard,
        .inOutSetting = &root.deviceControl().inOutSetting(),
        .events = app.events,
        .player = &root.playerBloc(),
        .volume = &root.volumeHardware()});
    // Takes both the connection getter, for reading the current connection, and the connection
    // bloc itself as the source.
    screens.remote->setInputs({.remote = &root.deviceControl().remoteControl(),
        .amp = &root.remoteAmpBloc(),
        .clock = app.clock,
        .connection = root.connectionGetter(),
        .connectionSource = &root.connectionBloc(),
        .health = &root.deviceHealthBloc(),
        .player = &root.playerBloc(),
        .volume = &root.volumeHardware(),
        .toasts = app.toasts,
        .dialogs = app.dialogs,
        .router = router,
        .events = app.events,
        .appVersion = root.appVersion()});
    // The amplifier settings are a second, separate set of inputs on the same remote screens;
    // setting only the first would leave them without theirs.
    screens.remote->setAmpSettingInputs(
        {.makeBloc = [deps = &root] { return deps->makeAmpSettingBloc(); },
            .remoteAmp = &root.remoteAmpBloc(),
            .amp = &root.ampUseCases(),
            .clock = app.clock,
            .dialogs = app.dialogs,
            .toasts = app.toasts,
            .router = router});
}

// Builds the parts in order of dependence, with the action sheet last because it points at the
// controls, playlist screens and compose pages made before it. The scope's clock must be non-null
// even when there is no event bus.
PlaylistParts makePlaylistParts(PlaylistPartsInputs in)
{
    PlaylistParts parts;
    AppDependencies &root = in.app.root;
    // The callbacks made below may outlive the auth bloc; the QPointer turns that case into
    // "nobody signed in".
    const QPointer<AuthBloc> auth(&root.authBloc());
    // The single test of who is signed in, shared by memberId and by the playlist screens'
    // signedIn, so that both judge by the same rule.
    const auto signedInMember = [auth]() -> std::optional<OrviaUser> {
        const auto *signedIn = auth ? std::get_if<AuthAuthenticatedState>(&auth->state()) : nullptr;
        // An authenticated state with an empty access token counts as signed out.
        if (!signedIn || signedIn->user.accessToken.isEmpty())
            return std::nullopt;
        // Returned as a copy, so the caller's value stays good when the bloc changes its state.
        return signedIn->user;
    };
    // Reads the state at each call, so it follows sign-in and sign-out. An id of " 42 " gives
    // "42"; with nobody signed in the result is an empty string.
    parts.memberId = [signedInMember] {
        const std::optional<OrviaUser> member = signedInMember();
        return member ? member->orviaId.trimmed() : QString();
    };
    // The controls take the event bus by dereferencing it, so without one they are not made and
    // favoriteControls stays null.
    if (in.app.events) {
        parts.favoriteControls = std::make_unique<ContentFavoriteControls>(
            ContentFavoriteControls::Inputs{.ratings = in.ratings,
                .events = *in.app.events,
                .toasts = in.app.toasts,
                .playlists = &root.playlistAddUseCases(),
                .memberId = parts.memberId});
    }
    // Must exist before the playlist screens, whose Tidal and Qobuz cover watches are built on it.
    // It is also declared before them in PlaylistParts, so it is destroyed after them.
    parts.coverWatcher = std::make_unique<MyPlaylistCoverWatcher>(*in.app.clock);
    parts.listView = std::make_unique<ListViewStore>(root.preferences());
    // signedIn can be true while memberId is empty, since it asks only for an authenticated user
    // with a token and does not look at the id.
    parts.playlistScreens = std::make_unique<PlaylistScreens>(
        PlaylistScreensInputs{.playlists = &root.playlistAddUseCases(),
            .edit = {.toasts = in.app.toasts,
                .busy = &root.busyController(),
                .events = in.app.events,
                .dialogs = in.app.dialogs,
                .socialFeed = &root.socialFeedUseCases(),
                .signedIn = [signedInMember] { return signedInMember().has_value(); },
                .watchTidalCover = tidalCoverWatch(*parts.coverWatcher, root.tidalSource()),
                .watchQobuzCover = qobuzCoverWatch(*parts.coverWatcher, root.qobuzSource())},
            .gridColumns = in.app.gridColumns,
            .clock = in.app.clock});
    // The file chooser getter is moved out of the inputs here, so `in.fileChooser` must not be
    // used after this point.
    parts.feedCompose = makeFeedComposeScreens({.root = root,
        .clock = *in.app.clock,
        .router = &in.app.router,
        .toasts = in.app.toasts,
        .dialogs = in.app.dialogs,
        .events = in.app.events,
        .fileChooser = std::move(in.fileChooser)});
    // The favorites pointer is null when there is no event bus. moreSheet is the last member of
    // PlaylistParts, so on destruction it goes first, before the parts it points at.
    parts.moreSheet = makeMoreSheet({.root = root,
        .clock = *in.app.clock,
        .router = &in.app.router,
        .toasts = in.app.toasts,
        .dialogs = in.app.dialogs,
        .events = in.app.events,
        .suppression = in.app.suppression,
        .loginGuard = in.loginGuard,
        .favorites = parts.favoriteControls.get(),
        .ratings = in.ratings,
        .playlistScreens = parts.playlistScreens.get(),
        .mediaLibraryScreens = std::move(in.mediaLibraryScreens),
        .feedCompose = parts.feedCompose.get()});
    // The sections were made earlier, before any hover actions existed, so they receive them now.
    // The pointer belongs to moreSheet and is valid only as long as that lives.
    if (in.sections)
        in.sections->setCardHoverActions(parts.moreSheet->hover.get());
    return parts;
}

// Dereferences the scope's clock, which must therefore be set; events, toasts and identity are
// passed as pointers.
std::unique_ptr<ContentRowMarks> makeContentRowMarks(
    const AppScope &app, OrviaAuthIdentity *identity)
{
    AppDependencies &root = app.root;
    // The device id and the play-track setting are read through callbacks, so the marks follow a
    // change of streamer or preference without being rebuilt. With no device id in the connection
    // the callback gives an empty string. Music and video items have separate playability checks,
    // each asking its own source.
    return std::make_unique<ContentRowMarks>(ContentRowMarks::Inputs{.clock = *app.clock,
        .cache = root.mediaPlayabilityCache(),
        .player = &root.playerBloc(),
        .events = app.events,
        .currentPlayTrackShow
        = [playback = PlaybackSettingsStore(
               root.preferences())] { return playback.currentPlayTrackShow(); },
        .deviceId
        = [connection
              = root.connectionGetter()] { return connection().deviceId.value_or(QString()); },
        .musicPlayable = [music = &root.musicSource()](
                             ContentItem item) { return music->isTrackPlayable(std::move(item)); },
        .videoPlayable = [video = &root.videoSource()](
                             ContentItem item) { return video->isTrackPlayable(std::move(item)); },
        .toasts = app.toasts,
        .identity = identity});
}

// The lyrics source and the banner are made before the panels, which take raw pointers to both.
PlayerPanelParts makePlayerPanelParts(const AppScope &app, std::function<void()> openVip)
{
    AppDependencies &root = app.root;
    PlayerPanelParts parts;
    // The player's video, subtitle and lyrics panels; the lyrics come from Bugs and Kugou.
    parts.lyrics = std::make_unique<ServiceLyricsSource>(root.bugsSource(), &root.kugouSource());
    // Guards the user callback: once the sign-in bloc is gone it answers with no user.
    QPointer<KugouAuthBloc> kugou(&root.kugouAuthBloc());
    // The bloc is also passed directly as signIn, while the user is read through the callback at
    // each use.
    parts.kugouVipBanner = std::make_unique<KugouPlayingVipBannerController>(
        KugouPlayingVipBannerController::Inputs{.signIn = kugou.get(),
            .user = [kugou] { return kugou ? kugou->user() : std::nullopt; },
            .player = &root.playerBloc(),
            .clock = app.clock,
            .openVip = std::move(openVip)});
    // A QObject without a parent that reaches QML through a method call can become the JavaScript
    // engine's property and be garbage collected. The unique_ptr already owns the banner, so this
    // keeps the engine from deleting it as well.
    QJSEngine::setObjectOwnership(parts.kugouVipBanner.get(), QJSEngine::CppOwnership);
    parts.panels = std::make_unique<PlayerPanels>();
    // The panels are the last member of PlayerPanelParts and so are destroyed first, while the
    // lyrics source and banner they point at still exist.
    parts.panels->setInputs({.player = &root.playerBloc(),
        .videoSettings = &root.deviceControl().videoSetting(),
        .dialogs = app.dialogs,
        .toasts = app.toasts,
        .services = &root.services(),
        .preferences = &root.preferences(),
        .clock = app.clock,
        .connection = root.connectionGetter(),
        .lyrics = parts.lyrics.get(),
        .deviceNoti = &root.deviceNoti(),
        .kugouVipBanner = parts.kugouVipBanner.get()});
    // Moving the parts out transfers the unique_ptrs but not the objects, so the pointers given to
    // the panels above remain correct.
    return parts;
}

} // namespace orvia
