/*
 * Gathers what the home pages borrow from the shell, content, playlist and library parts, passes
 * it to the home branch, and returns the screen pages that branch makes, keyed by string.
 */
#include "orvia_one/app/orvia_one_lite_app.h"

#include "orvia_one/app/home_branch.h"
#include "orvia_one/app/library_branch.h"
#include "orvia_one/app/services_hub_wiring.h"
#include "orvia_one/features/services/bloc/services_screens.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "orvia_one/shared/social/user_profile_opener.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The home page and its friends pages, over the member's friends and the user picks, with the
// own profile's edit page.
QHash<QString, UrlRouter::ScreenPage> OrviaOneLiteApp::setUpHomeScreens()
{
    // Building these arguments dereferences the shell, content, library and sign-in guard holders,
    // so they must exist before this runs.
    return m_home->setUpHomeScreens(scope(),
        {.identity = &m_shell->identity(),
            .helpWindow = m_inputs.helpWindow,
            .loginGuard = &serviceLoginGuard(),
            .cardHoverActions = m_playlistParts.hoverActions(),
            .profiles = &m_shell->profiles(),
            .accountSync = m_inputs.accountSync,
            .sections = m_content->sections(),
            .pictures = vuruzIridoEditorSources(
                scope(), m_library->artworkDownload(), m_library->fileChooser()),
            .openRerovove = [this] {
                // The hub is looked up on each call, not captured at set-up; while it or its
                // screens are null, the request does nothing.
                if (m_services->hub() && m_services->hub()->screens)
                    m_services->hub()->screens->open(u"rerovovePremium"_s);
            }});
}

} // namespace orvia
