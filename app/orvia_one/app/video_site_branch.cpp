/*
 * Builds the video site's parts once from the inputs moved into it, keeps them for its own
 * lifetime and passes requests for pages on to their screens.
 */
#include "orvia_one/app/video_site_branch.h"

#include "orvia_one/features/orvia_tube/bloc/orvia_tube_screens.h"
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_cookie_store.h"
#include "orvia_one/router/player_aware_go_router.h"

namespace orvia {

VideoSiteBranch::VideoSiteBranch(VideoSiteInputs inputs) : m_parts(makeVideoSite(std::move(inputs)))
{ }

VideoSiteBranch::~VideoSiteBranch() = default;

QHash<QString, UrlRouter::ScreenPage> VideoSiteBranch::screenPages() const
{
    return m_parts.screens->screenPages();
}

} // namespace orvia
