/*
 * Builds the home screens and the profile editor, and returns one table with the pages of both.
 * The editor comes first because the home screens open it through a callback. They also get a
 * maker that gives a home view its feed and looks the screens up through a getter, as they are not
 * stored yet while it is made. The branch owns both objects; the callbacks only point at them.
 */
#include "orvia_one/app/home_branch.h"

#include "models/content_item.h"
#include "models/member.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_screen_pages.h"
#include "orvia_one/app/home_feed_wiring.h"
#include "orvia_one/app/home_wiring.h"
#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/features/home/bloc/edit_profile_screens.h"
#include "orvia_one/features/home/bloc/home_screens.h"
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

// The home screens over `parts`, opening the profile editor `editProfile`; `screens` answers
// the home screens once made.
std::unique_ptr<HomeScreens> makeHomeScreensOf(const AppScope &app, HomeBranch::Parts parts,
    EditProfileScreens *editProfile, std::function<HomeScreens *()> screens)
{
    // Fields are initialized in the order written, and only openRerovove is moved out of parts, so
    // parts.sections further down is still intact.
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
            .loginGuard = parts.loginGuard,
            .sections = parts.sections,
            .profiles = parts.profiles,
            .screens = std::move(screens),
            .dialogs = app.dialogs,
            .toasts = app.toasts,
            .openRerovove = std::move(parts.openRerovove)}),
        .clock = app.clock,
        .suppression = app.suppression,
        .sections = parts.sections,
        .openEditProfile = [editProfile](NavigationContext context, Member member) {
            return editProfile->pushEditProfile(std::move(context), std::move(member));
        }});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Defined here because the header only forward-declares the screen types, and unique_ptr needs a
// complete type to delete its object.
HomeBranch::HomeBranch() = default;
HomeBranch::~HomeBranch() = default;

QHash<QString, UrlRouter::ScreenPage> HomeBranch::setUpHomeScreens(const AppScope &app, Parts parts)
{
    AppDependencies &root = app.root;
    // Must run before the home screens are made, which capture this pointer, and before parts is
    // moved away, as its pictures are read here.
    m_editProfileScreens = std::make_unique<EditProfileScreens>(
        EditProfileServices{.members = &root.memberUseCases(),
            .auth = &root.authBloc(),
            .dialogs = app.dialogs,
            .toasts = app.toasts,
            .download = parts.pictures.download,
            .pickFile = parts.pictures.pickFile,
            .searchImages = parts.pictures.searchImages},
        QPointer(&app.router));
    // m_homeScreens is still null while this call runs, so the getter reads the member whenever it
    // is asked instead of capturing its present value.
    m_homeScreens = makeHomeScreensOf(
        app, std::move(parts), m_editProfileScreens.get(), [this] { return m_homeScreens.get(); });
    QHash<QString, UrlRouter::ScreenPage> pages
        = appScreenPages({.homeScreens = m_homeScreens.get()});
    // For a key that both tables hold, the editor's page replaces the home's.
    pages.insert(m_editProfileScreens->screenPages());
    return pages;
}

} // namespace orvia
