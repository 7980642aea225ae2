#pragma once

// The video site's part of the app object: its cookies and its channel and genre pages.

#include "orvia_one/app/web_app_wiring.h"

namespace orvia {

// Makes and keeps the video site's tab for the app object, and has the router's back arrow
// step back in the tab's pages while it is shown. Made once the item sheet its channel page
// opens is there; everything it is handed outlives it.
class VideoSiteBranch
{
public:
    explicit VideoSiteBranch(VideoSiteInputs inputs);
    ~VideoSiteBranch();
    VideoSiteBranch(const VideoSiteBranch &) = delete;
    VideoSiteBranch &operator=(const VideoSiteBranch &) = delete;

    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> screenPages() const;

private:
    VideoSiteParts m_parts;
};

} // namespace orvia
