/*
 * Lets the library screens read the member and a layout setting and open pages outside the
 * library, with each navigation started detached so that the caller does not wait for the page.
 */
#include "orvia_one/app/library_support_wiring.h"

#include "core/detach.h"
#include "orvia_one/features/home/bloc/home_screens.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/content_list/content_all_source.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

AppLibrarySupport::AppLibrarySupport(const Inputs &inputs)
    : m_auth(inputs.auth), m_layout(inputs.preferences), m_homeScreens(inputs.homeScreens)
{ }

AppLibrarySupport::~AppLibrarySupport() = default;

std::optional<OrviaUser> AppLibrarySupport::member() const
{
    return m_auth ? m_auth->currentUser() : std::nullopt;
}

bool AppLibrarySupport::minimizeLibrary() const
{
    return m_layout.minimizeLibrary();
}

// "/library/all" over the member's list `path` with its title, on the branch of the context.
void AppLibrarySupport::openViewAll(NavigationContext context, QString path, QString title)
{
    if (!context.router)
        return;
    // The list travels as the route's extra and not in the address, which is the same
    // "/library/all" for every list.
    const ContentAllSource source{.kind = ContentAllViewAll{.viewAll = {.path = std::move(path)}}};
    detach(context.router->push(
               u"/library/all"_s, viewAllRouteExtra(QVariant::fromValue(source), std::move(title))),
        u"library.viewAll"_s);
}

// The member's own feed list is the social screens' page.
bool AppLibrarySupport::openMemberFeed(NavigationContext context, qint64 memberId)
{
    // m_homeScreens refers to the app object's own unique_ptr, so this test sees home screens that
    // were made after this object.
    if (m_homeScreens)
        detach(m_homeScreens->pushMemberFeedList(std::move(context), memberId),
            u"library.memberFeed"_s);
    return true;
}

} // namespace orvia
