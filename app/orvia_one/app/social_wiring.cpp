#include "orvia_one/app/social_wiring.h"

#include "orvia_one/app/app_dependencies_parts.h"
#include "usecases/friend_use_cases.h"
#include "usecases/social_feed_use_cases.h"
#include "usecases/user_pick_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The social use cases over the cloud, which ask the sign-in state for the member's token at
// each call.
void buildSocial(AppDependencies::Parts &p, const RootSources &in)
{
    const auto cloudBase = [base = in.env.orviaApiBase()] { return base; };
    p.friends
        = std::make_unique<FriendUseCases>(FriendUseCases::Inputs{.friends = *p.friendRepository,
            .accessToken = memberTokenGetter(p),
            .cloudBase = cloudBase});
    p.socialFeed = std::make_unique<SocialFeedUseCases>(
        SocialFeedUseCases::Inputs{.feed = *p.socialFeedRepository,
            .clock = in.clock,
            .accessToken = memberTokenGetter(p),
            .cloudBase = cloudBase});
    p.userPicks = std::make_unique<UserPickUseCases>(UserPickUseCases::Inputs{
        .playlists = p.services->orviaPlaylist, .accessToken = memberTokenGetter(p)});
}

} // namespace orvia
