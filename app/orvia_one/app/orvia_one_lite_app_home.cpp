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
#include "usecases/member_interceptor.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The home page and its friends pages, over the member's friends and the user picks.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpHomeScreens()
{
    // The own profile's edit page, which the profile page opens.
    const VuruzIridoChannelEditorServices pictures = vuruzIridoEditorSources();
    m_editProfileScreens = std::make_unique<EditProfileScreens>(
        EditProfileServices{.members = &m_inputs.dependencies->memberInterceptor(),
            .auth = &m_inputs.dependencies->authBloc(),
            .dialogs = m_dialogs.get(),
            .toasts = m_toastBloc.get(),
            .download = pictures.download,
            .pickFile = pictures.pickFile,
            .searchImages = pictures.searchImages},
        QPointer(m_router.get()));
    m_homeScreens = makeHomeScreens({.root = *m_inputs.dependencies,
        .router = *m_router,
        .events = m_inputs.events,
        .identity = m_authIdentity.get(),
        .helpWindow = m_inputs.helpWindow,
        .toasts = m_toastBloc.get(),
        .dialogs = m_dialogs.get(),
        .loginGuard = m_serviceLoginGuard.get(),
        .cardHoverActions = m_moreSheet ? m_moreSheet->hover.get() : nullptr,
        .profiles = m_profiles.get(),
        .homeFeedTab = homeFeedTabPage(),
        .onHomeMade = makeHomeFeedMaker({.root = *m_inputs.dependencies,
            .router = *m_router,
            .events = m_inputs.events,
            .clock = m_inputs.clock,
            .accountSync = m_inputs.accountSync,
            .suppression = m_inputs.suppression,
            .guard
            = [guard = QPointer(m_serviceLoginGuard.get())](
                  ContentItem item) { return guardedByTheApp(guard, std::move(item), QString()); },
            .sections = m_contentSections.get(),
            .profiles = m_profiles.get(),
            .screens = [this] { return m_homeScreens.get(); },
            .dialogs = m_dialogs.get(),
            .toasts = m_toastBloc.get(),
            .openRerovove =
                [this] {
                    if (m_servicesHub && m_servicesHub->screens)
                        m_servicesHub->screens->open(u"rerovovePremium"_s);
                }}),
        .clock = m_inputs.clock,
        .suppression = m_inputs.suppression,
        .sections = m_contentSections.get(),
        .guard
        = [guard = QPointer(m_serviceLoginGuard.get())](
              ContentItem item) { return guardedByTheApp(guard, std::move(item), QString()); },
        .openEditProfile =
            [screens = m_editProfileScreens.get()](NavigationContext context, Member member) {
                return screens->pushEditProfile(std::move(context), std::move(member));
            }});
    QHash<QString, UrlRouter::ScreenPage> pages
        = appScreenPages({.homeScreens = m_homeScreens.get()});
    pages.insert(m_editProfileScreens->screenPages());
    return pages;
}

} // namespace orvia
