#include "orvia_one/app/orvia_one_lite_app.h"

#include "models/content_item.h"
#include "models/member.h"
#include "orvia_one/app/app_screen_pages.h"
#include "orvia_one/app/home_feed_wiring.h"
#include "orvia_one/app/home_wiring.h"
#include "orvia_one/app/more_sheet_wiring.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/app/services_hub_wiring.h"
#include "orvia_one/features/home/bloc/edit_profile_screens.h"
#include "orvia_one/features/home/bloc/home_screens.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_channel_editor.h"
#include "orvia_one/features/services/bloc/services_screens.h"
#include "orvia_one/features/shell/bloc/desktop_help_window.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/content/action_sheet/card_hover_actions.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "orvia_one/shared/social/user_profile_opener.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/member_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// What the home screens read beside the app's scope; each may be null. `screens` answers the
// home screens once made, `openRerovove` opens the classical-video service's tab.
struct HomeScreenParts
{
    OrviaAuthIdentity *identity = nullptr;
    DesktopHelpWindow *helpWindow = nullptr;
    ServiceLoginGuard *loginGuard = nullptr;
    CardHoverActions *cardHoverActions = nullptr;
    UserProfileOpener *profiles = nullptr;
    DeviceAccountSyncStatus *accountSync = nullptr;
    ContentSectionServices *sections = nullptr;
    EditProfileScreens *editProfile = nullptr;
    std::function<HomeScreens *()> screens;
    std::function<void()> openRerovove;
};

std::unique_ptr<HomeScreens> makeHomeScreensOf(const AppScope &app, HomeScreenParts parts)
{
    return makeHomeScreens({.root = app.root,
        .router = app.router,
        .events = app.events,
        .identity = parts.identity,
        .helpWindow = parts.helpWindow,
        .toasts = app.toasts,
        .dialogs = app.dialogs,
        .loginGuard = parts.loginGuard,
        .cardHoverActions = parts.cardHoverActions,
        .profiles = parts.profiles,
        .homeFeedTab = homeFeedTabPage(),
        .onHomeMade = makeHomeFeedMaker({.root = app.root,
            .router = app.router,
            .events = app.events,
            .clock = app.clock,
            .accountSync = parts.accountSync,
            .suppression = app.suppression,
            .guard
            = [guard = QPointer(parts.loginGuard)](
                  ContentItem item) { return guardedByTheApp(guard, std::move(item), QString()); },
            .sections = parts.sections,
            .profiles = parts.profiles,
            .screens = std::move(parts.screens),
            .dialogs = app.dialogs,
            .toasts = app.toasts,
            .openRerovove = std::move(parts.openRerovove)}),
        .clock = app.clock,
        .suppression = app.suppression,
        .sections = parts.sections,
        .guard
        = [guard = QPointer(parts.loginGuard)](
              ContentItem item) { return guardedByTheApp(guard, std::move(item), QString()); },
        .openEditProfile =
            [screens = parts.editProfile](NavigationContext context, Member member) {
                return screens->pushEditProfile(std::move(context), std::move(member));
            }});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The home page and its friends pages, over the member's friends and the user picks.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpHomeScreens()
{
    // The own profile's edit page, which the profile page opens.
    const VuruzIridoChannelEditorServices pictures
        = vuruzIridoEditorSources(scope(), m_library->artworkDownload(), m_library->fileChooser());
    m_editProfileScreens = std::make_unique<EditProfileScreens>(
        EditProfileServices{.members = &m_inputs.dependencies->memberUseCases(),
            .auth = &m_inputs.dependencies->authBloc(),
            .dialogs = &m_overlays->dialogs(),
            .toasts = &toastBloc(),
            .download = pictures.download,
            .pickFile = pictures.pickFile,
            .searchImages = pictures.searchImages},
        QPointer(m_router.get()));
    m_homeScreens = makeHomeScreensOf(scope(),
        {.identity = &m_shell->identity(),
            .helpWindow = m_inputs.helpWindow,
            .loginGuard = m_serviceLoginGuard.get(),
            .cardHoverActions = m_playlistParts.hoverActions(),
            .profiles = &m_shell->profiles(),
            .accountSync = m_inputs.accountSync,
            .sections = m_content->sections(),
            .editProfile = m_editProfileScreens.get(),
            .screens = [this] { return m_homeScreens.get(); },
            .openRerovove =
                [this] {
                    if (m_services->hub() && m_services->hub()->screens)
                        m_services->hub()->screens->open(u"rerovovePremium"_s);
                }});
    QHash<QString, UrlRouter::ScreenPage> pages
        = appScreenPages({.homeScreens = m_homeScreens.get()});
    pages.insert(m_editProfileScreens->screenPages());
    return pages;
}

} // namespace orvia
